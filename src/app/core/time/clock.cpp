/*
 * Gives the local time in whole seconds, or a fixed time while one is set; a mutex guards that
 * shared value across threads.
 */
#include "core/time/clock.h"

#include <QMutex>

namespace qf {
namespace {

QMutex g_mutex;
QDateTime g_fixed;

} // namespace

QDateTime Clock::now()
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_fixed.isValid())
            return g_fixed.toLocalTime();
    }
    QDateTime current = QDateTime::currentDateTime();
    // Drops the milliseconds: 10:15:30.987 becomes 10:15:30.
    current.setTime(QTime(current.time().hour(), current.time().minute(), current.time().second()));
    return current;
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setFixed(const QDateTime &fixedNow)
{
    QMutexLocker lock(&g_mutex);
    g_fixed = fixedNow;
}

void Clock::reset()
{
    QMutexLocker lock(&g_mutex);
    g_fixed = QDateTime();
}

} // namespace qf
