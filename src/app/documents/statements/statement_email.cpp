/*
 * Sends one statement by e-mail: send() has the PDF written, then builds recipient, subject and
 * body and hands them with the file to the platform's share service. If the service is absent or
 * does not take the message, the outcome is FolderShown. logText() describes either outcome in one
 * line.
 */
#include "documents/statements/statement_email.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "base/platform/platform_services.h"
#include "documents/letterhead/organization_profile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qf {

bool StatementEmail::isPlainAddress(const QString &address)
{
    // Letters, digits and . _ + - before the @, a dotted host name after it:
    // nothing a mailto link or a command line could read as another field.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]{0,63}@[A-Za-z0-9](?:[A-Za-z0-9-]{0,62}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,62}[A-Za-z0-9])?)+$"));
    // A host without a dot fails, because the dotted group must occur at least once.
    return address.size() <= 254 && plain.match(address).hasMatch();
}

QString StatementEmail::recipient(const StatementRequest &request)
{
    const QList<Donor> members = request.isHousehold() ? request.household : QList<Donor>{request.donor};
    for (const Donor &member : members) {
        const QString address = member.email ? member.email->trimmed() : QString();
        // The first address that is not blank decides: if it is not plain the result is empty, and
        // later household members are not tried.
        if (!address.isEmpty())
            return isPlainAddress(address) ? address : QString();
    }
    return {};
}

QString StatementEmail::subject(const StatementRequest &request, const QString &organization)
{
    return QStringLiteral("Contribution Statement %1 from %2").arg(request.year).arg(organization);
}

QString StatementEmail::body(const StatementRequest &request, const QString &organization)
{
    return QStringLiteral("Dear %1,\n\nAttached is your contribution statement for %2. Thank you for your "
                          "generous giving.\n\n%3")
        .arg(request.heading())
        .arg(request.year)
        .arg(organization);
}

QString StatementEmail::logText(const StatementRequest &request, Outcome outcome)
{
    // Adds up in whole cents and converts once, for display.
    const qint64 cents =
        sumCents(request.donations, [](const DonationWithDonor &row) { return row.donation.amount; });
    // All values go in with one arg() call, so a percent sign in a heading is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 statement for %3 (%4 · %5)")
        .arg(outcome == Outcome::MailOpened ? QStringLiteral("E-mailed") : QStringLiteral("Prepared"),
             request.detailed ? QStringLiteral("detailed") : QStringLiteral("summary"), request.heading(),
             QString::number(request.year), formatMoney(fromCents(cents)));
}

QFuture<StatementEmail::Outcome> StatementEmail::send(const StatementRequest &request)
{
    // Runs in the UI context with its own copy of the request, since send() has returned by then.
    // If the writing fails, this step is skipped and the error reaches the caller through the
    // returned future.
    return StatementPdfService::generateStatement(request).then(uiContext(), [request](const QString &path) {
        ShareService *share = PlatformServices::instance().share();
        const QString organization = OrganizationProfile::load(OrganizationProfile::Logo::Skip).name();
        if (share && share->emailFile(path, recipient(request), subject(request, organization),
                                      body(request, organization)))
            return Outcome::MailOpened;
        // Opens the folder that holds the PDF, not the PDF itself.
        if (share)
            share->openPath(QFileInfo(path).absolutePath());
        return Outcome::FolderShown;
    });
}

} // namespace qf
