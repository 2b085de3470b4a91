#include "ui/pages/donations/donation_form.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/format/amount_parser.h"

#include <cmath>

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
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Required");
    const std::optional<double> amount = parseAmount(trimmed);
    if (!amount || !std::isfinite(*amount) || !isPositiveAmount(*amount))
        return QStringLiteral("Enter a valid amount");
    // A third decimal would be shown rounded while every sum carried it.
    const double scaled = *amount * 100.0;
    if (std::abs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::abs(scaled)))
        return QStringLiteral("Enter an amount in dollars and cents (at most two decimals)");
    return std::nullopt;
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
    for (int i = 0; i < choices.size(); ++i)
        if (editing->categoryId && choices.at(i).id == *editing->categoryId) {
            selected = i;
            return choices;
        }
    QString label = QStringLiteral("Uncategorized");
    for (const Category &category : allCategories)
        if (editing->categoryId && category.id == *editing->categoryId)
            label = category.name + QStringLiteral(" (Inactive)");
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
    choices.append({methodName(editing->method), 0, editing->method, true});
    selected = int(choices.size()) - 1;
    return choices;
}

} // namespace qf::donation_form
