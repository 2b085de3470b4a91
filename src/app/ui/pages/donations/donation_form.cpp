/*
 * Builds the dropdown entries of the donation dialog as plain lists, so the rules can be used
 * without a window. The three choice functions follow one pattern: list today's options, preselect
 * the first for a new gift, and for an edit find the stored value or append one extra entry for
 * it. The index set in `selected` belongs to the list returned with it.
 */
#include "ui/pages/donations/donation_form.h"

#include "base/domain/ledger_names.h"
#include "ui/kit/form_checks.h"

namespace qf::donation_form {
namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList paymentMethods()
{
    return {QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"),
            QStringLiteral("Online")};
}

std::optional<QString> amountError(const QString &text)
{
    return form_checks::amountError(text);
}

QList<FormChoice> fundChoices(const QList<Fund> &activeFunds, const Donation *editing, int &selected)
{
    QList<FormChoice> choices;
    for (const Fund &fund : activeFunds)
        choices.append({fund.name, fund.id, fund.name, false});
    selected = 0;
    if (!editing)
        return choices;
    const QString wanted = fundName(editing->fund);
    // With funds "General" and "Building", a stored "building " selects index 1. A stored "Roof"
    // matches neither, so it is appended as "Roof (Inactive)" at index 2.
    for (int i = 0; i < choices.size(); ++i)
        if (sameName(choices.at(i).text, wanted)) {
            selected = i;
            return choices;
        }
    choices.append({wanted + QStringLiteral(" (Inactive)"), -1, editing->fund, true});
    selected = int(choices.size()) - 1;
    return choices;
}

QList<FormChoice> categoryChoices(const QList<Category> &activeCategories,
                                  const QList<Category> &allCategories, const Donation *editing,
                                  int &selected)
{
    QList<FormChoice> choices;
    for (const Category &category : activeCategories)
        choices.append({category.name, category.id, category.name, false});
    selected = 0;
    if (!editing)
        return choices;
    // Matched by id and not by name, so a renamed category is still found.
    for (int i = 0; i < choices.size(); ++i)
        if (editing->categoryId && choices.at(i).id == *editing->categoryId) {
            selected = i;
            return choices;
        }
    QString label = QStringLiteral("Uncategorized");
    for (const Category &category : allCategories)
        if (editing->categoryId && category.id == *editing->categoryId)
            label = category.name + QStringLiteral(" (Inactive)");
    // A donation without a category gets id 0 here; save() goes by the stored flag and does not
    // write that 0.
    choices.append({label, editing->categoryId.value_or(0), label, true});
    selected = int(choices.size()) - 1;
    return choices;
}

QList<FormChoice> methodChoices(const Donation *editing, int &selected)
{
    QList<FormChoice> choices;
    for (const QString &method : paymentMethods())
        choices.append({method, 0, method, false});
    selected = 0;
    if (!editing)
        return choices;
    for (int i = 0; i < choices.size(); ++i)
        if (sameName(choices.at(i).text, editing->method)) {
            selected = i;
            return choices;
        }
    // Only the label is tidied by methodName(); the text keeps the stored spelling.
    choices.append({methodName(editing->method), 0, editing->method, true});
    selected = int(choices.size()) - 1;
    return choices;
}

} // namespace qf::donation_form
