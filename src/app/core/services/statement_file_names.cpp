/*
 * Builds file names for statements and receipts from donor and fund names. Both kinds start with
 * donorPart(), which fills in a missing name, sanitizes it and cuts it to the limit. sharedNames()
 * compares those same parts, so it finds the donors whose files would collide, and its result is
 * what a caller needs to decide on `numbered`.
 */
#include "core/services/statement_file_names.h"

#include "core/format/document_names.h"

namespace qf {
namespace {

// Looks for at least one ASCII letter, digit, underscore or hyphen. A fund name written wholly in
// another script has none and becomes "Fund".
bool keepsSomething(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return true;
    }
    return false;
}

// Shortens only what is over the limit. If characters 79 and 80 are both underscores, the result
// has 78. The size check keeps at least one character, so the part never becomes empty.
QString capped(QString part)
{
    if (part.size() > StatementFileNames::kNameLimit) {
        part.truncate(StatementFileNames::kNameLimit);
        // A cut inside a run of spaces would leave "…_" before the next "_".
        while (part.size() > 1 && part.endsWith(QLatin1Char('_')))
            part.chop(1);
    }
    return part;
}

QString fundPart(const QString &fund)
{
    // A fund name with no ASCII letter left would read "Donor": name it plainly.
    return keepsSomething(fund) ? capped(sanitizeDonorFileName(fund)) : QStringLiteral("Fund");
}

} // namespace

QString StatementFileNames::donorPart(const QString &donorName)
{
    return capped(
        sanitizeDonorFileName(donorName.trimmed().isEmpty() ? QStringLiteral("Unnamed_Donor") : donorName));
}

// Name and fund are capped separately, so the length stays bounded: with a four-digit year, a fund
// and no number it is at most 80 + 29 + 80 + 1 + 8 + 4 = 202 characters.
QString StatementFileNames::statementFileName(const QString &donorName, qint64 donorId, int year,
                                              bool detailed, const QString &fund, bool numbered)
{
    QString name = donorPart(donorName) + QStringLiteral("_Contribution_Statement_%1_").arg(year);
    if (!fund.isEmpty())
        name += fundPart(fund) + QLatin1Char('_');
    name += detailed ? QStringLiteral("Detailed") : QStringLiteral("Summary");
    if (numbered)
        name += QLatin1Char('_') + statementNumber(year, donorId);
    return name + QStringLiteral(".pdf");
}

QString StatementFileNames::receiptFileName(const QString &donorName, qint64 donationId)
{
    return donorPart(donorName) + QStringLiteral("_Receipt_") + receiptNumber(donationId) +
           QStringLiteral(".pdf");
}

QSet<qint64> StatementFileNames::sharedNames(const QHash<qint64, QString> &donorNames)
{
    QHash<QString, QList<qint64>> byPart;
    // Groups by the finished part and not by the raw name, so two long names that differ only
    // after the cut land together, as do two donors without a name.
    for (auto it = donorNames.cbegin(); it != donorNames.cend(); ++it)
        byPart[donorPart(it.value()).toLower()].append(it.key());
    QSet<qint64> shared;
    for (const QList<qint64> &ids : std::as_const(byPart)) {
        // All the donors of a group are returned, not just the later ones, so none of them keeps
        // the plain name.
        if (ids.size() > 1)
            shared.unite(QSet<qint64>(ids.cbegin(), ids.cend()));
    }
    return shared;
}

} // namespace qf
