/*
 * Builds the wording, colours, month names and card entries that the report tabs show, and refills
 * their filter dropdowns. Apart from refill, which changes the dropdown it is given, the functions
 * keep no state and return new values.
 */
#include "ui/pages/reports/report_texts.h"

#include "base/format/money_format.h"
#include "ui/kit/app_dropdown.h"

#include <QLocale>

namespace qf::report_texts {
namespace {

// Pdf leaves the switch and shares the final return, so every path returns a word.
QString formatWord(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Csv:
        return QStringLiteral("CSV");
    case ReportFormat::Excel:
        return QStringLiteral("Excel");
    case ReportFormat::Pdf:
        break;
    }
    return QStringLiteral("PDF");
}

} // namespace

QString exportAction(ReportFormat format)
{
    return QStringLiteral("Export %1").arg(formatWord(format));
}

QString donationsExportDetails(ReportFormat format, int year, qsizetype count)
{
    return QStringLiteral("Exported %1 report (%2) - %3 donations")
        .arg(formatWord(format))
        .arg(year)
        .arg(count);
}

QString expensesExportDetails(ReportFormat format, int year, qsizetype count)
{
    return QStringLiteral("Exported expense %1 (%2) - %3 expenses")
        .arg(formatWord(format))
        .arg(year)
        .arg(count);
}

QColor blue()
{
    return {0x25, 0x63, 0xEB};
}

QColor violet()
{
    return {0x7C, 0x3A, 0xED};
}

QColor amber()
{
    return {0xF5, 0x9E, 0x0B};
}

QStringList monthNames()
{
    QStringList names;
    // The locale is fixed, so the names stay English whatever language the system uses.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        names << english.monthName(month, QLocale::ShortFormat);
    return names;
}

// The empty colour is invalid, which makes the card draw the icon instead of a dot.
QList<ReportEntry> entries(const QList<NamedTotal> &totals, const QString &icon)
{
    QList<ReportEntry> shown;
    shown.reserve(totals.size());
    for (const NamedTotal &total : totals)
        shown.append({total.name, formatMoney(total.amount), {}, icon});
    return shown;
}

void refill(AppDropdown *dropdown, const QStringList &options, const QString &value)
{
    // The comparison is by content and order: with "All", "A", "B" already shown, options "A", "B"
    // leave the items alone, while "B", "A" replace them. The value is set in both cases, after
    // the items.
    const QStringList items = QStringList{QStringLiteral("All")} + options;
    QStringList shown;
    for (const QVariant &item : dropdown->items())
        shown.append(item.toString());
    if (shown != items)
        dropdown->setStringItems(items);
    dropdown->setValue(value);
}

} // namespace qf::report_texts
