#include "ui/kit/loading_state.h"

#include "data/database/live_query.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/list_card.h"
#include "ui/kit/stat_card.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace qf {

LoadingState::LoadingState(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingState"));
    setAccessibleName(text());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->setSpacing(12);
    auto *spinner = new BusyIndicator(this, 40);
    spinner->setAccessibleName(text());
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    auto *label = new QLabel(text(), this);
    label->setObjectName(QStringLiteral("loadingStateText"));
    label->setProperty("role", QStringLiteral("subtitle"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

QString LoadingState::text()
{
    return QStringLiteral("Loading…");
}

FirstDeliveryGate::FirstDeliveryGate(QObject *parent)
    : QObject(parent)
{}

void FirstDeliveryGate::watch(LiveQueryBase *query)
{
    if (m_finished || !query || query->deliveryCount() > 0)
        return;
    m_pending.append(query);
    // Both signals come after the page's own callbacks, so the page has
    // already drawn the delivered rows when the wait ends.
    connect(query, &LiveQueryBase::delivered, this, &FirstDeliveryGate::check);
    // A failed query shows its own error; the others still end the wait.
    connect(query, &LiveQueryBase::failed, this, [this, query] {
        m_pending.removeAll(query);
        check();
    });
    // A page replacing a query before it delivered; checked later, as the
    // page itself may be the one going away.
    connect(query, &QObject::destroyed, this, [this, query] {
        m_pending.removeAll(query);
        QMetaObject::invokeMethod(this, &FirstDeliveryGate::check, Qt::QueuedConnection);
    });
}

void FirstDeliveryGate::hold()
{
    if (!m_finished)
        ++m_held;
}

void FirstDeliveryGate::release()
{
    if (m_held == 0)
        return;
    --m_held;
    check();
}

bool FirstDeliveryGate::isWaiting() const
{
    // Counted live, so a page drawing from its last awaited delivery
    // already sees the wait as over.
    return !m_finished &&
           (m_held > 0 || std::any_of(m_pending.cbegin(), m_pending.cend(), [](const LiveQueryBase *query) {
                return query->deliveryCount() == 0;
            }));
}

void FirstDeliveryGate::whenDone(std::function<void()> callback)
{
    if (m_finished) {
        callback();
        return;
    }
    m_done.append(std::move(callback));
    check();
}

void FirstDeliveryGate::check()
{
    if (m_finished)
        return;
    m_pending.removeIf([](LiveQueryBase *query) { return query->deliveryCount() > 0; });
    if (!m_pending.isEmpty() || m_held > 0 || m_done.isEmpty())
        return;
    m_finished = true;
    const QList<std::function<void()>> done = std::exchange(m_done, {});
    for (const std::function<void()> &callback : done)
        callback();
}

void showLoadingUntilDone(FirstDeliveryGate *gate, const LoadingTargets &targets)
{
    QList<QPointer<StatCard>> cards(targets.cards.cbegin(), targets.cards.cend());
    QList<QPointer<ListCard>> lists(targets.lists.cbegin(), targets.lists.cend());
    QList<QPointer<QWidget>> heldBack(targets.heldBack.cbegin(), targets.heldBack.cend());
    const auto setLoading = [cards, lists, heldBack](bool loading) {
        for (const QPointer<StatCard> &card : cards)
            if (card)
                card->setLoading(loading);
        for (const QPointer<ListCard> &list : lists)
            if (list)
                list->setLoading(loading);
        for (const QPointer<QWidget> &widget : heldBack)
            if (widget)
                widget->setVisible(!loading);
    };
    setLoading(true);
    gate->whenDone([setLoading] { setLoading(false); });
}

} // namespace qf
