#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

namespace qf {

class ListCard;
class LiveQueryBase;
class StatCard;

// The one look of "still reading the books": the busy indicator over a muted
// "Loading…". Shown in place of a list or a figure until its data arrived,
// so an empty result is never claimed before it is known.
class LoadingState final : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingState(QWidget *parent = nullptr);

    static QString text();
};

// Tells when every live query a page needs has delivered once. A query that
// already delivered counts at once; a failed one ends the wait too, so the
// page shows its error rather than loading forever.
class FirstDeliveryGate final : public QObject
{
    Q_OBJECT
public:
    explicit FirstDeliveryGate(QObject *parent = nullptr);

    void watch(LiveQueryBase *query);
    // For a first read that is no live query (a folder listing): the wait
    // lasts until as many release() calls as hold() calls.
    void hold();
    void release();
    // True while an awaited query has neither delivered nor failed, or a hold is kept.
    bool isWaiting() const;
    // Each called once, in the order given, when the wait ends (at once if
    // nothing is awaited).
    void whenDone(std::function<void()> callback);

private:
    void check();

    QList<LiveQueryBase *> m_pending;
    int m_held = 0;
    QList<std::function<void()>> m_done;
    bool m_finished = false;
};

// What shows "Loading…" until a gate's wait ends: figure cards, lists, and
// widgets (breakdowns, charts) hidden until then.
struct LoadingTargets {
    QList<StatCard *> cards;
    QList<ListCard *> lists;
    QList<QWidget *> heldBack;
};

// Puts the targets in their loading state now and takes it away when the
// gate's wait ends; targets destroyed meanwhile are skipped.
void showLoadingUntilDone(FirstDeliveryGate *gate, const LoadingTargets &targets);

} // namespace qf
