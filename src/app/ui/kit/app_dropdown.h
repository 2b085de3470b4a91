#pragma once

#include <QComboBox>
#include <QVariant>

#include <functional>

namespace qf {

// The program's dropdown over values of one kind (texts, ids, years). It
// shows its value when that is one of its items, else the first item (only
// what is shown changes; nothing is reported). With no items it shows a grey
// "No options" and offers nothing. The open list marks the shown entry in
// bold accent with a check mark and cuts long labels with an ellipsis.
class AppDropdown final : public QComboBox
{
    Q_OBJECT
public:
    using ItemLabel = std::function<QString(const QVariant &)>;

    explicit AppDropdown(QWidget *parent = nullptr);

    void setItems(const QVariantList &items, ItemLabel itemLabel = {});
    void setStringItems(const QStringList &items);
    QVariantList items() const { return m_items; }

    void setValue(const QVariant &value);
    // The held value, which may be empty or not among the items.
    QVariant value() const { return m_value; }
    // What is shown: the value if it is an item, else the first item.
    QVariant shownValue() const;
    QString shownText() const;

    void showPopup() override;

Q_SIGNALS:
    // The user chose an entry.
    void changed(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QVariantList m_items;
    ItemLabel m_itemLabel;
    QVariant m_value;
};

} // namespace qf
