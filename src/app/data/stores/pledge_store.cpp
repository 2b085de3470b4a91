/*
 * Joins a year's pledges with the gifts that count toward them, and saves or deletes single
 * pledges. One query serves the one-time reads and the live one; it yields pledged and given
 * cents, from which the remaining amount, the fraction and the status are computed without going
 * back to the database. A save normalizes and checks the pledge in the same job that writes it,
 * and throws a text for the user when a check fails.
 */
#include "data/stores/pledge_store.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "data/stores/table.h"

#include <algorithm>
#include <stdexcept>

namespace qf {
namespace {

// The gifts are summed per donor and fund once, over the year's donations of
// the donors who pledged, then matched to each pledge by the fund's key.
QList<PledgeProgress> readProgress(DbContext &c, int year, std::optional<RowId> donorId)
{
    // `?4` may stand in the text only when a fourth value is bound, so the filter and the argument
    // below depend on the same condition. The filter goes in twice: once to limit which donations
    // are summed, once to limit the pledges listed.
    const QString donorFilter = donorId ? QStringLiteral(" AND donor_id = ?4") : QString();
    // The range is half open: for 2024 it runs from the local start of 2024 up to, but not
    // including, the start of 2025, so a gift on the boundary counts in one year.
    QVariantList arguments{localYearStart(year), localYearStart(year + 1), year};
    if (donorId)
        arguments << *donorId;
    // The left join keeps a pledge without gifts, whose cents and count then become 0, while the
    // inner join drops a pledge whose donor row is gone. Both sides of the fund match pass through
    // fund_key, so differently written forms of one fund meet. Each gift is turned into cents
    // before the sum, which keeps fractions from adding up across gifts.
    SqlStatement statement = c.prepare(
        QStringLiteral(
            "WITH given AS (SELECT donor_id, fund_key(fund) AS fund, TOTAL(whole_cents(amount)) AS cents, "
            "COUNT(*) AS gifts FROM donations WHERE donation_date >= ?1 AND donation_date < ?2 AND donor_id "
            "IN "
            "(SELECT donor_id FROM pledges WHERE fiscal_year = ?3%1) GROUP BY 1, 2) "
            "SELECT p.id, p.donor_id, p.fund, p.fiscal_year, p.amount, p.frequency, p.notes, d.first_name, "
            "d.last_name, IFNULL(g.cents, 0), IFNULL(g.gifts, 0) FROM pledges p INNER JOIN donors d ON d.id "
            "= "
            "p.donor_id LEFT JOIN given g ON g.donor_id = p.donor_id AND g.fund = fund_key(p.fund) "
            "WHERE p.fiscal_year = ?3%2 ORDER BY d.last_name, d.first_name, d.id, fund_key(p.fund), p.id")
            .arg(donorFilter, donorId ? QStringLiteral(" AND p.donor_id = ?4") : QString()),
        arguments);
    QList<PledgeProgress> list;
    while (statement.step()) {
        PledgeProgress progress;
        Pledge &pledge = progress.pledge;
        pledge.id = statement.int64(0);
        pledge.donorId = statement.int64(1);
        pledge.fund = statement.text(2);
        pledge.fiscalYear = int(statement.int64(3));
        pledge.amount = statement.real(4);
        // A blank frequency or note is stored as NULL by writePledge and comes back here as an
        // empty string.
        pledge.frequency = statement.isNull(5) ? QString() : statement.text(5);
        pledge.notes = statement.isNull(6) ? QString() : statement.text(6);
        progress.donorName = donorDisplayName(statement.text(7), statement.text(8));
        // Converted once here so that the status and the remaining amount compare integers, not
        // doubles.
        progress.pledgedCents = toCents(pledge.amount);
        progress.givenCents = statement.int64(9);
        progress.giftCount = statement.int64(10);
        list.append(progress);
    }
    return list;
}

// Turns blank text into a null value: "  " gives null, " Weekly " gives "Weekly".
QVariant optionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Takes the pledge by value because it normalizes the fund and the amount before storing them. The
// checks all come before the write, so a refused pledge changes nothing.
RowId writePledge(DbContext &c, Pledge pledge)
{
    pledge.fund = fundName(pledge.fund);
    if (!isPositiveAmount(pledge.amount))
        throw std::runtime_error("Enter a pledge amount above zero.");
    pledge.amount = wholeCents(pledge.amount);
    if (c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM donors WHERE id = ?"), {pledge.donorId}) == 0)
        throw std::runtime_error("The donor of this pledge no longer exists.");
    // Compares with the fund name normalized above, so that step must come first. `id <> ?` leaves
    // out the pledge being edited, which would otherwise collide with itself; a new pledge has id
    // 0.
    if (c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM pledges WHERE donor_id = ? AND fiscal_year = ? AND "
                                   "fund_key(fund) = ? AND id <> ?"),
                    {pledge.donorId, pledge.fiscalYear, pledge.fund, pledge.id}) > 0)
        throw std::runtime_error(QStringLiteral("This donor already has a pledge to the %1 fund for %2.")
                                     .arg(pledge.fund, QString::number(pledge.fiscalYear))
                                     .toStdString());
    // Both statements below bind these six values first, so their column order must match this
    // list. The insert adds the creation time as a seventh value, the update adds the id for its
    // WHERE.
    const QVariantList values{pledge.donorId,
                              pledge.fund,
                              pledge.fiscalYear,
                              pledge.amount,
                              optionalText(pledge.frequency),
                              optionalText(pledge.notes)};
    if (pledge.id == 0) {
        c.execute(
            QStringLiteral("INSERT INTO pledges (donor_id, fund, fiscal_year, amount, frequency, notes, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{Clock::now().toSecsSinceEpoch()});
        // Must be read before anything else is inserted on this connection.
        return c.db().getLastInsertRowid();
    }
    // created_at is not among the columns, so an edit keeps the original time. A count of 0 means
    // the row was deleted in the meantime.
    if (c.execute(QStringLiteral("UPDATE pledges SET donor_id = ?, fund = ?, fiscal_year = ?, amount = ?, "
                                 "frequency = ?, notes = ? WHERE id = ?"),
                  values + QVariantList{pledge.id}) == 0)
        throw std::runtime_error("The pledge no longer exists.");
    return pledge.id;
}

} // namespace

QString pledgeStatusName(PledgeStatus status)
{
    switch (status) {
    case PledgeStatus::Met:
        return QStringLiteral("Met");
    case PledgeStatus::Behind:
        return QStringLiteral("Behind");
    case PledgeStatus::NoGiftsYet:
        break;
    }
    return QStringLiteral("No gifts yet");
}

qint64 PledgeProgress::remainingCents() const
{
    // With 10000 cents pledged and 12000 given the difference is -2000, and the result is 0.
    return std::max<qint64>(0, subtractCents(pledgedCents, givenCents));
}

double PledgeProgress::fraction() const
{
    // Also prevents a division by zero. Otherwise 5000 of 20000 cents gives 0.25, and 25000 of
    // 20000 is capped at 1.0.
    if (pledgedCents <= 0)
        return 1.0;
    return std::clamp(double(givenCents) / double(pledgedCents), 0.0, 1.0);
}

PledgeStatus PledgeProgress::status() const
{
    // Tested before the gift count, so a pledge of 0 cents is met even without a gift. Below that,
    // the count decides and not the sum: gifts that add up to 0 still read as behind.
    if (givenCents >= pledgedCents)
        return PledgeStatus::Met;
    return giftCount == 0 ? PledgeStatus::NoGiftsYet : PledgeStatus::Behind;
}

QFuture<QList<PledgeProgress>> PledgeStore::getPledgeProgress(int year) const
{
    return m_db.run<QList<PledgeProgress>>(
        [year](DbContext &c) { return readProgress(c, year, std::nullopt); });
}

QFuture<QList<PledgeProgress>> PledgeStore::getDonorPledgeProgress(RowId donorId, int year) const
{
    return m_db.run<QList<PledgeProgress>>(
        [year, donorId](DbContext &c) { return readProgress(c, year, donorId); });
}

LiveQuery<QList<PledgeProgress>> *PledgeStore::watchPledgeProgress(QObject *owner, int year) const
{
    // The query also reads donations and donors, so a new gift or a renamed donor has to refresh
    // the list too.
    return m_db.watch<QList<PledgeProgress>>(
        owner, {QStringLiteral("pledges"), detail::tableName<Donation>(), detail::tableName<Donor>()},
        [year](DbContext &c) { return readProgress(c, year, std::nullopt); });
}

QFuture<RowId> PledgeStore::savePledge(const Pledge &pledge, Activity activity) const
{
    return m_db.run<RowId>([pledge](DbContext &c) { return writePledge(c, pledge); }, std::move(activity));
}

QFuture<int> PledgeStore::deletePledge(RowId id, Activity activity) const
{
    // An unknown id gives 0 and is no error here, unlike an update in writePledge.
    return m_db.run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM pledges WHERE id = ?"), {id}); },
        std::move(activity));
}

} // namespace qf
