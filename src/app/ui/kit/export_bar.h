#pragma once

#include "data/database/rows.h"
#include "documents/reports/report_export_service.h"

#include <QFuture>
#include <QWidget>

#include <functional>

namespace qf {

class BusyButton;

// The "CSV", "Excel" and "PDF" buttons of a list or a report. An export of a
// large year takes a while: it runs off the UI thread, the clicked button
// shows a spinner and the page stays usable. A click on a button already
// exporting starts nothing.
class ExportBar final : public QWidget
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

    // How the buttons look and what they say; the defaults are a report's.
    struct Look {
        bool formatIcons = true; // an icon per format, else one download icon
        QString toolTip = {};    // "%1" takes the format's name; empty for none
        QString busyText = QStringLiteral("Exporting...");
        bool othersWait = true; // the other buttons wait while one exports
        QString failure = QStringLiteral("Could not export the report");
        // The message once the file is written; its notes follow. Empty
        // gives "Report saved to {path}".
        std::function<QString(const QString &path, qsizetype rows)> saved = {};
        int spacing = 10;
    };

    ExportBar(Export exportFn, Written written, Look look, QWidget *parent = nullptr);
    ExportBar(Export exportFn, Written written, QWidget *parent = nullptr);

    // "CSV", "Excel", "PDF".
    static QString formatName(ReportFormat format);

    // Disabled while there is nothing to export.
    void setHasRows(bool hasRows);
    bool isExporting() const { return m_running > 0; }
    BusyButton *button(ReportFormat format) const;
    // What a click does; false when nothing can be exported or that export
    // (or, where others wait, any export) is already running.
    bool start(ReportFormat format);

Q_SIGNALS:
    void finished(bool ok);

private:
    void finish(BusyButton *button, bool ok);
    void updateButtons();
    using Saved = std::function<QString(const QString &path, qsizetype rows)>;
    static QString savedText(const Saved &saved, const QString &path, qsizetype rows);

    Export m_export;
    Written m_written;
    Look m_look;
    BusyButton *m_csv;
    BusyButton *m_excel;
    BusyButton *m_pdf;
    bool m_hasRows = false;
    int m_running = 0;
};

} // namespace qf
