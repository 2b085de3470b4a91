#pragma once

#include <QCoreApplication>
#include <QPointer>

#include <stdexcept>

namespace qf {

// Qt 6.4 asserts (and in release builds silently stalls) when the context
// object of a QFuture continuation is destroyed before the future finishes,
// which happens whenever a page closes while its work is still running. So
// continuations run in the application object's context, on the UI thread,
// and check that their owner still lives with requireOwner().
inline QObject *uiContext()
{
    return QCoreApplication::instance();
}

// Ends a chain quietly: its owner has gone, or a step has already shown the
// outcome (a refusal). Failure handlers ignore it.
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

template <typename T> void requireOwner(const QPointer<T> &owner)
{
    if (!owner)
        throw ChainEnded();
}

} // namespace qf
