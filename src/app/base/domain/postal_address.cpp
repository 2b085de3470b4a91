/*
 * Joins the address in two steps, first the place line and then the whole, dropping blanks in each
 * so that no stray comma or empty line remains.
 */
#include "base/domain/postal_address.h"

#include <QStringList>

namespace qf {

QString postalAddressLines(const QString &street, const QString &city, const QString &state,
                           const QString &zipCode, const QString &country)
{
    QStringList place;
    for (const QString *part : {&city, &state, &zipCode}) {
        const QString text = part->trimmed();
        if (!text.isEmpty())
            place.append(text);
    }
    QStringList lines;
    // A place without city, state and ZIP code joins to an empty text and is dropped here like a
    // blank street.
    for (const QString &line : {street.trimmed(), place.join(QStringLiteral(", ")), country.trimmed()}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace qf
