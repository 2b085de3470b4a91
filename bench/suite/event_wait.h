#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <stdexcept>
#include <string>

namespace qf::bench {

// Runs the event loop until `done()` holds (live-query deliveries arrive as
// queued calls). Throws when the time limit passes first.
template <typename Done> void waitUntil(Done done, const char *what, int timeLimitMs = 120'000)
{
    const QDeadlineTimer deadline(timeLimitMs);
    while (!done()) {
        if (deadline.hasExpired())
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

} // namespace qf::bench
