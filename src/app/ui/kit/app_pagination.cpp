#include "ui/kit/app_pagination.h"

#include "ui/kit/page_slice.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qf {

AppPagination::AppPagination(QWidget *parent)
    : QWidget(parent)
    , m_summary(new QLabel(this))
    , m_previous(new QPushButton(QStringLiteral("Previous"), this))
    , m_page(new QLabel(this))
    , m_next(new QPushButton(QStringLiteral("Next"), this))
{
    setObjectName(QStringLiteral("appPagination"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 12, 4, 4);
    row->setSpacing(10);

    m_summary->setObjectName(QStringLiteral("paginationSummary"));
    m_summary->setProperty("role", QStringLiteral("subtitle"));
    row->addWidget(m_summary, 1);

    m_previous->setObjectName(QStringLiteral("paginationPrevious"));
    m_previous->setIcon(Icons::icon(QStringLiteral("chevron_left"), colors::textPrimary, 18));
    m_previous->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_previous);

    m_page->setObjectName(QStringLiteral("paginationPage"));
    m_page->setFont(AppTheme::font(13, QFont::DemiBold));
    m_page->setAlignment(Qt::AlignCenter);
    m_page->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 8px 14px;")
                              .arg(colors::accentSoft.name(), colors::accentDark.name()));
    row->addWidget(m_page);

    m_next->setObjectName(QStringLiteral("paginationNext"));
    m_next->setIcon(Icons::icon(QStringLiteral("chevron_right"), colors::textPrimary, 18));
    m_next->setLayoutDirection(Qt::RightToLeft); // chevron after the text
    m_next->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_next);

    connect(m_previous, &QPushButton::clicked, this, [this] { Q_EMIT pageChanged(m_currentPage - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { Q_EMIT pageChanged(m_currentPage + 1); });
    refresh();
}

void AppPagination::setState(int totalItems, int currentPage, int pageSize)
{
    m_totalItems = qMax(0, totalItems);
    m_currentPage = currentPage;
    m_pageSize = qMax(1, pageSize);
    refresh();
}

void AppPagination::setTotalItems(int totalItems)
{
    setState(totalItems, m_currentPage, m_pageSize);
}

void AppPagination::setCurrentPage(int currentPage)
{
    setState(m_totalItems, currentPage, m_pageSize);
}

void AppPagination::setPageSize(int pageSize)
{
    setState(m_totalItems, m_currentPage, pageSize);
}

int AppPagination::pageCount() const
{
    return pageSlice(m_totalItems, 1, m_pageSize).pageCount;
}

QString AppPagination::summaryText() const
{
    qint64 first = 0;
    qint64 last = 0;
    if (m_totalItems > 0) {
        first = (static_cast<qint64>(m_currentPage) - 1) * m_pageSize + 1;
        last = qMin<qint64>(static_cast<qint64>(m_currentPage) * m_pageSize, m_totalItems);
    }
    return QStringLiteral("Showing %1–%2 of %3 records").arg(first).arg(last).arg(m_totalItems);
}

QString AppPagination::pageText() const
{
    return QStringLiteral("Page %1 of %2").arg(m_currentPage).arg(pageCount());
}

void AppPagination::refresh()
{
    m_summary->setText(summaryText());
    m_page->setText(pageText());
    m_page->setAccessibleName(pageText());
    m_previous->setEnabled(m_currentPage >= 2);
    m_next->setEnabled(m_currentPage < pageCount());
}

} // namespace qf
