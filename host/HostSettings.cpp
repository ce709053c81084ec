/*
 * Resolves each setting when it is asked for: the value set in code first, then the environment
 * variable, then the built-in default.
 */
#include "host/HostSettings.h"

#include <cstdlib>

namespace host {

std::string HostSettings::s_applicationId;
std::string HostSettings::s_analyticsKey;

std::string HostSettings::read(const std::string& chosen, const char* variable, const char* fallback) {
    // Setting an empty string therefore withdraws an earlier choice.
    if (!chosen.empty()) {
        return chosen;
    }
    const char* fromEnvironment = std::getenv(variable);
    // A variable that exists but is empty counts as unset and falls through to the default.
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return fallback;
}

std::string HostSettings::applicationId() {
    return read(s_applicationId, kApplicationIdVariable, kDefaultApplicationId);
}

std::string HostSettings::analyticsKey() {
    return read(s_analyticsKey, kAnalyticsKeyVariable, kDefaultAnalyticsKey);
}

void HostSettings::setApplicationId(const std::string& id) {
    s_applicationId = id;
}

void HostSettings::setAnalyticsKey(const std::string& key) {
    s_analyticsKey = key;
}

} // namespace host
