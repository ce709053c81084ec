#include "hosts/core/LocalAnalytics.h"

#include <cstdio>

void LocalAnalytics::startSession(const std::string&) {
    ++m_started;
    m_open = true;
    if (!m_printsLines) {
        return;
    }
    std::printf("analytics: session %d started (kept on this machine)\n", m_started);
}

void LocalAnalytics::endSession() {
    // The menu's quit may end a session the background already ended.
    if (!m_open) {
        return;
    }
    ++m_ended;
    m_open = false;
    if (!m_printsLines) {
        return;
    }
    std::printf("analytics: session %d ended\n", m_started);
}
