#pragma once

#include "base/async/ui_continuation.h"
#include "data/database/rows.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

namespace qf {

namespace detail {
template <typename T> struct StepValueOf {
    using type = T;
};
template <> struct StepValueOf<void> {
    using type = std::monostate;
};
QString stepErrorText(const std::exception &error);
} // namespace detail

// What an action's future delivers; std::monostate for QFuture<void>.
template <typename T> using StepValue = typename detail::StepValueOf<T>::type;

// How one action ends on the screen. Every follow-up runs on the UI thread.
template <typename T> struct ActionOutcome {
    // "Could not delete donor" reads "Could not delete donor: {error}".
    QString failurePrefix;
    // The success text ("Donor deleted successfully."); none shown when empty.
    std::function<QString(const StepValue<T> &)> done;
    // Runs after the outcome is shown, only while the starter lives.
    std::function<void(const StepValue<T> &)> then;
    std::function<void(const QString &error)> failed;
    // A dialog's own status line, used while the dialog lives; otherwise the
    // outcome goes to the page message bar of the starter's window.
    std::function<void(const QString &text, bool failure)> show;
    // What was done, for "{performed}, but its activity log entry failed: …"
    // when the action shows no success text ("Opened the backups folder").
    QString performed = {};
};

// The one way a page or dialog runs an action, records it and says what
// happened. The work and its activity entry finish even when the starter has
// gone meanwhile; the outcome is then told on the message bar of whatever
// page its window shows.
//
//     ActionStep::write(this, DonorStore().deleteDonor(id, ActivityLogService::entry(…)),
//                       ActionOutcome<int>{QStringLiteral("Could not delete donor"), …});
class ActionStep final
{
public:
    // A database change that carries its own activity entry (the store writes
    // both in one transaction): a failure means nothing was stored.
    template <typename T> static void write(QWidget *starter, QFuture<T> work, ActionOutcome<T> outcome);

    // An effect outside the database (a file, a backup, a sign-in), then its
    // activity entry, made from the effect's result. When only the entry
    // fails the user reads "{done}, but its activity log entry failed:
    // {error}", never that the effect failed.
    template <typename T>
    static void effect(QWidget *starter, QFuture<T> work,
                       std::function<ActivityLogsCompanion(const StepValue<T> &)> entry,
                       ActionOutcome<T> outcome);

    static QString failureText(const QString &prefix, const QString &error);
    static QString unloggedText(const QString &done, const QString &error);

    // Where an outcome is told: the starter's own line while it lives, else
    // the page message bar of its window.
    class Target final
    {
    public:
        Target(QWidget *starter, std::function<void(const QString &, bool)> show);
        bool starterAlive() const { return !m_starter.isNull(); }
        void tell(const QString &text, bool failure) const;

    private:
        QPointer<QWidget> m_starter;
        QPointer<QWidget> m_window;
        std::function<void(const QString &, bool)> m_show;
    };

private:
    // What a failed action tells: "{prefix}: {error}", then its follow-up.
    template <typename T>
    static auto failureHandler(std::shared_ptr<Target> target, std::shared_ptr<ActionOutcome<T>> shared)
    {
        return [target = std::move(target), shared = std::move(shared)](const std::exception &error) {
            if (isChainEnd(error))
                return;
            const QString text = detail::stepErrorText(error);
            target->tell(failureText(shared->failurePrefix, text), true);
            if (target->starterAlive() && shared->failed)
                shared->failed(text);
        };
    }
    // Stores the entry; a failure of it reaches `failed` with the user's text.
    static void record(const ActivityLogsCompanion &entry, std::function<void()> stored,
                       std::function<void(const QString &)> failed);
};

namespace detail {

template <typename T> QFuture<StepValue<T>> stepValues(QFuture<T> work)
{
    if constexpr (std::is_void_v<T>)
        return work.then([] { return std::monostate{}; });
    else
        return work;
}

} // namespace detail

template <typename T> void ActionStep::write(QWidget *starter, QFuture<T> work, ActionOutcome<T> outcome)
{
    auto target = std::make_shared<Target>(starter, outcome.show);
    auto shared = std::make_shared<ActionOutcome<T>>(std::move(outcome));
    detail::stepValues(std::move(work))
        .then(uiContext(),
              [target, shared](const StepValue<T> &value) {
                  if (shared->done)
                      if (const QString text = shared->done(value); !text.isEmpty())
                          target->tell(text, false);
                  if (target->starterAlive() && shared->then)
                      shared->then(value);
              })
        .onFailed(uiContext(), failureHandler(target, shared));
}

template <typename T>
void ActionStep::effect(QWidget *starter, QFuture<T> work,
                        std::function<ActivityLogsCompanion(const StepValue<T> &)> entry,
                        ActionOutcome<T> outcome)
{
    auto target = std::make_shared<Target>(starter, outcome.show);
    auto shared = std::make_shared<ActionOutcome<T>>(std::move(outcome));
    detail::stepValues(std::move(work))
        .then(uiContext(),
              [target, shared, entry = std::move(entry)](const StepValue<T> &value) {
                  const QString done = shared->done ? shared->done(value) : QString();
                  const QString performed = done.isEmpty() ? shared->performed : done;
                  record(
                      entry(value),
                      [target, shared, value, done] {
                          if (!done.isEmpty())
                              target->tell(done, false);
                          if (target->starterAlive() && shared->then)
                              shared->then(value);
                      },
                      [target, shared, value, performed](const QString &error) {
                          target->tell(unloggedText(performed, error), true);
                          // The effect happened: the page goes on as after a success.
                          if (target->starterAlive() && shared->then)
                              shared->then(value);
                      });
              })
        .onFailed(uiContext(), failureHandler(target, shared));
}

} // namespace qf
