// Values the game's build sets for its host services: the store's application identifier and the analytics
// key. Each is read from the environment when set there, else it is the built-in default.
#pragma once

#include <string>

namespace host {

class HostSettings {
public:
    static constexpr const char* kApplicationIdVariable = "ORVANTA_APP_ID";
    static constexpr const char* kAnalyticsKeyVariable = "ORVANTA_ANALYTICS_KEY";
    static constexpr const char* kDefaultApplicationId = "com.kestrova.orvanta";
    // The desktop's analytics stay on the machine and need no key.
    static constexpr const char* kDefaultAnalyticsKey = "";

    // Store product identifiers are this, a point and the product's own name ("...coinstier1").
    static std::string applicationId();
    // A secret where a real service is behind it: pass it on, never print it.
    static std::string analyticsKey();

    // A value set here wins over the environment; "" goes back to it. For hosts with a configuration of
    // their own, and for tests.
    static void setApplicationId(const std::string& id);
    static void setAnalyticsKey(const std::string& key);

private:
    static std::string read(const std::string& chosen, const char* variable, const char* fallback);

    static std::string s_applicationId;
    static std::string s_analyticsKey;
};

} // namespace host
