#include "ui/pages/pledges/pledges_page_model.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/pledge_look.h"

#include <QLocale>

namespace qf::PledgesPageModel {

QStringList statusOptions()
{
    return {kAllStatuses, pledgeStatusName(PledgeStatus::Met), pledgeStatusName(PledgeStatus::Behind),
            pledgeStatusName(PledgeStatus::NoGiftsYet)};
}

BadgeTone statusTone(PledgeStatus status)
{
    return PledgeLook::statusTone(status);
}

PledgesView build(const QList<PledgeProgress> &pledges, const QString &fund, const QString &status)
{
    PledgesView view;
    view.fundOptions << kAllFunds;
    for (const PledgeProgress &pledge : pledges) {
        if (!view.fundOptions.contains(pledge.pledge.fund))
            view.fundOptions << pledge.pledge.fund;
    }
    std::sort(view.fundOptions.begin() + 1, view.fundOptions.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    const bool anyFund = fund.isEmpty() || fund == kAllFunds || fund == kAllFilter;
    const bool anyStatus = !statusOptions().mid(1).contains(status);

    auto rows = std::make_shared<QList<PledgeRow>>();
    qint64 pledged = 0, given = 0, remaining = 0;
    int met = 0;
    for (const PledgeProgress &pledge : pledges) {
        if (!anyFund && pledge.pledge.fund != fund)
            continue;
        const PledgeStatus state = pledge.status();
        if (!anyStatus && pledgeStatusName(state) != status)
            continue;
        PledgeRow row;
        row.id = pledge.pledge.id;
        row.progress = pledge;
        row.donorText = pledge.donorName;
        row.frequencyText = pledge.pledge.frequency;
        row.fundText = pledge.pledge.fund;
        static_cast<PledgeFigures &>(row) = PledgeLook::figuresOf(pledge);
        pledged = addCents(pledged, pledge.pledgedCents);
        given = addCents(given, pledge.givenCents);
        remaining = addCents(remaining, pledge.remainingCents());
        met += state == PledgeStatus::Met ? 1 : 0;
        rows->append(row);
    }
    view.rows = rows;
    view.totalPledged = formatMoney(fromCents(pledged));
    view.totalGiven = formatMoney(fromCents(given));
    view.totalRemaining = formatMoney(fromCents(remaining));
    view.metText = QStringLiteral("%1 of %2").arg(met).arg(rows->size());
    view.recordsText =
        rows->size() == 1 ? QStringLiteral("1 pledge") : QStringLiteral("%1 pledges").arg(rows->size());
    view.emptyTitle = pledges.isEmpty() ? QStringLiteral("No pledges for this year yet.")
                                        : QStringLiteral("No pledges match the filters.");
    return view;
}

} // namespace qf::PledgesPageModel
