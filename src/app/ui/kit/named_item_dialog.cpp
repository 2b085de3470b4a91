/*
 * Lays out a form with a name and a description on top of the shared dialog frame, in two steps.
 * The constructor adds the two fields, the subclass adds its own, and finishFrame() then places
 * the error line and buttons below and links the Tab order. Saving itself is left to the subclass,
 * which reports back through tell().
 */
#include "ui/kit/named_item_dialog.h"

#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// A free function, because the base class needs the frame before this dialog's own members exist.
FormDialog::Frame frameOf(const NamedItemDialog::Setup &setup)
{
    FormDialog::Frame frame;
    frame.name = setup.kind + QStringLiteral("Dialog");
    frame.title = setup.title;
    frame.width = setup.width;
    frame.titleSize = 20;
    frame.margins = QMargins(28, 24, 28, 24);
    frame.busyText = QStringLiteral("Saving...");
    return frame;
}

} // namespace

NamedItemDialog::NamedItemDialog(const Setup &setup, QWidget *page)
    : FormDialog(frameOf(setup), page)
    , m_kind(setup.kind)
    , m_saveText(setup.saveText)
    , m_page(page)
    , m_name(new QLineEdit(setup.name, this))
    , m_description(new QPlainTextEdit(setup.description, this))
{
    m_name->setObjectName(m_kind + QStringLiteral("NameField"));
    frameLayout()->addWidget(new LabeledField(setup.nameCaption, m_name, this));
    m_description->setObjectName(m_kind + QStringLiteral("DescriptionField"));
    // Tab moves on to the next field instead of typing a tab character.
    m_description->setTabChangesFocus(true);
    // Three text lines plus 24 pixels: a line spacing of 16 gives 72.
    m_description->setFixedHeight(QFontMetrics(m_description->font()).lineSpacing() * 3 + 24);
    frameLayout()->addWidget(new LabeledField(QStringLiteral("Description"), m_description, this));
}

void NamedItemDialog::finishFrame(const QList<QWidget *> &extraFields)
{
    addErrorLine(m_kind + QStringLiteral("DialogError"));
    QPushButton *cancel = addCancelButton(m_kind + QStringLiteral("DialogCancel"));
    m_save = addBusyButton(m_saveText, m_kind + QStringLiteral("DialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });

    // textEdited fires for the user's typing but not for setText(), so filling the name from code
    // leaves the error standing.
    connect(m_name, &QLineEdit::textEdited, this, [this] { showError(QString()); });
    QList<QWidget *> chain{m_name, m_description};
    chain << extraFields << cancel << m_save;
    // Links each neighbouring pair; without extra fields that is name, description, cancel, save.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    m_name->setFocus();
}

void NamedItemDialog::tell(const QString &text, bool failure)
{
    // m_page turns null if the page is destroyed first, and the success message is then dropped.
    if (failure)
        showError(text);
    else if (m_page)
        PageMessageBar::showMessage(m_page, text);
}

} // namespace qf
