/*
 * Turns loosely typed address fields into the tidy lines an envelope shows. Both builders split
 * the street first and give up when nothing is left of it, then add the place line. They differ in
 * how much of a place they demand: a donor's address needs enough of one, while the return address
 * takes whatever is there.
 */
#include "documents/letterhead/mailing_address.h"

#include "base/domain/organization_details.h"

#include <QRegularExpression>

namespace qf {
namespace {

QString trimmed(const OptionalText &text)
{
    return text ? text->trimmed() : QString();
}

// A street typed over two lines ("Apt 4" under the house) stays two lines.
QStringList streetLines(const QString &street)
{
    QStringList lines;
    for (const QString &line : street.split(QLatin1Char('\n'))) {
        const QString text = line.simplified();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

// A blank country counts as the United States, so it adds no line. Dots are removed before
// comparing, which turns "U.S.A." into "usa".
bool isUnitedStates(const QString &country)
{
    const QString c = country.trimmed().toLower().remove(QLatin1Char('.'));
    return c.isEmpty() || c == QLatin1String("united states") || c == QLatin1String("usa") ||
           c == QLatin1String("us") || c == QLatin1String("united states of america");
}

} // namespace

QString MailingAddress::placeLine(const QString &city, const QString &state, const QString &zipCode)
{
    QString line = city.trimmed();
    // The filter drops blank parts before the join, so no stray space appears: "Springfield" and
    // "62704" without a state give "Springfield, 62704".
    const QString stateZip = QStringList{state.trimmed(), zipCode.trimmed()}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(QLatin1Char(' '));
    if (!line.isEmpty() && !stateZip.isEmpty())
        line += QStringLiteral(", ");
    return line + stateZip;
}

std::optional<MailingAddress> MailingAddress::of(const Donor &donor, const QString &addressee)
{
    const QStringList street = streetLines(trimmed(donor.address));
    const QString city = trimmed(donor.city);
    const QString state = trimmed(donor.state);
    const QString zip = trimmed(donor.zipCode);
    // Passing this test also means that placeLine() has something to return, which is why its
    // result is added below without a check.
    if (street.isEmpty() || (zip.isEmpty() && (city.isEmpty() || state.isEmpty())))
        return std::nullopt;
    MailingAddress address;
    address.lines << addressee.simplified() << street << placeLine(city, state, zip);
    return address;
}

std::optional<MailingAddress> MailingAddress::returnAddress(const OrganizationDetails &details,
                                                            const QString &name)
{
    const QStringList street = streetLines(details.address);
    if (street.isEmpty())
        return std::nullopt;
    MailingAddress address;
    address.lines << name.simplified() << street;
    const QString place = placeLine(details.city, details.state, details.zipCode);
    if (!place.isEmpty())
        address.lines << place;
    if (!isUnitedStates(details.country))
        address.lines << details.country.trimmed();
    return address;
}

} // namespace qf
