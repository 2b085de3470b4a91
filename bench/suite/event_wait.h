#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace qf::bench {

// Runs the event loop until `done()` holds (live-query deliveries arrive as
// queued calls). Sleeps between events: a spinning wait would take a core
// from the database thread it is waiting for. Throws when the time limit
// passes first.
template <typename Done> void waitUntil(Done done, const char *what, int timeLimitMs = 120'000)
{
    const QDeadlineTimer deadline(timeLimitMs);
    QTimer wakeUp; // only so the deadline is looked at while nothing arrives
    wakeUp.start(100);
    while (!done()) {
        if (deadline.hasExpired())
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace qf::bench
