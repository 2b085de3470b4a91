#pragma once

#include "data/stores/budget_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/form_dialog.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace qf {

class AppDropdown;
class BusyButton;

// The names a budget line can be for: the donation and expense categories
// (active ones, plus the line's own) and the funds.
struct BudgetChoices {
    QStringList incomeCategories;
    QStringList expenseCategories;
    QStringList funds;
};

// The frame both budget dialogs share: a heading, the form, an error line,
// Cancel and the main button, which stays off while the write runs.
class BudgetFormDialog : public FormDialog
{
    Q_OBJECT
public:
    BudgetFormDialog(const QString &objectName, const QString &title, const QString &actionText,
                     QWidget *page);

    QPushButton *saveButton() const;

protected:
    void addField(const QString &caption, QWidget *input);
    void addWidget(QWidget *widget);
    void finishLayout();
    virtual void save() = 0;
    // Runs a store write with its activity entry; closes on success, which
    // `done` words for the page.
    template <typename T>
    void runWrite(QFuture<T> work, const QString &failurePrefix,
                  std::function<QString(const StepValue<T> &)> done);

    QPointer<QWidget> m_page;

private:
    QVBoxLayout *m_form;
    QPushButton *m_cancel;
    BusyButton *m_save;
};

// "Add Budget Line" or "Edit Budget Line": type, category, fund, and the
// yearly figure spread evenly or twelve monthly figures.
class BudgetLineDialog final : public BudgetFormDialog
{
    Q_OBJECT
public:
    BudgetLineDialog(int fiscalYear, std::optional<BudgetLine> line, const BudgetChoices &choices,
                     QWidget *page);

    AppDropdown *kindField() const { return m_kind; }
    AppDropdown *categoryField() const { return m_category; }
    AppDropdown *fundField() const { return m_fund; }
    AppDropdown *entryField() const { return m_entry; }
    QLineEdit *yearlyField() const { return m_yearly; }
    QLineEdit *monthField(int month) const { return m_months[month - 1]; }

protected:
    void save() override;

private:
    void fillCategories();
    void showEntryMode();

    int m_fiscalYear;
    std::optional<BudgetLine> m_line;
    BudgetChoices m_choices;
    AppDropdown *m_kind;
    AppDropdown *m_category;
    AppDropdown *m_fund;
    AppDropdown *m_entry;
    QLineEdit *m_yearly;
    QWidget *m_yearlyBox;
    QWidget *m_monthsBox;
    std::array<QLineEdit *, 12> m_months{};
};

// "Copy from Last Year": the lines of the year before into this one, each
// raised by a percentage (0 copies them as they are).
class CopyBudgetDialog final : public BudgetFormDialog
{
    Q_OBJECT
public:
    CopyBudgetDialog(int fiscalYear, QWidget *page);
    QLineEdit *percentField() const { return m_percent; }

protected:
    void save() override;

private:
    int m_fiscalYear;
    QLineEdit *m_percent;
};

} // namespace qf
