#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qf {

// The editor of one of the wizard's three lists: "Use Recommended Setup",
// "Add Item", then one numbered field per value with a "Remove" button, and
// an information box. The list always holds at least one field.
class SetupListStep final : public QWidget
{
    Q_OBJECT
public:
    // step: 2, 3 or 4 (its texts and recommended values).
    explicit SetupListStep(int step, QWidget *parent = nullptr);

    int step() const { return m_step; }
    QStringList values() const;
    int fieldCount() const { return static_cast<int>(m_rows.size()); }
    QLineEdit *field(int index) const;
    QLabel *fieldLabel(int index) const;
    QPushButton *removeButton(int index) const;
    QPushButton *recommendedButton() const { return m_recommended; }
    QPushButton *addButton() const { return m_add; }

    void addItem();
    // On the only field: empties it; otherwise removes and releases the field.
    void removeItem(int index);
    // Replaces every field by the recommended values, in their order.
    void resetToRecommended();
    // Replaces every field by these values (at least one field stays).
    void setValues(const QStringList &values);
    // What the button does: the same, after asking when the list was edited.
    void askToResetToRecommended();

private:
    struct Row {
        QWidget *row;
        QLabel *label;
        QLineEdit *field;
        QPushButton *remove;
    };
    void appendField(const QString &value);
    void renumber();

    int m_step;
    QPushButton *m_recommended;
    QPushButton *m_add;
    QVBoxLayout *m_fields;
    QList<Row> m_rows;
};

// A soft rounded box with an information icon and a line of text.
QWidget *createSetupInfoBox(const QString &text, QWidget *parent);

} // namespace qf
