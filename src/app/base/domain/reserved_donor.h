#pragma once

#include <QString>
#include <QStringView>

namespace qf {

// The special donor: the one reserved donor row that carries collective
// special donations. The database creates it with these values and finds it,
// the donors page hides it; both recognise it by isSpecialDonor() alone.
namespace special_donor {

QString firstName();      // "Special Donation"
QString lastName();       // "Collective Offering"
QString familyName();     // "System"
QString envelopeNumber(); // "SYSTEM-SPECIAL-DONATION"
QString groupName();      // "System"
QString notes();          // "Internal system donor used for collective special donations."
inline constexpr bool kActiveDonor = false;
inline constexpr bool kReceiveStatements = false;
inline constexpr bool kTaxDeductible = false;

// True when the first name, trimmed, equals "Special Donation" and the last
// name, trimmed, equals "Collective Offering", ignoring letter case. Inner
// spaces count: "Special  Donation" is an ordinary donor. Compares without
// copies: it runs over every donor on each delivery.
bool isSpecialDonor(QStringView firstName, QStringView lastName);

// The error when more than one row passes isSpecialDonor().
QString moreThanOneMessage();

} // namespace special_donor

} // namespace qf
