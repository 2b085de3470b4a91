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
//
// Donors' names keep their letters: accented Latin letters are folded to
// their base letter ("María González" gives Maria_Gonzalez), letters of
// other scripts are kept as they are, and a name with no letter or digit
// left falls back to the donor id ("Donor_42"). Where the file system refuses
// a name with letters outside ASCII, the writers use the donor-id form.
class StatementFileNames final
{
public:
    static constexpr int kNameLimit = 80;  // characters of the name part
    static constexpr int kNameBytes = 150; // and its UTF-8 bytes: the whole name stays under 255

    // How the name part is made: from the donor's letters, or from the
    // donor id only (for a file system that refuses the letters).
    enum class Form { Letters, DonorId };

    // The donor's name as a file-name part: "Unnamed_Donor" when empty, the
    // folded letters otherwise, "Donor_{id}" when nothing is left, capped.
    static QString donorPart(const QString &donorName, qint64 donorId = 0, Form form = Form::Letters);

    // The name with Latin accents folded to their base letters, letters of
    // other scripts kept, path and shell characters and every other symbol
    // removed, runs of white space then of underscores made one underscore.
    // Empty when no letter or digit is left.
    static QString foldedName(const QString &name);

    // "{name}_Contribution_Statement_{year}[_{fund}]_{Detailed|Summary}[_{STMT-…}].pdf":
    // the fund only for a statement limited to one fund, the statement
    // number only when `numbered`.
    static QString statementFileName(const QString &donorName, qint64 donorId, int year, bool detailed,
                                     const QString &fund = {}, bool numbered = false,
                                     Form form = Form::Letters);

    // "{name}_Receipt_RCPT-000123.pdf" with the capped name part.
    static QString receiptFileName(const QString &donorName, qint64 donationId, qint64 donorId = 0,
                                   Form form = Form::Letters);

    // "Contribution_Statements_2025[_{fund}].pdf": every statement of a run in one file.
    static QString combinedFileName(int year, const QString &fund = {});

    // True when the name holds a character outside ASCII (so the donor-id
    // form is worth a try when the write fails).
    static bool hasNonAscii(const QString &fileName);

    // The donors (id → name) whose name part another donor of the list
    // shares. Compared without letter case: the Statements folder may be on
    // a file system that ignores it.
    static QSet<qint64> sharedNames(const QHash<qint64, QString> &donorNames);
};

} // namespace qf
