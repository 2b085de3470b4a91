#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

namespace qf {

class LiveQueryBase;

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
    // True while an awaited query has neither delivered nor failed.
    bool isWaiting() const;
    // Called once, when the wait ends (at once if nothing is awaited).
    void whenDone(std::function<void()> callback);

private:
    void check();

    QList<LiveQueryBase *> m_pending;
    std::function<void()> m_done;
    bool m_finished = false;
};

} // namespace qf
