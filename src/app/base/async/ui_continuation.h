#pragma once

#include "base/async/user_message.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qf {

// Continuing a QFuture on the UI thread. Qt 6.4 asserts (and in release
// builds silently stalls) when the context object of a continuation is
// destroyed before the future finishes, which happens whenever a page closes
// while its work still runs. So every continuation runs in the application
// object's context and is wrapped in guarded(owner, …), which ends the chain
// quietly once the owner has gone:
//
//     DonorStore().deleteDonor(id)
//         .then(uiContext(), guarded(this, [this](int) { showDone(); }))
//         .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) { showError(message);
//         }));
//
// A step that must run even after its owner has gone (logging a write that
// was stored) is a plain .then(uiContext(), …) without the guard.
inline QObject *uiContext()
{
    return QCoreApplication::instance();
}

// Ends a chain quietly: its owner has gone, or a step has already shown the
// outcome (a refusal). guardedFailure() ignores it, so it never reaches a user.
class ChainEnded final : public std::runtime_error
{
public:
    ChainEnded()
        : std::runtime_error("The work ended early.")
    {}
};

inline bool isChainEnd(const std::exception &error)
{
    return dynamic_cast<const ChainEnded *>(&error) != nullptr;
}

namespace detail {

// The parameter list of a (non-generic) lambda, so the guarded callable
// takes exactly the same arguments: QFuture::then picks its overload by what
// the callable accepts.
template <typename Fn> struct CallableArgs : CallableArgs<decltype(&std::decay_t<Fn>::operator())> {};
template <typename C, typename R, typename... A> struct CallableArgs<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <typename C, typename R, typename... A> struct CallableArgs<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};

template <typename Owner, typename Fn, typename R, typename... A>
auto makeGuarded(Owner *owner, Fn &&fn, R *, std::tuple<A...> *)
{
    return [owner = QPointer<Owner>(owner), fn = std::forward<Fn>(fn)](A... args) mutable -> R {
        if (!owner)
            throw ChainEnded();
        return fn(std::forward<A>(args)...);
    };
}

} // namespace detail

// `fn` wrapped so that it runs only while `owner` lives; otherwise the chain
// ends (see ChainEnded).
template <typename Owner, typename Fn> auto guarded(Owner *owner, Fn &&fn)
{
    using Traits = detail::CallableArgs<Fn>;
    return detail::makeGuarded(owner, std::forward<Fn>(fn), static_cast<typename Traits::Result *>(nullptr),
                               static_cast<typename Traits::Args *>(nullptr));
}

// A failure handler for onFailed(uiContext(), …): runs only while `owner`
// lives and the failure is a real one (not ChainEnded). `fn` takes the user's
// text (const QString &) or, when it tells refusals apart, the exception.
template <typename Owner, typename Fn> auto guardedFailure(Owner *owner, Fn fn)
{
    return [owner = QPointer<Owner>(owner), fn = std::move(fn)](const std::exception &error) mutable {
        if (!owner || isChainEnd(error))
            return;
        if constexpr (std::is_invocable_v<Fn &, const QString &>)
            fn(userMessage(error));
        else
            fn(error);
    };
}

} // namespace qf
