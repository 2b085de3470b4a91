#pragma once

#include "data/database/live_query.h"
#include "ui/kit/list_card.h"

#include <QPointer>

#include <utility>

namespace qf {

// A live query that fills a page's list: every delivery goes to deliver (the
// model's setter, then a render), a failure reads "{failure}: {error}" in
// place of the list. Neither runs once the list has gone.
//
//     feedList(DonationStore().watchDonationsWithDonorsForYear(this, year), m_list,
//              QStringLiteral("Could not load donations"), [this](const QList<DonationWithDonor> &rows) {
//                  m_model.setDonations(rows);
//                  render();
//              });
template <typename T, typename Deliver>
LiveQuery<T> *feedList(LiveQuery<T> *query, ListCard *list, const QString &failure, Deliver deliver)
{
    const QPointer<ListCard> target(list);
    query->onDelivered([target, deliver = std::move(deliver)](const T &rows) {
        if (target)
            deliver(rows);
    });
    query->onFailed([target, failure](const QString &message) {
        if (target)
            target->showError(QStringLiteral("%1: %2").arg(failure, message));
    });
    return query;
}

} // namespace qf
