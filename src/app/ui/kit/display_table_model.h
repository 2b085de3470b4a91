#pragma once

#include "ui/kit/table_columns.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

namespace qf {

// The untyped half of a list's table model: columns and headers from one
// column table, and the roles every list delegate understands.
class DisplayTableModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        SecondaryTextRole = Qt::UserRole + 1, // a grey second line under the text
        PillToneRole,                         // a BadgeTone: the text is drawn as a pill
        MutedRole,                            // the text is drawn grey (a missing value)
        LeadingTextRole,                      // an avatar's initials before the text
        SwitchStateRole,                      // bool: the row's on/off switch in the actions column
        SwitchDisabledRole,                   // bool: that switch is drawn greyed (it cannot be flipped)
        FirstCustomRole = Qt::UserRole + 32,
    };

    explicit DisplayTableModelBase(QList<TableColumn> columns, QObject *parent = nullptr);

    const QList<TableColumn> &columns() const { return m_columns; }

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TableColumn> m_columns;
};

// A list's table model over one shared, immutable list of display rows. The
// page model formats each row once per delivery (texts, pills, initials);
// the table only hands those values out, so painting a hundred thousand rows
// never formats money or dates per cell and role. A filter passes the shown
// rows as indexes into the same list, so a keystroke copies no row. A new
// list replaces the old one whole; nothing points into a widget's state.
template <typename Row> class DisplayTableModel : public DisplayTableModelBase
{
public:
    using Rows = std::shared_ptr<const QList<Row>>;
    using Order = std::shared_ptr<const QList<qsizetype>>;

    using DisplayTableModelBase::DisplayTableModelBase;

    // order: the indexes into rows shown, in order; null shows every row.
    //
    // Not a reset: a list re-delivers after every save, and a reset would
    // drop the view's current row and scroll position each time, so the
    // keyboard user's place (and the next Down, Space or F2) would jump to
    // the top. Every index a view holds follows its row's key to the row's
    // new place. Scrolling is left alone, so the view stays where it was.
    void setRows(Rows rows, Order order = nullptr)
    {
        // Views turn their selection into indexes of their own here, so the
        // list of held indexes is read only after the announcement.
        Q_EMIT layoutAboutToBeChanged();
        const QModelIndexList held = persistentIndexList();
        QStringList keys;
        keys.reserve(held.size());
        QHash<QString, int> found;
        for (const QModelIndex &index : held) {
            const Row *row = rowAt(index.row());
            keys.append(row ? rowKey(*row) : QString());
            if (!keys.last().isEmpty())
                found.insert(keys.last(), -1);
        }
        m_rows = std::move(rows);
        m_order = std::move(order);
        const int count = rowCount();
        for (int r = 0, missing = int(found.size()); r < count && missing > 0; ++r) {
            const Row *row = rowAt(r);
            auto it = row ? found.find(rowKey(*row)) : found.end();
            if (it != found.end() && it.value() < 0) {
                it.value() = r;
                --missing;
            }
        }
        // A row known by its place keeps it; a keyed row that has gone is
        // dropped, as a removed row would be (the model keeps one entry per
        // cell, so it cannot hand its place to a row someone else holds; the
        // list's delegate moves the current row to the row now there).
        // Two rows of one key (a list that repeats a record) would land on
        // one cell: the second is dropped.
        QModelIndexList moved;
        moved.reserve(held.size());
        QSet<std::pair<int, int>> taken;
        for (int i = 0; i < held.size(); ++i) {
            const int row =
                keys[i].isEmpty() ? (held[i].row() < count ? held[i].row() : -1) : found.value(keys[i], -1);
            const bool free = row >= 0 && !taken.contains({row, held[i].column()});
            if (free)
                taken.insert({row, held[i].column()});
            moved.append(free ? index(row, held[i].column()) : QModelIndex());
        }
        changePersistentIndexList(held, moved);
        Q_EMIT layoutChanged();
    }
    // nullptr for a row that is not shown (the list may have changed meanwhile).
    const Row *rowAt(int row) const
    {
        if (!m_rows || row < 0 || row >= rowCount())
            return nullptr;
        const qsizetype index = m_order ? m_order->at(row) : row;
        return index >= 0 && index < m_rows->size() ? &m_rows->at(index) : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_rows)
            return 0;
        return int(m_order ? m_order->size() : m_rows->size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        const Row *row = index.isValid() ? rowAt(index.row()) : nullptr;
        if (!row)
            return {};
        QVariant value = cell(*row, index.column(), role);
        // A missing value is drawn as a grey dash; a screen reader would say
        // "em dash", so it is told "None".
        if (role == Qt::AccessibleTextRole) {
            const QVariant shown = value.isValid() ? value : cell(*row, index.column(), Qt::DisplayRole);
            if (shown.toString() == QStringLiteral("—"))
                return QStringLiteral("None");
        }
        return value;
    }

protected:
    // The value of one cell for one role; QVariant() for nothing.
    virtual QVariant cell(const Row &row, int column, int role) const = 0;

    // What a row is known by across deliveries: its record's id (`id`,
    // `donationId`, `donorId`, `fund.id`, `item.id`) or its file's `path`;
    // an empty text for a row without one, which is then known by its place.
    virtual QString rowKey(const Row &row) const
    {
        if constexpr (requires { row.id; })
            return QString::number(row.id);
        else if constexpr (requires { row.donationId; })
            return QString::number(row.donationId);
        else if constexpr (requires { row.donorId; })
            return QString::number(row.donorId);
        else if constexpr (requires { row.fund.id; })
            return QString::number(row.fund.id);
        else if constexpr (requires { row.item.id; })
            return QString::number(row.item.id);
        else if constexpr (requires { row.path; })
            return row.path;
        else
            return {};
    }

private:
    Rows m_rows;
    Order m_order;
};

} // namespace qf
