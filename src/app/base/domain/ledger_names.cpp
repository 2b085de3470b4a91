/*
 * Fund and method texts are trimmed before the blank test, so " Building " and "Building" come out
 * as one name; a category is looked up by id and its name returned untouched.
 */
#include "base/domain/ledger_names.h"

namespace qf {

QString fundName(const QString &fund)
{
    const QString trimmed = fund.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("General") : trimmed;
}

QString categoryName(const std::optional<qint64> &categoryId, const QHash<qint64, QString> &names)
{
    // A missing id and an id absent from the map both fall through to the same label.
    if (categoryId) {
        const auto found = names.constFind(*categoryId);
        if (found != names.constEnd())
            return *found;
    }
    return QStringLiteral("Uncategorized");
}

QString methodName(const QString &method)
{
    const QString trimmed = method.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Other") : trimmed;
}

} // namespace qf
