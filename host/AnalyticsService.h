// The analytics service behind the game's analytics calls; each host supplies its own.
#pragma once

#include <string>

namespace host {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // `key` identifies the application to the service; it is a secret to be passed on, never shown.
    virtual void startSession(const std::string& key) = 0;
    virtual void endSession() = 0;
};

} // namespace host
