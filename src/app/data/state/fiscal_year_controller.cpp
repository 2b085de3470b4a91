/*
 * Answers fiscal-year date questions by forwarding them to the pure rules in base/format, in two
 * layers. The free functions take the year, and where needed the current moment, as arguments; the
 * controller's methods call them with its selected year and the clock's present time. That year is
 * the controller's own state, and setYear is the one place here that changes it after
 * construction.
 */
#include "data/state/fiscal_year_controller.h"

#include "base/format/fiscal_dates.h"
#include "base/time/clock.h"

namespace qf {
namespace fiscal_year {

// The rules themselves live with the other pure date rules in base/format.
QDateTime start(int year)
{
    return fiscalYearStart(year);
}
QDateTime end(int year)
{
    return fiscalYearEnd(year);
}
bool liesIn(const QDateTime &d, int year)
{
    return liesInFiscalYear(d, year);
}
QDateTime safeDate(const QDateTime &d, int year, const QDateTime &now)
{
    return safeFiscalDate(d, year, now);
}
QDateTime dateWithin(const QDateTime &d, int year)
{
    return dateWithinFiscalYear(d, year);
}
QDateTime clamped(const QDateTime &d, int year)
{
    return clampedToFiscalYear(d, year);
}
QDateTime initialDateWithTime(int year, const QDateTime &now)
{
    // The qf:: is needed: unqualified, the name would find this function first and recurse without
    // end.
    return qf::initialDateWithTime(year, now);
}
QDateTime initialDate(int year, const QDateTime &now)
{
    return qf::initialDate(year, now);
}

} // namespace fiscal_year

FiscalYearController::FiscalYearController(int year, QObject *parent)
    : QObject(parent)
    , m_selectedYear(year)
{}

FiscalYearController &FiscalYearController::instance()
{
    // Created on the first call and never deleted, so it outlives static destruction at exit. The
    // clock is read once: a later New Year does not move the selection.
    static FiscalYearController *controller = new FiscalYearController(Clock::today().year());
    return *controller;
}

void FiscalYearController::setYear(int year)
{
    if (year == m_selectedYear)
        return;
    // Stored before the signal, so a directly connected slot already reads the new year.
    m_selectedYear = year;
    Q_EMIT selectedYearChanged(year);
}

QDateTime FiscalYearController::fiscalYearStart() const
{
    return fiscal_year::start(m_selectedYear);
}
QDateTime FiscalYearController::fiscalYearEnd() const
{
    return fiscal_year::end(m_selectedYear);
}
bool FiscalYearController::liesInSelectedYear(const QDateTime &d) const
{
    return fiscal_year::liesIn(d, m_selectedYear);
}
QDateTime FiscalYearController::safeFiscalDate(const QDateTime &d) const
{
    return fiscal_year::safeDate(d, m_selectedYear, Clock::now());
}
QDateTime FiscalYearController::dateWithinFiscalYear(const QDateTime &d) const
{
    return fiscal_year::dateWithin(d, m_selectedYear);
}
QDateTime FiscalYearController::clampedToFiscalYear(const QDateTime &d) const
{
    return fiscal_year::clamped(d, m_selectedYear);
}
QDateTime FiscalYearController::initialDateWithTime() const
{
    return fiscal_year::initialDateWithTime(m_selectedYear, Clock::now());
}
QDateTime FiscalYearController::initialDate() const
{
    return fiscal_year::initialDate(m_selectedYear, Clock::now());
}

} // namespace qf
