/*
 * Stores and finds donors. Plain lists, inserts, updates and deletes go straight to Table<Donor>,
 * while the lookups with rules of their own run as lambdas on the DbContext that the database
 * hands them. One reserved donor stands for collective gifts and is recognised purely by its first
 * and last name, so finding it and creating it must use the same two constants.
 */
#include "database/stores/donor_store.h"

#include "database/stores/table.h"

namespace qf {
namespace {

const QString kByName = QStringLiteral("ORDER BY first_name ASC, last_name ASC");
// Together with the last name this is the reserved donor's key. With either text changed, a row
// already stored would no longer be found and the next getOrCreateSpecialDonationDonor would
// insert another.
const QString kSpecialFirstName = QStringLiteral("Special Donation");
const QString kSpecialLastName = QStringLiteral("Collective Offering");

// Folds case and whitespace so that typing differences don't hide a match: "  Mary   ANN " becomes
// "mary ann".
QString normalizedForDuplicates(const QString &text)
{
    return text.simplified().toLower();
}

std::optional<Donor> findSpecialDonor(DbContext &c)
{
    const QList<Donor> rows = c.selectRows<Donor>(QStringLiteral("WHERE first_name = ? AND last_name = ?"),
                                                  {kSpecialFirstName, kSpecialLastName});
    // With two matches nothing tells which row the gifts belong to, so this fails instead of
    // picking one. No match at all is an ordinary result.
    if (rows.size() > 1)
        throw std::runtime_error("More than one special donation donor exists; keep only one "
                                 "\"Special Donation Collective Offering\" donor.");
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace

QFuture<QList<Donor>> DonorStore::getAllDonors() const
{
    return Table<Donor>(m_db).select(kByName);
}

LiveQuery<QList<Donor>> *DonorStore::watchDonors(QObject *owner) const
{
    return Table<Donor>(m_db).watch(owner, kByName);
}

QFuture<RowId> DonorStore::insertDonor(const DonorsCompanion &donor) const
{
    return Table<Donor>(m_db).insert(donor);
}

QFuture<bool> DonorStore::updateDonor(const Donor &donor) const
{
    return Table<Donor>(m_db).update(donor);
}

QFuture<int> DonorStore::deleteDonor(RowId id) const
{
    return Table<Donor>(m_db).remove(id);
}

// Returns the lowest-id donor that matches on full name, email or envelope number; one of the
// three is enough. If donor 3 shares only the envelope and donor 8 shares name and email, donor 3
// is returned. The ignored id lets a stored donor be checked without matching itself.
QFuture<std::optional<Donor>>
DonorStore::findDuplicateDonor(const QString &email, const QString &envelopeNumber, const QString &firstName,
                               const QString &lastName, std::optional<RowId> ignoreDonorId) const
{
    const QString wantedEmail = normalizedForDuplicates(email);
    const QString wantedEnvelope = normalizedForDuplicates(envelopeNumber);
    const QString wantedFirst = normalizedForDuplicates(firstName);
    const QString wantedLast = normalizedForDuplicates(lastName);
    return m_db.run<std::optional<Donor>>([=](DbContext &c) -> std::optional<Donor> {
        // Stored values need the same folding as the wanted ones, so rows are compared here and
        // not in the WHERE clause.
        const QList<Donor> donors = c.selectRows<Donor>(QStringLiteral("ORDER BY id ASC"));
        for (const Donor &donor : donors) {
            if (ignoreDonorId && donor.id == *ignoreDonorId)
                continue;
            // A blank wanted value matches nobody; otherwise two donors without an email would
            // count as duplicates. The name counts only when both parts are given.
            const bool sameName = !wantedFirst.isEmpty() && !wantedLast.isEmpty() &&
                                  normalizedForDuplicates(donor.firstName) == wantedFirst &&
                                  normalizedForDuplicates(donor.lastName) == wantedLast;
            const bool sameEmail = !wantedEmail.isEmpty() &&
                                   normalizedForDuplicates(donor.email.value_or(QString())) == wantedEmail;
            const bool sameEnvelope =
                !wantedEnvelope.isEmpty() &&
                normalizedForDuplicates(donor.envelopeNumber.value_or(QString())) == wantedEnvelope;
            if (sameName || sameEmail || sameEnvelope)
                return donor;
        }
        return std::nullopt;
    });
}

QFuture<std::optional<Donor>> DonorStore::getSpecialDonationDonor() const
{
    return m_db.run<std::optional<Donor>>([](DbContext &c) { return findSpecialDonor(c); });
}

QFuture<Donor> DonorStore::getOrCreateSpecialDonationDonor() const
{
    return m_db.run<Donor>([](DbContext &c) {
        if (std::optional<Donor> existing = findSpecialDonor(c))
            return *existing;
        DonorsCompanion form;
        form.firstName = kSpecialFirstName;
        form.lastName = kSpecialLastName;
        form.familyName = OptionalText(QStringLiteral("System"));
        form.envelopeNumber = OptionalText(QStringLiteral("SYSTEM-SPECIAL-DONATION"));
        form.groupName = OptionalText(QStringLiteral("System"));
        form.notes =
            OptionalText(QStringLiteral("Internal system donor used for collective special donations."));
        // Being inactive and without statements or tax deduction sets this row apart from real
        // donors.
        form.activeDonor = false;
        form.receiveStatements = false;
        form.taxDeductible = false;
        const RowId id = c.insert<Donor>(form);
        // The insert yields only an id, so the row is read again to return a complete Donor.
        const QList<Donor> rows = c.selectRows<Donor>(QStringLiteral("WHERE id = ?"), {id});
        if (rows.isEmpty())
            throw std::runtime_error("The special donation donor could not be read back.");
        return rows.first();
    });
}

} // namespace qf
