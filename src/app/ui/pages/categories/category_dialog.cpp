/*
 * Builds the form for adding or editing one category and writes the result. Whether an item was
 * passed decides the mode: it selects the title, button text, starting values and log texts, and
 * whether save inserts or updates. The constructor adds the active checkbox below the base
 * dialog's fields; save checks the name, marks the dialog as saving and starts the write, whose
 * callbacks close the dialog or make it usable again.
 */
#include "ui/pages/categories/category_dialog.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "ui/kit/action_step.h"
#include "ui/pages/categories/category_writes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qf {

namespace {

// Runs while the base class is being initialized, before the dialog's own members exist, so it
// receives the texts and the item as arguments.
NamedItemDialog::Setup setupOf(const CategoryTexts &texts, const std::optional<CategoryItem> &item)
{
    NamedItemDialog::Setup setup;
    setup.kind = QStringLiteral("category");
    setup.title = item ? texts.editTitle : texts.addTitle;
    setup.width = CategoryDialog::kWidth;
    setup.nameCaption = QStringLiteral("Category Name");
    setup.saveText = item ? QStringLiteral("Save") : QStringLiteral("Create");
    setup.name = item ? item->name : QString();
    setup.description = item ? item->description.value_or(QString()) : QString();
    return setup;
}

} // namespace

// The base is initialized before the members, so setupOf still reads the item before it is moved
// into m_item.
CategoryDialog::CategoryDialog(CategoryKind kind, std::optional<CategoryItem> item, QWidget *page)
    : NamedItemDialog(setupOf(CategoryTexts::of(kind), item), page)
    , m_kind(kind)
    , m_texts(CategoryTexts::of(kind))
    , m_item(std::move(item))
{
    m_active = new QCheckBox(QStringLiteral("Active"), this);
    m_active->setObjectName(QStringLiteral("categoryActiveSwitch"));
    m_active->setChecked(m_item ? m_item->active : true);
    m_active->setAccessibleDescription(m_texts.activeSubtitle);
    frameLayout()->addWidget(m_active);
    auto *subtitle = new QLabel(m_texts.activeSubtitle, this);
    subtitle->setProperty("role", QStringLiteral("caption"));
    subtitle->setWordWrap(true);
    frameLayout()->addWidget(subtitle);
    finishFrame({m_active});
}

void CategoryDialog::save()
{
    // Keeps a second submit during a running write from storing the same category twice.
    if (isSaving())
        return;
    const QString name = nameEdit()->text().trimmed();
    if (name.isEmpty()) {
        showError(m_texts.missingName);
        nameEdit()->setFocus();
        return;
    }
    showError(QString());
    // Starting from the original item keeps its id and creation time, which the form does not
    // show. A new category starts from the defaults, and insert does not use its id.
    CategoryItem item = m_item.value_or(CategoryItem());
    item.name = name;
    const QString description = descriptionEdit()->toPlainText().trimmed();
    // A description of nothing but spaces is stored as absent, not as empty text.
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
                          [this](const QString &text, bool failure) { tell(text, failure); }});
}

} // namespace qf
