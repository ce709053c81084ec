// The game's analytics calls: a session starts at launch and on return to the foreground, and ends when
// the game goes to the background or quits. Without a service installed the calls do nothing.
#pragma once

#include "host/AnalyticsService.h"

namespace host {

class Analytics {
public:
    // Starts a session with the analytics key from HostSettings.
    static void startSession();
    static void endSession();

    // Not owned; it must outlive its use. nullptr removes it.
    static void setService(AnalyticsService* service);
    static AnalyticsService* getService() { return s_service; }

private:
    static AnalyticsService* s_service;
};

} // namespace host
