#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace qf {

// The pager under a paged table: "Showing {first}–{last} of {total} records"
// on the left; "Previous", "Page {n} of {pages}" and "Next" on the right. It
// does not clamp the current page; the page that owns it keeps it in range.
class AppPagination final : public QWidget
{
    Q_OBJECT
public:
    explicit AppPagination(QWidget *parent = nullptr);

    void setState(int totalItems, int currentPage, int pageSize);
    void setTotalItems(int totalItems);
    void setCurrentPage(int currentPage);
    void setPageSize(int pageSize);
    int totalItems() const { return m_totalItems; }
    int currentPage() const { return m_currentPage; }
    int pageSize() const { return m_pageSize; }
    // Number of pages: total ÷ page size rounded up, 1 when there are no records.
    int pageCount() const;

    QString summaryText() const;
    QString pageText() const;

Q_SIGNALS:
    void pageChanged(int page);

private:
    void refresh();

    QLabel *m_summary;
    QPushButton *m_previous;
    QLabel *m_page;
    QPushButton *m_next;
    int m_totalItems = 0;
    int m_currentPage = 1;
    int m_pageSize = 50;
};

} // namespace qf
