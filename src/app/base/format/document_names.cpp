/*
 * Builds document numbers and file names from ids, names and times. The numbers share paddedId();
 * donor and organization names go through keepFileNameChars(), and each caller supplies its own
 * fallback for an empty result. A receipt's file name embeds its receipt number, so a change to
 * the number format changes the file name too.
 */
#include "base/format/document_names.h"

namespace qf {

namespace {

QString paddedId(qint64 id)
{
    // The sign comes off before padding and goes back in front: 42 gives 000042, -42 gives
    // -000042, and 1234567 keeps its seven digits.
    const QString digits = QString::number(id < 0 ? -id : id).rightJustified(6, QLatin1Char('0'));
    return id < 0 ? QLatin1Char('-') + digits : digits;
}

bool isFileNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
           c == QLatin1Char('-') || c.isSpace();
}

// Keeps ASCII letters, digits, underscores, hyphens and white space, then
// makes each run of white space one underscore and each run of underscores
// one underscore. Path separators, dots and accented letters all go, so the
// result can never leave the folder it is written into.
QString keepFileNameChars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    bool inSpace = false;
    for (const QChar c : text) {
        // A dropped character leaves inSpace as it was, so the spaces on both sides of the "&" in
        // "A & B" count as one run and give A_B.
        if (!isFileNameChar(c))
            continue;
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        if (inSpace) {
            kept += QLatin1Char('_');
            inSpace = false;
        }
        kept += c;
    }
    // White space can still end the text after the callers' trim, when the characters behind it
    // were dropped: "Ann (" gives Ann_.
    if (inSpace)
        kept += QLatin1Char('_');

    // A second pass is needed because an underscore in the text can meet one made from white
    // space: "A _B" is A__B at this point and becomes A_B.
    QString collapsed;
    collapsed.reserve(kept.size());
    for (const QChar c : kept) {
        if (c == QLatin1Char('_') && collapsed.endsWith(QLatin1Char('_')))
            continue;
        collapsed += c;
    }
    return collapsed;
}

QString donorFileNamePart(const QString &donorName)
{
    // Blankness is tested before sanitizing: a blank name gives Unnamed_Donor, while "..." is not
    // blank, loses every character and gives Donor.
    return sanitizeDonorFileName(donorName.trimmed().isEmpty() ? QStringLiteral("Unnamed_Donor") : donorName);
}

} // namespace

QString depositNumber(qint64 depositId)
{
    return QStringLiteral("DEP-") + paddedId(depositId);
}

QString receiptNumber(qint64 donationId)
{
    return QStringLiteral("RCPT-") + paddedId(donationId);
}

QString statementNumber(int year, qint64 donorId)
{
    return QStringLiteral("STMT-%1-").arg(year) + paddedId(donorId);
}

QString sanitizeDonorFileName(const QString &name)
{
    const QString result = keepFileNameChars(name.trimmed());
    return result.isEmpty() ? QStringLiteral("Donor") : result;
}

QString statementFileName(const QString &donorName, int year, bool detailed)
{
    return donorFileNamePart(donorName) + QStringLiteral("_Contribution_Statement_%1_").arg(year) +
           (detailed ? QStringLiteral("Detailed") : QStringLiteral("Summary")) + QStringLiteral(".pdf");
}

QString receiptFileName(const QString &donorName, qint64 donationId)
{
    return donorFileNamePart(donorName) + QStringLiteral("_Receipt_") + receiptNumber(donationId) +
           QStringLiteral(".pdf");
}

QString backupSlug(const QString &organizationName)
{
    const QString result = keepFileNameChars(organizationName.trimmed());
    return result.isEmpty() ? QStringLiteral("quillmoor_finance") : result;
}

QString backupTimestamp(const QDateTime &when)
{
    // Fixed-width fields, year first: 5 March 2025, 09:07:03 local time gives 20250305_090703.
    return when.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString backupFileName(const QString &organizationName, const QString &kind, const QDateTime &when)
{
    return backupSlug(organizationName) + QLatin1Char('_') + kind + QLatin1Char('_') + backupTimestamp(when) +
           QStringLiteral(".sqlite");
}

} // namespace qf
