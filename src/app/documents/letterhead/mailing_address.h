#pragma once

#include "data/database/rows.h"

#include <QStringList>

#include <optional>

namespace qf {

struct OrganizationDetails;

// An address as the post office reads it in an envelope window: the
// addressee, the street lines, then "City, ST ZIP".
struct MailingAddress {
    QStringList lines;

    // The donor's address under `addressee`; none when it cannot carry mail:
    // the street is blank, or both the ZIP code and either the city or the
    // state are.
    static std::optional<MailingAddress> of(const Donor &donor, const QString &addressee);
    // The church's return address: its name, street and place; the country
    // only when it is not the United States. None without a street.
    static std::optional<MailingAddress> returnAddress(const OrganizationDetails &details,
                                                       const QString &name);
    // "Springfield, IL 62704"; parts left out when blank.
    static QString placeLine(const QString &city, const QString &state, const QString &zipCode);
};

} // namespace qf
