#pragma once

#include "ui/kit/base_card.h"

class QLabel;
class QStackedWidget;
class QTableView;

namespace qf {

class AppPagination;
class EmptyState;
struct PageSlice;

// The card that holds a page's list: a title with the record count on the
// right, then the table, or the empty state when nothing matches, or the
// error state when the list could not be loaded, or the loading state until
// its first delivery. The error stays until a
// delivery succeeds, so a failed load never looks like an empty list.
class ListCard final : public BaseCard
{
    Q_OBJECT
public:
    struct Texts {
        QString objectPrefix; // "donor" gives donorListTitle, donorsTable …
        QString title;        // "Donor List"
        QString emptyIcon;
        QString emptyTitle; // "No donors found"
        QString emptyMessage;
    };

    explicit ListCard(const Texts &texts, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }
    EmptyState *emptyState() const { return m_empty; }
    EmptyState *errorState() const { return m_error; }

    // The title can follow the filters ("Donation History · This Month").
    void setTitle(const QString &text);
    QString title() const;
    void setRecordsText(const QString &text);
    // Content between the title and the rows (a list's own filters, a summary line).
    void addAboveRows(QWidget *widget);
    // Content under the rows.
    void addFooter(QWidget *widget);
    // The pager under the rows; the card owns it, the page listens to its pageChanged.
    AppPagination *addPagination(const QString &objectName);
    AppPagination *pagination() const { return m_pagination; }
    // Shows the slice on the pager, or hides the pager.
    void showPage(const PageSlice &slice, int pageSize, bool visible);
    // After a successful delivery: the table, or the empty state.
    void showRows(bool empty);
    // After a failed one: "Could not load donors: {error}" in place of the list.
    void showError(const QString &message);
    bool isShowingError() const;
    // Until the list's first delivery: the loading state in place of the
    // rows or the empty state, whatever showRows() was told meanwhile.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

private:
    QLabel *m_title;
    QLabel *m_records;
    QTableView *m_table;
    QStackedWidget *m_stack;
    EmptyState *m_empty;
    EmptyState *m_error;
    AppPagination *m_pagination = nullptr;
    int m_aboveRows = 0;
    int m_rowsSlot = 0;
    bool m_loading = false;
};

} // namespace qf
