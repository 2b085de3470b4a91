/*
 * Builds one StatCard per table entry, lays them out with equal stretch and files each under its
 * key. Later updates go through card(), and setLoading reaches every card in the hash.
 */
#include "ui/kit/stat_card_row.h"

#include "ui/kit/stat_card.h"

#include <QHBoxLayout>

namespace qf {

StatCardRow::StatCardRow(const QList<StatCardSpec> &cards, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statCardRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (const StatCardSpec &entry : cards) {
        auto *card = new StatCard(entry.title, entry.icon, entry.tint, this);
        card->setObjectName(entry.objectName);
        row->addWidget(card, 1);
        // Keys must be unique: a second insert under the same key would replace the pointer to the
        // first card.
        Q_ASSERT(!m_cards.contains(entry.key));
        m_cards.insert(entry.key, card);
    }
}

void StatCardRow::setValue(int key, const QString &value)
{
    if (StatCard *target = card(key))
        target->setValue(value);
}

void StatCardRow::setNote(int key, const QString &note)
{
    if (StatCard *target = card(key))
        target->setNote(note);
}

void StatCardRow::setLoading(bool loading)
{
    for (StatCard *target : std::as_const(m_cards))
        target->setLoading(loading);
}

StatCard *StatCardRow::card(int key) const
{
    // An unknown key gives nullptr, which setValue and setNote quietly ignore.
    return m_cards.value(key);
}

} // namespace qf
