#pragma once

#include "base/domain/ordered_totals.h"
#include "documents/reports/report_export_service.h"
#include "ui/pages/reports/report_cards.h"

#include <QColor>
#include <QStringList>

namespace qf {

class AppDropdown;

// What both report tabs share: the activity texts of the exports, the
// colours of their cards and small drawing helpers.
namespace report_texts {

QString exportAction(ReportFormat format); // "Export CSV", "Export Excel", "Export PDF"
// "Exported CSV report (2026) - 12 donations"
QString donationsExportDetails(ReportFormat format, int year, qsizetype count);
// "Exported expense CSV (2026) - 12 expenses"
QString expensesExportDetails(ReportFormat format, int year, qsizetype count);

QColor blue();
QColor violet();
QColor amber();

QStringList monthNames(); // "Jan" … "Dec"
QList<ReportEntry> entries(const QList<NamedTotal> &totals, const QString &icon);
// "All" and the options, keeping the dropdown's items when they are the same.
void refill(AppDropdown *dropdown, const QStringList &options, const QString &value);

} // namespace report_texts
} // namespace qf
