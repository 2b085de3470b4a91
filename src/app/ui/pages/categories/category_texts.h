#pragma once

#include <QString>

namespace qf {

// Which of the two category lists a view or dialog works on.
enum class CategoryKind { Donation, Expense };

// Every text that differs between the donation and the expense category
// views, so both are one view with two sets of words.
struct CategoryTexts {
    QString objectPrefix; // "donationCategory" / "expenseCategory"
    QString sectionTitle;
    QString sectionHint;
    QString addButton;
    QString searchHint;
    QString tableTitle;
    QString emptyTable;
    QString addTitle;
    QString editTitle;
    QString activeSubtitle;
    QString missingName;
    QString created;
    QString updated;
    QString saveFailed;
    QString deleteTitle;
    QString deleted;
    QString deleteFailed;
    // Activity log
    QString createAction;
    QString createDetails;
    QString editAction;
    QString editDetails;
    QString activateAction;
    QString deactivateAction;
    QString switchDetails;
    QString deleteAction;
    QString deleteDetails;

    static const CategoryTexts &of(CategoryKind kind);
};

// "Could not save category: " as an action's failure prefix ("Could not save category").
QString categoryFailurePrefix(const QString &failed);

} // namespace qf
