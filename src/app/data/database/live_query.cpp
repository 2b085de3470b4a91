/*
 * Ends a live query by clearing its receiver under the channel's lock, so no later result is
 * posted.
 */
#include "data/database/live_query.h"

namespace qf {

LiveQueryBase::LiveQueryBase(QObject *owner)
    : QObject(owner)
{}

void LiveQueryBase::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    detail::LiveChannelBase &channel = channelBase();
    std::lock_guard lock(channel.m_mutex);
    channel.m_receiver = nullptr;
}

} // namespace qf
