/*
 * Hands out the scheduler for delayed actions: the installed override if there is one, otherwise a
 * shared timer-based one.
 */
#include "ui/kit/ui_scheduler.h"

#include <QTimer>

namespace qf {
namespace {

class TimerScheduler final : public UiScheduler
{
public:
    void singleShot(QObject *context, int milliseconds, std::function<void()> action) override
    {
        QTimer::singleShot(milliseconds, context, std::move(action));
    }
};

UiScheduler *g_override = nullptr;

} // namespace

UiScheduler &UiScheduler::instance()
{
    static TimerScheduler timers;
    return g_override ? *g_override : timers;
}

void UiScheduler::setInstance(UiScheduler *scheduler)
{
    // The pointer is only borrowed, so reset it to nullptr before destroying the scheduler.
    g_override = scheduler;
}

} // namespace qf
