#pragma once

#include "data/stores/pledge_store.h"
#include "ui/kit/badge.h"
#include "ui/kit/pledge_look.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qf {

struct PledgeRow : PledgeFigures {
    RowId id = 0; // the pledge's
    PledgeProgress progress;
    QString donorText;
    QString frequencyText; // a second line under the donor, may be empty
    QString fundText;
};

struct PledgesView {
    QString totalPledged, totalGiven, totalRemaining, metText; // "2 of 5"
    QStringList fundOptions;                                   // "All Funds", then the pledges' funds
    std::shared_ptr<const QList<PledgeRow>> rows = std::make_shared<QList<PledgeRow>>();
    QString recordsText;
    QString emptyTitle;
};

namespace PledgesPageModel {

inline const QString kAllFunds = QStringLiteral("All Funds");
inline const QString kAllStatuses = QStringLiteral("All Statuses");

// "All Statuses", "Met", "Behind", "No gifts yet".
QStringList statusOptions();
BadgeTone statusTone(PledgeStatus status);
// The figures cover the shown pledges; an empty or unknown filter shows all.
PledgesView build(const QList<PledgeProgress> &pledges, const QString &fund, const QString &status);

} // namespace PledgesPageModel
} // namespace qf
