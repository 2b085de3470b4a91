#include "ui/pages/categories/category_dialog.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/pages/categories/category_writes.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

CategoryDialog::CategoryDialog(CategoryKind kind, std::optional<CategoryItem> item, QWidget *page)
    : QDialog(page)
    , m_kind(kind)
    , m_texts(CategoryTexts::of(kind))
    , m_item(std::move(item))
    , m_page(page)
{
    const bool editing = m_item.has_value();
    const QString title = editing ? m_texts.editTitle : m_texts.addTitle;
    setObjectName(QStringLiteral("categoryDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedWidth(kWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("categoryDialogTitle"));
    heading->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(heading);

    m_name = new QLineEdit(editing ? m_item->name : QString(), this);
    m_name->setObjectName(QStringLiteral("categoryNameField"));
    layout->addWidget(new LabeledField(QStringLiteral("Category Name"), m_name, this));

    m_description = new QPlainTextEdit(editing ? m_item->description.value_or(QString()) : QString(), this);
    m_description->setObjectName(QStringLiteral("categoryDescriptionField"));
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(QFontMetrics(m_description->font()).lineSpacing() * 3 + 24);
    layout->addWidget(new LabeledField(QStringLiteral("Description"), m_description, this));

    m_active = new QCheckBox(QStringLiteral("Active"), this);
    m_active->setObjectName(QStringLiteral("categoryActiveSwitch"));
    m_active->setChecked(editing ? m_item->active : true);
    m_active->setAccessibleDescription(m_texts.activeSubtitle);
    layout->addWidget(m_active);
    auto *subtitle = new QLabel(m_texts.activeSubtitle, this);
    subtitle->setProperty("role", QStringLiteral("caption"));
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("categoryDialogError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    m_error->hide();
    layout->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("categoryDialogCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new BusyButton(editing ? QStringLiteral("Save") : QStringLiteral("Create"), this);
    m_save->setObjectName(QStringLiteral("categoryDialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, &CategoryDialog::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    // A check's message goes as soon as the name is edited again.
    connect(m_name, &QLineEdit::textEdited, this, [this] { showError(QString()); });
    setTabOrder(m_name, m_description);
    setTabOrder(m_description, m_active);
    setTabOrder(m_active, m_cancel);
    setTabOrder(m_cancel, m_save);
    m_name->setFocus();
}

QString CategoryDialog::errorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

void CategoryDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setBusy(saving, QStringLiteral("Saving..."));
}

void CategoryDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_error->setAccessibleName(message);
}

void CategoryDialog::save()
{
    if (m_saving)
        return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showError(m_texts.missingName);
        m_name->setFocus();
        return;
    }
    showError(QString());
    CategoryItem item = m_item.value_or(CategoryItem());
    item.name = name;
    const QString description = m_description->toPlainText().trimmed();
    item.description = description.isEmpty() ? OptionalText() : OptionalText(description);
    item.active = m_active->isChecked();
    const bool editing = m_item.has_value();
    const CategoryWrites writes(m_kind);
    const Activity entry = ActivityLogService::entry(
        editing ? m_texts.editAction : m_texts.createAction,
        (editing ? m_texts.editDetails : m_texts.createDetails) + name, QStringLiteral("Categories"));
    setSaving(true);
    const QString done = editing ? m_texts.updated : m_texts.created;
    ActionStep::write(this, editing ? writes.update(item, entry) : writes.insert(item, entry),
                      ActionOutcome<void>{
                          categoryFailurePrefix(m_texts.saveFailed), [done](std::monostate) { return done; },
                          [this](std::monostate) { accept(); }, [this](const QString &) { setSaving(false); },
                          [this](const QString &text, bool failure) {
                              if (failure)
                                  showError(text);
                              else if (m_page)
                                  PageMessageBar::showMessage(m_page, text);
                          }});
}

void CategoryDialog::reject()
{
    // The save goes on whatever happens here; closing now would hide its outcome.
    if (m_saving)
        return;
    QDialog::reject();
}

} // namespace qf
