#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace qf {

// The names of statement and receipt files. A statement mailed to the wrong
// family is a real harm, so two donors never share a file: where another
// donor of the year gives the same name, the statement number goes into the
// file name. Names built from donor names are capped so a very long name can
// never make the write fail.
class StatementFileNames final
{
public:
    static constexpr int kNameLimit = 80;

    // The donor's name as a file-name part: "Unnamed_Donor" when empty, then
    // sanitizeDonorFileName(), cut to kNameLimit characters.
    static QString donorPart(const QString &donorName);

    // "{name}_Contribution_Statement_{year}[_{fund}]_{Detailed|Summary}[_{STMT-…}].pdf":
    // the fund only for a statement limited to one fund, the statement
    // number only when `numbered`.
    static QString statementFileName(const QString &donorName, qint64 donorId, int year, bool detailed,
                                     const QString &fund = {}, bool numbered = false);

    // "{name}_Receipt_RCPT-000123.pdf" with the capped name part.
    static QString receiptFileName(const QString &donorName, qint64 donationId);

    // The donors (id → name) whose name part another donor of the list
    // shares. Compared without letter case: the Statements folder may be on
    // a file system that ignores it.
    static QSet<qint64> sharedNames(const QHash<qint64, QString> &donorNames);
};

} // namespace qf
