#pragma once

#include <QLayout>
#include <QList>

namespace qf {

// A row of cards or fields that wraps onto more rows when the width cannot
// hold them all at their minimum widths, so a small window shows them stacked
// instead of pushing the page wider than the window. The rows are balanced
// (five fields that do not fit make rows of three and two, not four and one);
// items of equal stretch keep one column width across the rows, and the items
// of a row share its height, as in a box layout.
class WrapRowLayout final : public QLayout
{
public:
    explicit WrapRowLayout(QWidget *parent = nullptr);
    ~WrapRowLayout() override;

    // `stretch` shares the row's width between its items, as in QHBoxLayout.
    void addWidget(QWidget *widget, int stretch = 1);
    // At most this many items in a row (0: no limit).
    void setMaximumColumns(int columns);
    // How many items each row holds at this width (the last row may hold fewer).
    int columnsFor(int width) const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        int stretch = 1;
    };
    // Lays the items out in `rect` (when `apply`) and returns the height used.
    int arrange(const QRect &rect, bool apply) const;
    bool fits(qsizetype perRow, int width) const;
    int spacingOrDefault() const;

    QList<Entry> m_entries;
    int m_maximumColumns = 0;
};

} // namespace qf
