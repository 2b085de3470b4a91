#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qf {

// One button of a list's row: drawn in the actions column, named for the
// tooltip, the context menu and screen readers, and reachable by its key.
struct RowAction {
    int id = 0;
    QString icon; // Material icon name
    QString name; // "Edit donor"
    QColor tint;
    int key = 0; // Qt::Key_F2, Qt::Key_Delete …; 0 for none
    // Drawn as an on/off switch showing the row's SwitchStateRole (a fund's
    // "active"); clicking it, its key or its menu entry flips it.
    bool isSwitch = false;
};

// Paints a list the program's way (hover and selected rows, a visible focus
// row, pills, avatars, muted missing values, the row buttons) and gives the
// row buttons their keyboard and screen-reader ways in: Enter does the main
// action, each action's key does it on the current row, and the Menu key
// (Shift+F10, or a right click) opens a menu naming every action. The table
// is one Tab stop; arrows move between rows.
//
// Pages derive from it only to paint a cell of their own (paintCell).
class RowActionsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kButton = 32;
    static constexpr int kButtonGap = 6;
    static constexpr int kCellPadding = 12;
    static constexpr int kSwitch = 44;

    RowActionsDelegate(QList<RowAction> actions, int actionsColumn, int mainActionId,
                       QObject *parent = nullptr);

    // Installs the delegate on the table with the keyboard handling above.
    // The table's model must be set first: when a delivery removes the
    // current row, the row now in its place becomes current. The delegate
    // and the table may be made and destroyed in either order.
    void attach(QTableView *table);

    const QList<RowAction> &actions() const { return m_actions; }
    int actionsColumn() const { return m_actionsColumn; }
    // Width of the actions column for this many buttons, switches included.
    static int actionsColumnWidth(int actionCount, int switchCount = 0);
    // "View donor profile (Return)", "Edit donor (F2)": the action with its
    // keys, for screen readers (the table's description).
    QString actionLabel(const RowAction &action) const;
    // The tooltip over one button of a row: the action's name alone.
    virtual QString actionToolTip(const QModelIndex &index, int actionIndex) const;
    // What a screen reader hears for the actions cell of every row.
    QString actionsSummary() const;
    QRect actionRect(const QRect &cell, int actionIndex) const;
    // Why an action may not be used on the row of index (a protected
    // account's delete), empty when it may. A refused button is drawn grey,
    // ignores clicks, its key and its menu entry, and tells the reason as
    // its tooltip. Pages override it; none is refused by default.
    virtual QString disabledReason(const QModelIndex &index, int actionId) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void actionTriggered(int row, int actionId);

protected:
    // Paints one ordinary cell inside content (the cell less its padding).
    // The default draws an avatar (LeadingTextRole), a pill (PillToneRole),
    // or the text with its grey second line (SecondaryTextRole).
    virtual void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                           const QRect &content) const;

private:
    void paintActions(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    static void paintSwitch(QPainter *painter, const QRect &slot, bool on, bool disabled);
    void paintFocusRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    int actionIndexAt(const QRect &cell, const QPoint &pos) const;
    void trigger(int row, int actionId);
    void openMenu(int row, const QPoint &globalPos);
    // The attached table while it is one: null once its destruction began.
    QTableView *table() const;

    QList<RowAction> m_actions;
    int m_actionsColumn;
    int m_mainActionId;
    // Held as a plain object: a table being destroyed (its events still
    // pass this filter) is no longer a QTableView, so it must never be cast
    // to one without asking.
    QPointer<QObject> m_attached;
    QPoint m_placeBefore{-1, -1}; // the current cell (column, row) before a delivery
};

} // namespace qf
