/*
 * Passes registrations to the channel under one stored group and owner, so a single removeGroup()
 * call undoes them all.
 */
#include "host/HostCallbacks.h"

namespace host {

HostCallbacks::HostCallbacks(std::string group, const void* owner, HostChannel& channel)
    : m_channel(channel), m_group(std::move(group)), m_owner(owner) {}

HostCallbacks::~HostCallbacks() {
    remove();
}

void HostCallbacks::add(const std::string& name, HostChannel::Callback callback) {
    m_channel.addCallback(name, m_group, m_owner, std::move(callback));
    m_registered = true;
}

void HostCallbacks::remove() {
    // After an explicit remove() the destructor finds this false and leaves the channel alone.
    if (m_registered) {
        m_channel.removeGroup(m_group, m_owner);
        m_registered = false;
    }
}

} // namespace host
