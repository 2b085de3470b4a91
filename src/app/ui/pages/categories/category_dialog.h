#pragma once

#include "ui/pages/categories/categories_page_model.h"
#include "ui/pages/categories/category_texts.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class BusyButton;

// Add ("Create") or edit ("Save") one donation or expense category.
class CategoryDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 520;

    CategoryDialog(CategoryKind kind, std::optional<CategoryItem> item, QWidget *page);

    bool isSaving() const { return m_saving; }
    QString errorText() const;

    // Refused while saving: Esc and the window's close button wait for the outcome.
    void reject() override;

private:
    void save();
    void setSaving(bool saving);
    void showError(const QString &message);

    CategoryKind m_kind;
    const CategoryTexts &m_texts;
    std::optional<CategoryItem> m_item;
    QPointer<QWidget> m_page;
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    QCheckBox *m_active;
    QLabel *m_error;
    QPushButton *m_cancel;
    BusyButton *m_save;
    bool m_saving = false;
};

} // namespace qf
