/*
 * Reads and writes donor rows, searches for likely duplicates, and finds or creates the one
 * internal donor for special donations. Plain reads, inserts and deletes go through the generic
 * table helper; the rest run a lambda on the database context. Both special-donor methods share
 * one lookup, which treats a second match as an error instead of picking one. The duplicate search
 * compares text in a normalized form, applied to the wanted values and the stored ones alike.
 */
#include "data/stores/donor_store.h"

#include "base/domain/reserved_donor.h"
#include "data/stores/table.h"

namespace qf {
namespace {

const QString kByName = QStringLiteral("ORDER BY first_name ASC, last_name ASC");

// Trims, collapses inner white space to single spaces and lowers the case, so "  Mary   ANN " and
// "mary ann" compare equal. Text of nothing but spaces becomes empty, which the duplicate search
// treats as not given.
QString normalizedForDuplicates(const QString &text)
{
    return text.simplified().toLower();
}

std::optional<Donor> findSpecialDonor(DbContext &c)
{
    // The same rule as every page (trimmed, any letter case). LIKE narrows
    // cheaply; the domain rule decides.
    QList<Donor> rows =
        c.selectRows<Donor>(QStringLiteral("WHERE first_name LIKE ? AND last_name LIKE ?"),
                            {QStringLiteral("%Special Donation%"), QStringLiteral("%Collective Offering%")});
    // LIKE with % on both sides also lets through names with extra text around the phrase. They
    // have to go before the count below, or such a donor could raise the error for more than one.
    rows.removeIf(
        [](const Donor &donor) { return !special_donor::isSpecialDonor(donor.firstName, donor.lastName); });
    // With two matches there is no telling which one the donations belong to, so the lookup fails
    // and the caller gets no donor.
    if (rows.size() > 1)
        throw std::runtime_error(special_donor::moreThanOneMessage().toStdString());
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

QFuture<RowId> DonorStore::insertDonor(const DonorsCompanion &donor, Activity activity) const
{
    return Table<Donor>(m_db).insert(donor, std::move(activity));
}

// Uses its own lambda rather than the table helper because the activity entry depends on whether
// the row was replaced.
QFuture<bool> DonorStore::updateDonor(const Donor &donor, Activity activity) const
{
    return m_db.run<bool>([donor, activity = std::move(activity)](DbContext &c) {
        // A donor deleted meanwhile is not written, so nothing is recorded.
        DbTransaction transaction(c);
        const bool replaced = c.replace(donor);
        if (replaced && activity)
            c.insert<ActivityLog>(*activity);
        // The row and its entry are committed together, so neither is stored without the other.
        transaction.commit();
        return replaced;
    });
}

QFuture<int> DonorStore::deleteDonor(RowId id, Activity activity) const
{
    return Table<Donor>(m_db).remove(id, std::move(activity));
}

QFuture<std::optional<Donor>>
DonorStore::findDuplicateDonor(const QString &email, const QString &envelopeNumber, const QString &firstName,
                               const QString &lastName, std::optional<RowId> ignoreDonorId) const
{
    // The wanted values are normalized once, before the lambda copies them, and not again for each
    // donor.
    const QString wantedEmail = normalizedForDuplicates(email);
    const QString wantedEnvelope = normalizedForDuplicates(envelopeNumber);
    const QString wantedFirst = normalizedForDuplicates(firstName);
    const QString wantedLast = normalizedForDuplicates(lastName);
    return m_db.run<std::optional<Donor>>([=](DbContext &c) -> std::optional<Donor> {
        // Every donor is read, since the comparison happens here and not in SQL. The order by id
        // makes the result the lowest matching id when several donors match.
        const QList<Donor> donors = c.selectRows<Donor>(QStringLiteral("ORDER BY id ASC"));
        for (const Donor &donor : donors) {
            // Lets a donor being edited be checked against the others without matching itself.
            if (ignoreDonorId && donor.id == *ignoreDonorId)
                continue;
            // A name counts only when both parts are given: "Ann" with an empty last name never
            // matches by name, though her e-mail or envelope number still can.
            const bool sameName = !wantedFirst.isEmpty() && !wantedLast.isEmpty() &&
                                  normalizedForDuplicates(donor.firstName) == wantedFirst &&
                                  normalizedForDuplicates(donor.lastName) == wantedLast;
            // A missing stored e-mail becomes empty text, which cannot equal the wanted one
            // because that is known not to be empty here. The envelope number works the same way.
            const bool sameEmail = !wantedEmail.isEmpty() &&
                                   normalizedForDuplicates(donor.email.value_or(QString())) == wantedEmail;
            const bool sameEnvelope =
                !wantedEnvelope.isEmpty() &&
                normalizedForDuplicates(donor.envelopeNumber.value_or(QString())) == wantedEnvelope;
            // One match out of the three is enough, so two donors sharing just an envelope number
            // are reported.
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

// Calling this again returns the donor created the first time, as the lookup runs before the
// insert. When the lookup throws over several matches, nothing is inserted.
QFuture<Donor> DonorStore::getOrCreateSpecialDonationDonor() const
{
    return m_db.run<Donor>([](DbContext &c) {
        if (std::optional<Donor> existing = findSpecialDonor(c))
            return *existing;
        DonorsCompanion form;
        form.firstName = special_donor::firstName();
        form.lastName = special_donor::lastName();
        form.familyName = OptionalText(special_donor::familyName());
        form.envelopeNumber = OptionalText(special_donor::envelopeNumber());
        form.groupName = OptionalText(special_donor::groupName());
        form.notes = OptionalText(special_donor::notes());
        form.activeDonor = special_donor::kActiveDonor;
        form.receiveStatements = special_donor::kReceiveStatements;
        form.taxDeductible = special_donor::kTaxDeductible;
        // The names set above must satisfy isSpecialDonor(), or the next lookup would miss this
        // row and a further donor would be created.
        const RowId id = c.insert<Donor>(form);
        // Read back by id so that the caller gets the row as stored, including its new id.
        const QList<Donor> rows = c.selectRows<Donor>(QStringLiteral("WHERE id = ?"), {id});
        if (rows.isEmpty())
            throw std::runtime_error("The special donation donor could not be read back.");
        return rows.first();
    });
}

} // namespace qf
