#pragma once

#include <QStyledItemDelegate>

namespace qf {

// Paints the donor table's avatar, pills and the three row buttons, and turns
// clicks on those buttons into actionTriggered().
class DonorsTableDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Action { ViewProfile, Edit, Delete };
    static constexpr int kActionCount = 3;
    static constexpr int kActionsColumnWidth = 140;

    explicit DonorsTableDelegate(QObject *parent = nullptr);

    // Where button `action` sits inside the actions cell.
    static QRect actionRect(const QRect &cell, Action action);
    static QString actionToolTip(Action action);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

Q_SIGNALS:
    void actionTriggered(int row, qf::DonorsTableDelegate::Action action);

private:
    void paintName(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintActions(QPainter *painter, const QStyleOptionViewItem &option) const;
    static int actionAt(const QRect &cell, const QPoint &pos);
};

} // namespace qf
