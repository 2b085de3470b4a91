/*
 * Streams documents through one writer and one painter into a temporary file, which finish() moves
 * to the target path. Nothing is opened until append() or finish() first calls start(). m_finished
 * is set only once the rename has succeeded; until then the destructor calls discard().
 */
#include "documents/engine/pdf_book.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>
#include <stdexcept>

namespace qf {
namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw std::runtime_error(QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
}

} // namespace

PdfBook::PdfBook(const QString &path, const QString &title)
    : m_path(path)
    , m_title(title)
{
    const QFileInfo target(path);
    // For "gifts.pdf" this is ".gifts.pdf.part" in the same folder, which keeps the later rename
    // within one directory.
    m_file.setFileName(target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part")));
}

PdfBook::~PdfBook()
{
    if (!m_finished)
        discard();
}

void PdfBook::start()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(m_path, m_file.errorString());
    // Statements and receipts name donors and their gifts: owner-only.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setResolution(1200); // the resolution every document is laid out for
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("Quillmoor Finance"));
    // Created after the resolution is set, since the scale must match the device being measured.
    m_metrics = std::make_unique<PdfMetrics>(m_writer.get(), 1200 / 72.0);
    if (!m_painter.begin(m_writer.get()))
        fail(m_path, QStringLiteral("the PDF document could not be started."));
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void PdfBook::append(const PdfDocument &document, const PdfMeasurements *shared)
{
    if (!m_writer)
        start();
    // After 3 pages a blank fourth is added, so the next document starts on page 5.
    if (m_pages % 2 == 1) {
        // The back of the previous document's last sheet stays blank.
        if (!m_writer->newPage())
            fail(m_path, QStringLiteral("a blank page could not be added."));
        ++m_pages;
    }
    // A count above zero makes paintOnto() open a new page first; the writer's very first page
    // already exists.
    m_pages += document.paintOnto(*m_writer, m_painter, shared ? shared->metrics() : *m_metrics, m_pages);
    ++m_documents;
}

void PdfBook::finish()
{
    if (!m_writer)
        start(); // an empty book is still a valid (one blank page) file
    if (!m_painter.end())
        fail(m_path, QStringLiteral("the PDF document could not be finished."));
    m_writer.reset();
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        // The reason is copied before discard() closes the file, which can clear it.
        const QString reason = m_file.errorString();
        discard();
        fail(m_path, reason);
    }
    m_file.close();
    std::error_code error;
    // Unlike QFile::rename, this replaces an existing target.
    std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                            QFile::encodeName(m_path).toStdString(), error);
    if (error) {
        discard();
        fail(m_path, QString::fromStdString(error.message()));
    }
    m_finished = true;
}

void PdfBook::discard()
{
    // The painter ends before its writer goes, and the writer before its file closes. After a
    // failed finish() this runs again from the destructor.
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_file.close();
    QFile::remove(m_file.fileName());
}

} // namespace qf
