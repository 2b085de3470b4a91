#pragma once

#include "documents/statements/statement_pdf_service.h"

#include <QFuture>
#include <QString>

namespace qf {

// A statement sent by e-mail: written as for opening, then handed to the
// desktop's mail program addressed to the donor with the PDF attached;
// where there is no mail program, the Statements folder is shown instead.
class StatementEmail final
{
public:
    enum class Outcome { MailOpened, FolderShown };

    // Writes the statement, then asks the share service; fails with a text
    // fit for the user when the statement cannot be written.
    static QFuture<Outcome> send(const StatementRequest &request);

    // The donor's e-mail (for a household, the first member's that is set)
    // when it is a plain address; empty otherwise, so the message opens
    // without a recipient rather than with text the mail program could take
    // for more than an address.
    static QString recipient(const StatementRequest &request);
    static bool isPlainAddress(const QString &address);

    // "Contribution Statement 2025 from Grace Church"
    static QString subject(const StatementRequest &request, const QString &organization);
    static QString body(const StatementRequest &request, const QString &organization);
    // "E-mailed summary statement to Ann Lee (2025 · $120.00)"
    static QString logText(const StatementRequest &request, Outcome outcome);
};

} // namespace qf
