#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// A run of calendar days, both ends included.
struct DayRange {
    QDate first;
    QDate last;

    bool contains(const QDate &day) const { return day.isValid() && first <= day && day <= last; }
};

// The period filter shared by the donations, bank deposits and both report
// pages. Each period is anchored on today's month and day placed in the
// selected fiscal year, and only ever matches days of that year.
enum class SharedPeriod { AllFiscalYear, Today, ThisWeek, ThisMonth, ThisQuarter, YearToDate };

// "All Fiscal Year", "Today", "This Week", "This Month", "This Quarter",
// "Year to Date", in that (menu) order.
QStringList sharedPeriodNames();
QString sharedPeriodName(SharedPeriod period);
// Any text that is not one of the names means "All Fiscal Year".
SharedPeriod sharedPeriodFromName(const QString &name);

// Today's month and day placed in `year`. 29 February in a year without it
// becomes 28 February.
QDate periodAnchorDay(int year, const QDate &today);

// The days the period matches: computed around the anchor day (weeks run
// Monday to Sunday, quarters are January-March ... October-December), then
// cut to `year`, so a week that starts in December of the year before
// begins on 1 January here.
DayRange sharedPeriodRange(SharedPeriod period, int year, const QDate &today);

// Whether the local calendar day of `when` lies in the period (time of day
// ignored). For long lists compute sharedPeriodRange once and test each
// row's local date with DayRange::contains.
bool sharedPeriodContains(SharedPeriod period, const QDateTime &when, int year, const QDate &today);

// The expenses page's own three periods. "This Month" and "This Week" are the
// current month and the current Monday-to-Sunday week, and match nothing
// unless `year` is the current calendar year.
enum class ExpensePeriod { FiscalYear, ThisMonth, ThisWeek };

// "Fiscal Year", "This Month", "This Week".
QStringList expensePeriodNames();
QString expensePeriodName(ExpensePeriod period);
// Any text that is not one of the names means "Fiscal Year".
ExpensePeriod expensePeriodFromName(const QString &name);

// The matching days, cut to `year`; none when the period matches nothing.
std::optional<DayRange> expensePeriodRange(ExpensePeriod period, int year, const QDate &today);

bool expensePeriodContains(ExpensePeriod period, const QDateTime &when, int year, const QDate &today);

} // namespace qf
