#pragma once

#include "ui/kit/ui_scheduler.h"

#include <QPointer>

#include <vector>

namespace qf::test {

// Time that moves only when the test says so. Installed for its lifetime.
class ManualScheduler final : public UiScheduler
{
public:
    ManualScheduler() { UiScheduler::setInstance(this); }
    ~ManualScheduler() override { UiScheduler::setInstance(nullptr); }

    void singleShot(QObject *context, int milliseconds, std::function<void()> action) override
    {
        m_pending.push_back({m_now + milliseconds, QPointer<QObject>(context), std::move(action)});
    }

    // Runs, in time order, every action that falls due; actions of destroyed contexts are dropped.
    void advance(int milliseconds)
    {
        const qint64 target = m_now + milliseconds;
        for (;;) {
            auto next = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->due <= target && (next == m_pending.end() || it->due < next->due))
                    next = it;
            }
            if (next == m_pending.end())
                break;
            Entry entry = std::move(*next);
            m_pending.erase(next);
            m_now = entry.due;
            if (entry.context)
                entry.action();
        }
        m_now = target;
    }

private:
    struct Entry {
        qint64 due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    qint64 m_now = 0;
    std::vector<Entry> m_pending;
};

} // namespace qf::test
