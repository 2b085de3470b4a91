#pragma once

#include <QObject>

#include <functional>

namespace qf {

// Delayed actions of the shared widgets (toast and message bar lifetimes).
// Tests install a manual scheduler to step time instead of sleeping.
class UiScheduler
{
public:
    virtual ~UiScheduler() = default;
    // Runs action once after milliseconds, unless context is destroyed first.
    virtual void singleShot(QObject *context, int milliseconds, std::function<void()> action) = 0;

    static UiScheduler &instance();
    // Tests: nullptr returns to the event loop's timers. Not owned.
    static void setInstance(UiScheduler *scheduler);
};

} // namespace qf
