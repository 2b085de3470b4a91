#pragma once

#include "documents/engine/pdf_document.h"

#include <QFile>
#include <QPainter>
#include <QString>

#include <memory>

class QPdfWriter;

namespace qf {

// Several documents in one PDF file for printing on both sides of the
// paper: every document starts on an odd page, a blank page put before it
// where the one before ended on an odd page. The pages are written to a
// hidden file beside the target as they are added, so a file of thousands
// of statements is never held in memory; finish() puts it in place, and a
// book never finished leaves nothing behind.
class PdfBook final
{
public:
    PdfBook(const QString &path, const QString &title);
    ~PdfBook();
    PdfBook(const PdfBook &) = delete;
    PdfBook &operator=(const PdfBook &) = delete;

    // Adds the document; throws std::runtime_error when the file cannot be written.
    void append(const PdfDocument &document, const PdfMeasurements *shared = nullptr);
    int pageCount() const { return m_pages; }
    int documentCount() const { return m_documents; }
    QString path() const { return m_path; }

    // Closes the file and renames it over the target. Throws on failure.
    void finish();

private:
    void start();
    void discard();

    QString m_path;
    QString m_title;
    QFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PdfMetrics> m_metrics;
    QPainter m_painter;
    int m_pages = 0;
    int m_documents = 0;
    bool m_finished = false;
};

} // namespace qf
