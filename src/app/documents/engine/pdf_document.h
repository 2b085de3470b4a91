#pragma once

#include "documents/engine/pdf_block.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>

#include <functional>
#include <memory>

class QBuffer;
class QPdfWriter;

namespace qf {

// The pages of a document after layout, before painting.
struct PdfLayout {
    QSizeF pageSize;
    std::vector<PdfOps> pages;

    int pageCount() const { return int(pages.size()); }
    // The text lines of a page in the order they were laid out.
    QStringList texts(int pageIndex) const;
};

// Text measurements kept from one document to the next: a run of many
// documents in the same styles (a year's statements) measures its repeated
// texts (labels, the disclaimer) once instead of once per document. For one
// thread at a time.
class PdfMeasurements final
{
public:
    PdfMeasurements();
    ~PdfMeasurements();
    PdfMeasurements(const PdfMeasurements &) = delete;
    PdfMeasurements &operator=(const PdfMeasurements &) = delete;

    const PdfMetrics &metrics() const { return *m_metrics; }

private:
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer; // the device the fonts are measured on
    std::unique_ptr<PdfMetrics> m_metrics;
};

// A document described as blocks that flow down US Letter pages. Blocks move
// whole to the next page when they do not fit, except tables, which move row
// by row. The footer is built for every page once the page count is known.
class PdfDocument final
{
public:
    using FooterBuilder = std::function<PdfBlocks(int pageNumber, int pageCount)>;

    static constexpr QSizeF letterSize() { return {612.0, 792.0}; }

    explicit PdfDocument(double margin = 36.0);

    void setTitle(const QString &title) { m_title = title; }
    void add(PdfBlockPtr block);
    // A heading: moves to the next page together with what follows it.
    void addKeptWithNext(PdfBlockPtr block);
    // The footer sits on the bottom margin of every page; the body stops gap
    // points above it.
    void setFooter(FooterBuilder builder, double gap = 16.0);

    // Both measure with `shared` when given, else afresh.
    PdfLayout layout(const PdfMeasurements *shared = nullptr) const;
    // Lays out and paints the document; throws std::runtime_error when Qt
    // cannot produce the PDF. undrawable, when given, receives each text
    // that printed with characters no installed font has (once each).
    QByteArray toPdf(const PdfMeasurements *shared = nullptr, QStringList *undrawable = nullptr) const;
    // Lays out and paints the pages onto a writer that already holds
    // `pagesBefore` pages (one file of several documents); returns how many
    // pages it added. Throws std::runtime_error when a page cannot be started.
    int paintOnto(QPdfWriter &writer, QPainter &painter, const PdfMetrics &metrics, int pagesBefore) const;

private:
    struct Entry {
        PdfBlockPtr block;
        bool keepWithNext = false;
    };

    struct Flow;

    // Places every piece on its page without painting anything yet.
    Flow flow(const PdfMetrics &metrics) const;
    // Appends the ops of one page, body then footer, to ops.
    void paintPage(const PdfMetrics &metrics, const Flow &flow, int pageIndex, PdfOps &ops) const;
    double footerHeight(const PdfMetrics &metrics) const;

    QMarginsF m_margins;
    QString m_title;
    std::vector<Entry> m_entries;
    FooterBuilder m_footer;
    double m_footerGap = 16.0;
};

} // namespace qf
