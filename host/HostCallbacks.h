// A screen's callbacks on the host channel, registered under one group and owner and removed when the
// object goes: a screen keeps one as a member, so its callbacks leave with it even if it never reached the
// stage, and it calls remove() when it leaves the stage to stop hearing the host sooner.
#pragma once

#include "host/HostChannel.h"

#include <string>

namespace host {

class HostCallbacks {
public:
    // `owner` is only compared, never dereferenced: usually the screen itself.
    HostCallbacks(std::string group, const void* owner, HostChannel& channel = HostChannel::shared());
    ~HostCallbacks();
    HostCallbacks(const HostCallbacks&) = delete;
    HostCallbacks& operator=(const HostCallbacks&) = delete;

    void add(const std::string& name, HostChannel::Callback callback);
    // Drops every callback added so far; add() may register again afterwards.
    void remove();
    bool isRegistered() const { return m_registered; }

private:
    HostChannel& m_channel;
    std::string m_group;
    const void* m_owner;
    bool m_registered = false;
};

} // namespace host
