/*
 * Turns a click on a format button into an export and brings the buttons back when it ends.
 * start() marks the button busy, asks the caller's export function for a future path and a row
 * count, and hands them to ActionStep::effect() with the activity entry, the messages and the
 * callbacks into finish(). m_running counts the exports under way; updateButtons() combines it
 * with m_hasRows and must run after either changes.
 */
#include "ui/kit/export_bar.h"

#include "documents/engine/document_notes.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QDir>
#include <QHBoxLayout>

namespace qf {

ExportBar::ExportBar(Export exportFn, Written written, QWidget *parent)
    : ExportBar(std::move(exportFn), std::move(written), Look(), parent)
{}

ExportBar::ExportBar(Export exportFn, Written written, Look look, QWidget *parent)
    : QWidget(parent)
    , m_export(std::move(exportFn))
    , m_written(std::move(written))
    , m_look(std::move(look))
    , m_csv(new BusyButton(QStringLiteral("CSV"), this))
    , m_excel(new BusyButton(QStringLiteral("Excel"), this))
    , m_pdf(new BusyButton(QStringLiteral("PDF"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m_look.spacing);
    const struct {
        BusyButton *button;
        ReportFormat format;
        const char *name;
        const char *icon;
    } buttons[] = {
        {m_csv, ReportFormat::Csv, "exportCsvButton", "description"},
        {m_excel, ReportFormat::Excel, "exportExcelButton", "table_chart"},
        {m_pdf, ReportFormat::Pdf, "exportPdfButton", "picture_as_pdf"},
    };
    for (const auto &b : buttons) {
        const QString name = formatName(b.format);
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setIcon(m_look.formatIcons
                              ? Icons::icon(QString::fromLatin1(b.icon), colors::textPrimary, 18)
                              : Icons::icon(QStringLiteral("download"), colors::accentDark, 18));
        if (!m_look.toolTip.isEmpty())
            b.button->setToolTip(m_look.toolTip.arg(name));
        b.button->setAccessibleName(QStringLiteral("Export %1").arg(name));
        layout->addWidget(b.button);
        // Copied by value because b refers to a table that ends with this constructor, while the
        // click handler lives on.
        const ReportFormat format = b.format;
        connect(b.button, &QPushButton::clicked, this, [this, format] { start(format); });
    }
    updateButtons();
}

QString ExportBar::formatName(ReportFormat format)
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

BusyButton *ExportBar::button(ReportFormat format) const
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

void ExportBar::setHasRows(bool hasRows)
{
    m_hasRows = hasRows;
    updateButtons();
}

// With othersWait, a running CSV export disables Excel and PDF; without it all three may run
// together and m_running can reach 3. A busy button is passed over, as its state belongs to
// setBusy().
void ExportBar::updateButtons()
{
    const bool waiting = m_look.othersWait && isExporting();
    for (BusyButton *b : {m_csv, m_excel, m_pdf})
        if (!b->isBusy())
            b->setEnabled(m_hasRows && !waiting);
}

QString ExportBar::savedText(const Saved &saved, const QString &path, qsizetype rows)
{
    QString text =
        saved ? saved(path, rows) : QStringLiteral("Report saved to %1").arg(QDir::toNativeSeparators(path));
    // The notes become a sentence of their own: "Report saved to a.csv" with the note "Two rows
    // skipped" reads "Report saved to a.csv. Two rows skipped." Text already ending in a full stop
    // gets just a space.
    if (const QString notes = DocumentNotes::take(path); !notes.isEmpty())
        text += (text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + notes +
                QLatin1Char('.');
    return text;
}

bool ExportBar::start(ReportFormat format)
{
    BusyButton *clicked = button(format);
    // The same conditions that disable the buttons, checked again because start() is public and
    // can be called without a click.
    if (!m_hasRows || clicked->isBusy() || (m_look.othersWait && isExporting()))
        return false;
    ++m_running;
    // Busy comes before updateButtons(), so that call leaves this button alone and settles only
    // the others.
    clicked->setBusy(true, m_look.busyText);
    updateButtons();
    // A copy, so the activity entry can be made without reaching into this bar after it is gone.
    const Written written = m_written;
    Started started = m_export(format);
    const qsizetype rows = started.rows;
    ActionStep::effect(
        this, std::move(started.file),
        [written, format, rows](const QString &) { return written(format, rows); },
        ActionOutcome<QString>{
            m_look.failure,
            // Told even when the page closed meanwhile: holds no page.
            [saved = m_look.saved, rows](const QString &path) { return savedText(saved, path, rows); },
            [this, clicked](const QString &) { finish(clicked, true); },
            [this, clicked](const QString &) { finish(clicked, false); },
            {}});
    return true;
}

// Runs after success and failure alike, so m_running drops once per ended export. The busy state
// is cleared before updateButtons(), which would otherwise skip this button.
void ExportBar::finish(BusyButton *button, bool ok)
{
    --m_running;
    button->setBusy(false);
    updateButtons();
    Q_EMIT finished(ok);
}

} // namespace qf
