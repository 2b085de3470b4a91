#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace qf {

namespace detail {

// State shared by a LiveQuery (subscriber's thread) and the database thread
// that produces its results. The mutex lets the database thread post to the
// LiveQuery only while it is alive: cancel() clears m_receiver under the lock.
struct LiveChannelBase {
    virtual ~LiveChannelBase() = default;

    bool isCancelled() const
    {
        std::lock_guard lock(m_mutex);
        return m_receiver == nullptr;
    }

    mutable std::mutex m_mutex;
    QObject *m_receiver = nullptr;
    bool m_posted = false;
    std::optional<QString> m_pendingError;
};

} // namespace detail

// Untyped part of a live query: the signals, cancel and the delivery counter.
class LiveQueryBase : public QObject
{
    Q_OBJECT
public:
    // Stops deliveries at once; results already on their way are dropped.
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // Number of results delivered so far (the first one included).
    int deliveryCount() const { return m_deliveryCount; }

Q_SIGNALS:
    // A new result was stored; read it with LiveQuery<T>::value().
    void delivered();
    // The query failed; the text is fit for the user after "…: ".
    void failed(const QString &message);

protected:
    explicit LiveQueryBase(QObject *owner);
    virtual detail::LiveChannelBase &channelBase() = 0;
    void countDelivery() { ++m_deliveryCount; }

private:
    bool m_cancelled = false;
    int m_deliveryCount = 0;
};

// A subscription to one live query of a store (data/stores). It is created by a watch
// operation as a child of the subscriber (owner), so it lives and dies with
// it; destroying it cancels it. Results arrive on the owner's thread: the
// first one straight after subscription, then one after each commit that
// touched a table the query reads (several commits may coalesce into one
// delivery when the subscriber is busy).
//
//     auto *donors = DonorStore().watchDonors(this);
//     donors->onDelivered([this](const QList<Donor> &rows) { m_model.setDonors(rows); });
//     donors->onFailed([this](const QString &error) { showError(error); });
template <typename T> class LiveQuery final : public LiveQueryBase
{
public:
    struct Channel final : detail::LiveChannelBase {
        std::optional<T> pending;
    };

    explicit LiveQuery(QObject *owner)
        : LiveQueryBase(owner)
        , m_channel(std::make_shared<Channel>())
    {
        std::lock_guard lock(m_channel->m_mutex);
        m_channel->m_receiver = this;
    }
    ~LiveQuery() override { cancel(); }

    // The latest delivered result; empty before the first delivery.
    const std::optional<T> &value() const { return m_value; }

    // A callback set after the first delivery is called at once with the
    // current result, so a nested subscription never misses it.
    void onDelivered(std::function<void(const T &)> callback)
    {
        m_onDelivered = std::move(callback);
        if (m_onDelivered && m_value && !isCancelled())
            m_onDelivered(*m_value);
    }
    void onFailed(std::function<void(const QString &)> callback) { m_onFailed = std::move(callback); }

    // Database side: hand over a new result from any thread.
    std::shared_ptr<Channel> channel() const { return m_channel; }
    static void publish(const std::shared_ptr<Channel> &channel, T result)
    {
        std::lock_guard lock(channel->m_mutex);
        if (!channel->m_receiver)
            return;
        channel->pending = std::move(result);
        channel->m_pendingError.reset(); // a newer success supersedes it
        postLocked(channel);
    }
    static void publishError(const std::shared_ptr<Channel> &channel, const QString &message)
    {
        std::lock_guard lock(channel->m_mutex);
        if (!channel->m_receiver)
            return;
        channel->m_pendingError = message;
        // A result still waiting is older than this failure; handing it over
        // afterwards would draw stale rows over the error as if fresh.
        channel->pending.reset();
        postLocked(channel);
    }

protected:
    detail::LiveChannelBase &channelBase() override { return *m_channel; }

private:
    static void postLocked(const std::shared_ptr<Channel> &channel)
    {
        if (channel->m_posted)
            return; // the queued drain will pick up the newest result
        channel->m_posted = true;
        auto *self = static_cast<LiveQuery *>(channel->m_receiver);
        QMetaObject::invokeMethod(
            self, [self] { self->drain(); }, Qt::QueuedConnection);
    }

    void drain()
    {
        std::optional<T> result;
        std::optional<QString> error;
        {
            std::lock_guard lock(m_channel->m_mutex);
            m_channel->m_posted = false;
            if (!m_channel->m_receiver)
                return;
            result = std::exchange(m_channel->pending, std::nullopt);
            error = std::exchange(m_channel->m_pendingError, std::nullopt);
        }
        // A callback may delete this query (a page rebuilding itself).
        const QPointer<LiveQueryBase> alive(this);
        if (error) {
            if (m_onFailed)
                m_onFailed(*error);
            if (!alive)
                return;
            Q_EMIT failed(*error);
            if (!alive)
                return;
        }
        if (result) {
            // The previous result goes only after the callbacks: freeing a
            // year of rows must not delay the new one reaching the page.
            [[maybe_unused]] const std::optional<T> previous = std::exchange(m_value, std::move(result));
            countDelivery();
            if (m_onDelivered)
                m_onDelivered(*m_value);
            if (!alive || isCancelled())
                return;
            Q_EMIT delivered();
        }
    }

    std::shared_ptr<Channel> m_channel;
    std::optional<T> m_value;
    std::function<void(const T &)> m_onDelivered;
    std::function<void(const QString &)> m_onFailed;
};

} // namespace qf
