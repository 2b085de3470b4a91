/*
 * Answers with the pinned time while a valid one is set and with the system time otherwise; a
 * mutex guards the shared value against calls from several threads.
 */
#include "base/time/clock.h"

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
    return wholeSeconds(QDateTime::currentDateTime());
}

QDateTime Clock::wholeSeconds(const QDateTime &instant)
{
    return QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch());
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
    // A default QDateTime is invalid, which now() takes as not pinned.
    g_fixed = QDateTime();
}

} // namespace qf
