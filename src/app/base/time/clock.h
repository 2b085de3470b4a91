#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace qf {

// The one source of "now" for the program. Everything that depends on the
// current date or time asks the clock, so tests can pin it to a month end,
// a Sunday or New Year's Eve.
class Clock final
{
public:
    // Local date-time, whole seconds.
    static QDateTime now();
    static QDate today();
    // The local date-time of an instant, cut to whole seconds. Cut on the
    // instant itself: rebuilding the wall-clock time would land on the first
    // of the two 1:30s of an autumn night, an hour early.
    static QDateTime wholeSeconds(const QDateTime &instant);

    // Tests: every later now() returns this value (converted to local time).
    static void setFixed(const QDateTime &fixedNow);
    // Tests: return to the system clock.
    static void reset();
};

// Pins the clock for a scope; the system clock comes back at its end.
class FixedClockScope final
{
public:
    explicit FixedClockScope(const QDateTime &fixedNow) { Clock::setFixed(fixedNow); }
    ~FixedClockScope() { Clock::reset(); }
    FixedClockScope(const FixedClockScope &) = delete;
    FixedClockScope &operator=(const FixedClockScope &) = delete;
};

} // namespace qf
