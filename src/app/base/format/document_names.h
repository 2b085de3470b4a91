#pragma once

#include <QDateTime>
#include <QString>

namespace qf {

// Document numbers: the id in decimal, zero-padded on the left to six digits;
// a longer id is written in full.
QString depositNumber(qint64 depositId);           // "DEP-000012"
QString receiptNumber(qint64 donationId);          // "RCPT-000123"
QString statementNumber(int year, qint64 donorId); // "STMT-2025-000042"

// File-name part made from a donor's name for statements and receipts:
// trimmed; path and shell characters and everything that is not an ASCII
// letter, ASCII digit, underscore, white space or hyphen removed; runs of
// white space, then runs of underscores, become one underscore. "Donor"
// when nothing is left. The result is always a plain file-name part.
QString sanitizeDonorFileName(const QString &name);

// "{name}_Contribution_Statement_{year}_Detailed.pdf" (or "_Summary.pdf");
// an empty donor name is written "Unnamed_Donor".
QString statementFileName(const QString &donorName, int year, bool detailed);

// "{name}_Receipt_RCPT-000123.pdf"; an empty donor name is written "Unnamed_Donor".
QString receiptFileName(const QString &donorName, qint64 donationId);

// The organization part of a backup file name: the trimmed name with
// everything but ASCII letters, digits, underscores, white space and hyphens
// removed, runs of white space then of underscores made one underscore;
// "quillmoor_finance" when the name or the result is empty.
QString backupSlug(const QString &organizationName);

// "20250131_142501": local year, month, day, "_", hour (00-23), minute, second.
QString backupTimestamp(const QDateTime &when);

// "{slug}_{kind}_{timestamp}.sqlite"; kind is "backup" or "pre_restore".
QString backupFileName(const QString &organizationName, const QString &kind, const QDateTime &when);

} // namespace qf
