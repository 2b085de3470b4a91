/*
 * Edits a list of strings as a column of rows, each with a numbered label, a text field and a
 * remove button. m_rows holds the rows in the order they appear in the m_fields layout, and
 * adding, removing and replacing must change both together. Labels and object names come from a
 * row's index, so they are rewritten after each change. Removing and replacing leave at least one
 * row in place. The file also provides the information box that the form steps share.
 */
#include "ui/pages/setup/setup_list_step.h"

#include "ui/kit/question_dialog.h"
#include "ui/pages/setup/setup_wizard_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

QWidget *createSetupInfoBox(const QString &text, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("setupInfoBox"));
    // The selector names this one frame because QLabel derives from QFrame: a plain QFrame rule
    // would also draw the border and background around the icon and the text inside.
    box->setStyleSheet(QStringLiteral("QFrame#setupInfoBox { background: %1; border: 1px solid #BDEBDD; "
                                      "border-radius: 12px; }")
                           .arg(colors::accentSoft.name()));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    auto *icon = new QLabel(box);
    icon->setPixmap(Icons::pixmap(QStringLiteral("info"), colors::accent, 20));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("setupInfoText"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors::accentDark.name()));
    layout->addWidget(label, 1, Qt::AlignVCenter);
    // Maximum keeps the box from growing taller than its size hint, so spare height goes to the
    // stretch in the surrounding layout.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return box;
}

SetupListStep::SetupListStep(int step, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_recommended(new QPushButton(Icons::icon(QStringLiteral("auto_awesome"), colors::accent, 18),
                                    QStringLiteral("Use Recommended Setup"), this))
    , m_add(new QPushButton(Icons::icon(QStringLiteral("add"), colors::textSecondary, 18),
                            QStringLiteral("Add Item"), this))
    , m_fields(new QVBoxLayout)
{
    const auto &stepInfo = SetupWizardModel::listSpec(step);
    setObjectName(QStringLiteral("setupListStep%1").arg(step));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *actions = new QHBoxLayout;
    m_recommended->setObjectName(QStringLiteral("useRecommendedButton"));
    m_add->setObjectName(QStringLiteral("addItemButton"));
    actions->addWidget(m_recommended);
    actions->addWidget(m_add);
    actions->addStretch(1);
    layout->addLayout(actions);

    m_fields->setContentsMargins(0, 0, 0, 0);
    m_fields->setSpacing(10);
    layout->addLayout(m_fields);
    layout->addWidget(createSetupInfoBox(stepInfo.info, this));
    layout->addStretch(1);

    for (const QString &value : stepInfo.recommended)
        appendField(value);

    connect(m_recommended, &QPushButton::clicked, this, &SetupListStep::askToResetToRecommended);
    connect(m_add, &QPushButton::clicked, this, [this] {
        addItem();
        // addItem() puts the new row last, so constLast() is that row and the list can't be empty
        // here.
        m_rows.constLast().field->setFocus();
    });
}

// Returns each row's text from top to bottom as typed, blank rows included. finishSetup passes the
// result through cleanListValues before using it.
QStringList SetupListStep::values() const
{
    QStringList values;
    for (const Row &row : m_rows)
        values.append(row.field->text());
    return values;
}

QLineEdit *SetupListStep::field(int index) const
{
    // An index outside the list, such as -1 or the row count itself, gives null rather than an
    // assertion from at(). The two accessors below do the same.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).field : nullptr;
}

QLabel *SetupListStep::fieldLabel(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).label : nullptr;
}

QPushButton *SetupListStep::removeButton(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).remove : nullptr;
}

// Adds the row at the end of both the layout and m_rows, which keeps their orders equal. The
// label, field and button are children of the row widget, so deleting that widget later releases
// them all.
void SetupListStep::appendField(const QString &value)
{
    const auto &stepInfo = SetupWizardModel::listSpec(m_step);
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto *label = new QLabel(row);
    // A fixed label width makes the text fields start at the same place in each row.
    label->setFixedWidth(170);
    label->setFont(AppTheme::font(13, QFont::Medium));
    auto *field = new QLineEdit(value, row);
    field->setPlaceholderText(stepInfo.hint);
    field->setMinimumHeight(42);
    label->setBuddy(field);
    auto *remove =
        new QPushButton(Icons::icon(QStringLiteral("delete_outline"), colors::error, 20), QString(), row);
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setAccessibleName(QStringLiteral("Remove"));
    remove->setProperty("variant", QStringLiteral("ghost"));
    remove->setFixedSize(42, 42);
    line->addWidget(label);
    line->addWidget(field, 1);
    line->addWidget(remove);
    m_fields->addWidget(row);
    m_rows.append({row, label, field, remove});

    // Captures the row widget and not its index, because indexes shift: after the first of three
    // rows is removed, the third has moved from 2 to 1. The search finds the index that is valid
    // at the time of the click, and the return ends the loop once removeItem has changed the list.
    connect(remove, &QPushButton::clicked, this, [this, row] {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).row == row) {
                removeItem(i);
                return;
            }
        }
    });
    renumber();
}

// Users see numbers from 1 while object names count from 0, so the second row is labelled with 2
// and named listField1. If the first row is removed, that same field becomes listField0; a name
// therefore identifies a position, not a particular widget.
void SetupListStep::renumber()
{
    const QString item = SetupWizardModel::listSpec(m_step).itemLabel;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString text = QStringLiteral("%1 %2").arg(item).arg(i + 1);
        m_rows.at(i).label->setText(text);
        m_rows.at(i).field->setAccessibleName(text);
        m_rows.at(i).field->setObjectName(QStringLiteral("listField%1").arg(i));
        m_rows.at(i).remove->setAccessibleDescription(text);
    }
}

void SetupListStep::addItem()
{
    appendField({});
}

void SetupListStep::removeItem(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // The last remaining row is emptied instead of removed, so there is still a field to type in.
    if (m_rows.size() == 1) {
        m_rows.first().field->clear();
        return;
    }
    // Taken out of m_rows before the widget is released, so no later loop can reach a row that is
    // about to be deleted. The copy keeps the pointers usable for the steps below.
    const Row row = m_rows.takeAt(index);
    m_fields->removeWidget(row.row);
    // Later: the click that asked for this comes from inside the row.
    row.row->hide();
    row.row->deleteLater();
    renumber();
}

// Compares trimmed, non-blank entries with the recommended list, order included. Extra empty rows
// thus count as untouched, while a removed, reordered or fully cleared list leads to the question.
void SetupListStep::askToResetToRecommended()
{
    QStringList current;
    for (const QString &value : values()) {
        if (!value.trimmed().isEmpty())
            current << value.trimmed();
    }
    // An untouched list is replaced at once; the user's own edits are not
    // thrown away without asking.
    if (current == SetupWizardModel::listSpec(m_step).recommended) {
        resetToRecommended();
        return;
    }
    auto *question = new QuestionDialog(
        QStringLiteral("Use the recommended list?"),
        QStringLiteral("This replaces the entries you have typed here with the recommended list."),
        QStringLiteral("Replace"), QuestionDialog::Tone::Warning, this);
    question->setObjectName(QStringLiteral("replaceWithRecommendedDialog"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, &SetupListStep::resetToRecommended);
    // open() returns at once, so the replacement hangs on the accepted signal instead of following
    // this call. Cancelling changes nothing, and the dialog deletes itself when it closes.
    question->open();
}

void SetupListStep::resetToRecommended()
{
    setValues(SetupWizardModel::listSpec(m_step).recommended);
}

void SetupListStep::setValues(const QStringList &values)
{
    for (const Row &row : std::as_const(m_rows)) {
        m_fields->removeWidget(row.row);
        // deleteLater() waits for the event loop, so without hiding them the old rows could still
        // be seen beside the new ones.
        row.row->hide();
        row.row->deleteLater();
    }
    // Emptied before the new rows are added, so that numbering starts again at 1 and values()
    // doesn't return the old entries.
    m_rows.clear();
    for (const QString &value : values)
        appendField(value);
    // An empty list still gets one blank row.
    if (m_rows.isEmpty())
        appendField(QString());
}

} // namespace qf
