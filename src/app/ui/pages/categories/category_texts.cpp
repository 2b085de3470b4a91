/*
 * Holds the wording for the two kinds of category, so the view and the dialog need no branch on
 * the kind for their texts. Each set is built once, on the first call of CategoryTexts::of, and
 * handed out by reference. Both sets live until the program ends, which is why the view and the
 * dialog can keep a reference as a member. A helper shortens a failure text to the prefix that
 * ActionOutcome is given.
 */
#include "ui/pages/categories/category_texts.h"

namespace qf {

const CategoryTexts &CategoryTexts::of(CategoryKind kind)
{
    // The strings are matched to the fields by position, and since every field is a QString, two
    // swapped lines still compile. The fourth and the eighth are worded alike but are the button
    // text and the dialog title. A new field needs its text at the same place in both sets.
    static const CategoryTexts donation{
        QStringLiteral("donationCategory"),
        QStringLiteral("Donation Categories"),
        QStringLiteral("Manage categories used for donations and giving."),
        QStringLiteral("Add Donation Category"),
        QStringLiteral("Search donation categories..."),
        QStringLiteral("Donation Category List"),
        QStringLiteral("No donation categories found."),
        QStringLiteral("Add Donation Category"),
        QStringLiteral("Edit Donation Category"),
        QStringLiteral("Inactive categories will not appear in active donation selections."),
        QStringLiteral("Category name is required."),
        QStringLiteral("Donation category created successfully."),
        QStringLiteral("Donation category updated successfully."),
        QStringLiteral("Could not save category: "),
        QStringLiteral("Delete donation category?"),
        QStringLiteral("Donation category deleted."),
        QStringLiteral("Could not delete category: "),
        QStringLiteral("Create Category"),
        QStringLiteral("Created donation category: "),
        QStringLiteral("Edit Category"),
        QStringLiteral("Updated donation category: "),
        QStringLiteral("Activate Category"),
        QStringLiteral("Deactivate Category"),
        QStringLiteral("Donation Category: "),
        QStringLiteral("Delete Category"),
        QStringLiteral("Deleted donation category: "),
    };
    // Same order as the donation set. The details texts for the log end in a colon and a space
    // because the category name is appended directly to them.
    static const CategoryTexts expense{
        QStringLiteral("expenseCategory"),
        QStringLiteral("Expense Categories"),
        QStringLiteral("Manage categories used for bills, checks and outgoing payments."),
        QStringLiteral("Add Expense Category"),
        QStringLiteral("Search expense categories..."),
        QStringLiteral("Expense Category List"),
        QStringLiteral("No expense categories found."),
        QStringLiteral("Add Expense Category"),
        QStringLiteral("Edit Expense Category"),
        QStringLiteral("Inactive categories will not appear in active expense selections."),
        QStringLiteral("Expense category name is required."),
        QStringLiteral("Expense category created successfully."),
        QStringLiteral("Expense category updated successfully."),
        QStringLiteral("Could not save expense category: "),
        QStringLiteral("Delete expense category?"),
        QStringLiteral("Expense category deleted."),
        QStringLiteral("Could not delete expense category: "),
        QStringLiteral("Create Expense Category"),
        QStringLiteral("Created expense category: "),
        QStringLiteral("Edit Expense Category"),
        QStringLiteral("Updated expense category: "),
        QStringLiteral("Activate Expense Category"),
        QStringLiteral("Deactivate Expense Category"),
        QStringLiteral("Expense Category: "),
        QStringLiteral("Delete Expense Category"),
        QStringLiteral("Deleted expense category: "),
    };
    // Any kind other than Donation gets the expense texts, so a further enum value would need its
    // own case here.
    return kind == CategoryKind::Donation ? donation : expense;
}

// Cuts the last two characters only when they are a colon and a space; a text without that ending,
// or an empty one, comes back unchanged.
QString categoryFailurePrefix(const QString &failed)
{
    return failed.endsWith(QLatin1String(": ")) ? failed.chopped(2) : failed;
}

} // namespace qf
