#pragma once

#include "data/database/rows.h"
#include "documents/reports/report_export_service.h"

#include <QFuture>
#include <QWidget>

#include <functional>

namespace qf {

class BusyButton;

// The "CSV", "Excel" and "PDF" buttons of a report. An export of a large
// year takes a while: it runs off the UI thread, the clicked button shows a
// spinner, the others wait, and the page stays usable. A click while an
// export runs starts nothing.
class ReportExportBar final : public QWidget
{
    Q_OBJECT
public:
    // Starts writing the file (resolving to its path) and says how many rows it holds.
    struct Started {
        QFuture<QString> file;
        qsizetype rows = 0;
    };
    using Export = std::function<Started(ReportFormat format)>;
    // The activity entry of a written file, recorded once the file exists,
    // even after the page closed, so it must not hold on to the page.
    using Written = std::function<ActivityLogsCompanion(ReportFormat format, qsizetype rows)>;

    ReportExportBar(Export exportFn, Written written, QWidget *parent = nullptr);

    // Disabled while there is nothing to export.
    void setHasRows(bool hasRows);
    bool isExporting() const { return m_exporting; }
    BusyButton *button(ReportFormat format) const;
    // What a click does; false when an export is already running or nothing can be exported.
    bool start(ReportFormat format);

Q_SIGNALS:
    void finished(bool ok);

private:
    void finish(bool ok);
    void updateButtons();

    Export m_export;
    Written m_written;
    BusyButton *m_csv;
    BusyButton *m_excel;
    BusyButton *m_pdf;
    bool m_hasRows = false;
    bool m_exporting = false;
};

} // namespace qf
