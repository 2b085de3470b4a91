/*
 * Runs one report export at a time from three buttons. A click goes to start, which locks the bar,
 * calls the export function and passes its future to ActionStep::effect; the outcome callbacks end
 * in finish, which unlocks the bar and emits finished. m_exporting and m_hasRows together decide
 * in updateButtons what can be clicked.
 */
#include "ui/pages/reports/report_export_bar.h"

#include "documents/engine/document_notes.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QDir>
#include <QHBoxLayout>

namespace qf {

ReportExportBar::ReportExportBar(Export exportFn, Written written, QWidget *parent)
    : QWidget(parent)
    , m_export(std::move(exportFn))
    , m_written(std::move(written))
    , m_csv(new BusyButton(QStringLiteral("CSV"), this))
    , m_excel(new BusyButton(QStringLiteral("Excel"), this))
    , m_pdf(new BusyButton(QStringLiteral("PDF"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // One line per button, in the order they appear from left to right; the buttons themselves
    // already exist from the initializer list.
    const struct {
        BusyButton *button;
        ReportFormat format;
        const char *name;
        const char *icon;
        const char *accessible;
    } buttons[] = {
        {m_csv, ReportFormat::Csv, "exportCsvButton", "description", "Export CSV"},
        {m_excel, ReportFormat::Excel, "exportExcelButton", "table_chart", "Export Excel"},
        {m_pdf, ReportFormat::Pdf, "exportPdfButton", "picture_as_pdf", "Export PDF"},
    };
    for (const auto &b : buttons) {
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setIcon(Icons::icon(QString::fromLatin1(b.icon), colors::textPrimary, 18));
        b.button->setAccessibleName(QString::fromLatin1(b.accessible));
        layout->addWidget(b.button);
        // Copied out because the lambda outlives the local table that b refers to.
        const ReportFormat format = b.format;
        connect(b.button, &QPushButton::clicked, this, [this, format] { start(format); });
    }
    updateButtons();
}

BusyButton *ReportExportBar::button(ReportFormat format) const
{
    switch (format) {
    case ReportFormat::Csv:
        return m_csv;
    case ReportFormat::Excel:
        return m_excel;
    case ReportFormat::Pdf:
        break;
    }
    return m_pdf;
}

void ReportExportBar::setHasRows(bool hasRows)
{
    // During an export this only stores the value for the idle buttons; finish applies it when it
    // calls updateButtons.
    m_hasRows = hasRows;
    updateButtons();
}

void ReportExportBar::updateButtons()
{
    // A busy button is skipped so its spinner state is left to setBusy; the others are enabled
    // only with rows to export and no export running.
    for (BusyButton *b : {m_csv, m_excel, m_pdf})
        if (!b->isBusy())
            b->setEnabled(m_hasRows && !m_exporting);
}

bool ReportExportBar::start(ReportFormat format)
{
    if (m_exporting || !m_hasRows)
        return false;
    // The flag is set before the export function is called, so a second start returns false from
    // here on.
    m_exporting = true;
    button(format)->setBusy(true, QStringLiteral("Exporting..."));
    updateButtons();
    // The callback is copied so that the lambda below holds no pointer to this bar, which may be
    // gone when the file is finished.
    const Written written = m_written;
    Started started = m_export(format);
    const qsizetype rows = started.rows;
    ActionStep::effect(
        this, std::move(started.file),
        [written, format, rows](const QString &) { return written(format, rows); },
        ActionOutcome<QString>{
            QStringLiteral("Could not export the report"),
            [](const QString &path) {
                QString text = QStringLiteral("Report saved to %1").arg(QDir::toNativeSeparators(path));
                // With notes the message reads "Report saved to <path>. <notes>."; without them it
                // ends after the path.
                if (const QString notes = DocumentNotes::take(path); !notes.isEmpty())
                    text += QStringLiteral(". ") + notes + QLatin1Char('.');
                return text;
            },
            [this](const QString &) { finish(true); },
            [this](const QString &) { finish(false); },
            {}});
    return true;
}

void ReportExportBar::finish(bool ok)
{
    // Cleared before updateButtons, which would otherwise keep the buttons disabled.
    m_exporting = false;
    for (BusyButton *b : {m_csv, m_excel, m_pdf})
        b->setBusy(false);
    updateButtons();
    Q_EMIT finished(ok);
}

} // namespace qf
