#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

namespace qf {

class StatCard;

// One figure card of a page's card row. A page lists its cards in one table
// keyed by its own enum, so a figure reaches its card by name, not position.
struct StatCardSpec {
    int key = 0;
    QString objectName; // "totalDonorsCard"
    QString title;      // "Total Donors"
    QString icon;       // Material icon name
    QColor tint;
};

// The row of figure cards under a page's header, all the same width.
class StatCardRow final : public QWidget
{
    Q_OBJECT
public:
    explicit StatCardRow(const QList<StatCardSpec> &cards, QWidget *parent = nullptr);

    void setValue(int key, const QString &value);
    void setNote(int key, const QString &note);
    StatCard *card(int key) const;
    QList<StatCard *> cards() const { return m_cards.values(); }
    void setLoading(bool loading);

private:
    QHash<int, StatCard *> m_cards;
};

} // namespace qf
