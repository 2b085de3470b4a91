#pragma once

#include "data/database/database_provider.h"

#include <QList>
#include <QString>

namespace qf {

// A donor's commitment to give `amount` to a fund in a fiscal year.
// `frequency` ("Weekly", "Monthly", …) is for the reader only.
struct Pledge {
    RowId id = 0;
    RowId donorId = 0;
    QString fund = QStringLiteral("General");
    int fiscalYear = 0;
    double amount = 0.0;
    QString frequency;
    QString notes;
    bool operator==(const Pledge &) const = default;
};

enum class PledgeStatus { Met, Behind, NoGiftsYet };

// "Met", "Behind", "No gifts yet".
QString pledgeStatusName(PledgeStatus status);

// A pledge with what the donor has given so far: their gifts to the pledge's
// fund (trimmed, "General" when blank, as the balances count them) dated in
// the pledge's local calendar year, each in whole cents.
struct PledgeProgress {
    Pledge pledge;
    QString donorName;
    qint64 pledgedCents = 0;
    qint64 givenCents = 0;
    qint64 giftCount = 0;

    // Still to give; never below zero.
    qint64 remainingCents() const;
    // Given as a share of the pledge, 0..1 (1 for a pledge of nothing).
    double fraction() const;
    PledgeStatus status() const;
};

class PledgeStore final
{
public:
    explicit PledgeStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // Every pledge of the year whose donor exists, by donor name and fund.
    QFuture<QList<PledgeProgress>> getPledgeProgress(int year) const;
    // One donor's pledges of the year (their statement's box, their profile).
    QFuture<QList<PledgeProgress>> getDonorPledgeProgress(RowId donorId, int year) const;
    // Re-delivered when pledges, donations or donors change.
    LiveQuery<QList<PledgeProgress>> *watchPledgeProgress(QObject *owner, int year) const;
    // Inserts (id 0) or replaces; refused with a message when the donor
    // already pledged to that fund for that year, or the amount is not above zero.
    QFuture<RowId> savePledge(const Pledge &pledge, Activity activity = {}) const;
    QFuture<int> deletePledge(RowId id, Activity activity = {}) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
