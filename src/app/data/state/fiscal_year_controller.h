#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>

namespace qf {

// Fiscal-year date rules for a given year; all date-times are local. The
// fiscal year is the calendar year. `now` is the current local date-time.
namespace fiscal_year {
QDateTime start(int year);                 // 1 January, 00:00
QDateTime end(int year);                   // 31 December, 00:00 (the date, not the day's end)
bool liesIn(const QDateTime &d, int year); // the local year of d equals year
QDateTime safeDate(const QDateTime &d, int year, const QDateTime &now);
QDateTime dateWithin(const QDateTime &d, int year);
QDateTime clamped(const QDateTime &d, int year);
QDateTime initialDateWithTime(int year, const QDateTime &now);
QDateTime initialDate(int year, const QDateTime &now);
} // namespace fiscal_year

// The fiscal year all pages show. Starts at the current local year on first
// use and is never stored. UI thread only.
class FiscalYearController final : public QObject
{
    Q_OBJECT
public:
    static FiscalYearController &instance();

    int selectedYear() const { return m_selectedYear; }
    // Stores a different year and notifies listeners; the same year notifies nobody.
    void setYear(int year);

    // The named rules for selectedYear with Clock::now().
    QDateTime fiscalYearStart() const;
    QDateTime fiscalYearEnd() const;
    bool liesInSelectedYear(const QDateTime &d) const;
    QDateTime safeFiscalDate(const QDateTime &d) const;
    QDateTime dateWithinFiscalYear(const QDateTime &d) const;
    QDateTime clampedToFiscalYear(const QDateTime &d) const;
    QDateTime initialDateWithTime() const;
    QDateTime initialDate() const;

    // Tests: a controller of its own, not the process-wide one.
    explicit FiscalYearController(int year, QObject *parent = nullptr);

Q_SIGNALS:
    void selectedYearChanged(int year);

private:
    int m_selectedYear;
};

} // namespace qf
