/*
 * Checks the order in which the application id and the analytics key are looked up: a value set by
 * the program first, then an environment variable, then the built-in default.
 */
#include "host/HostSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using host::HostSettings;

TEST(HostSettings, AChosenValueWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    ::unsetenv(HostSettings::kApplicationIdVariable);
    ::unsetenv(HostSettings::kAnalyticsKeyVariable);
    EXPECT_EQ(HostSettings::applicationId(), HostSettings::kDefaultApplicationId);
    EXPECT_EQ(HostSettings::analyticsKey(), HostSettings::kDefaultAnalyticsKey);

    ::setenv(HostSettings::kApplicationIdVariable, "org.from.environment", 1);
    ::setenv(HostSettings::kAnalyticsKeyVariable, "env-key", 1);
    // The defaults were already returned once above, so the environment has to be read again on
    // later calls, not remembered from the first.
    EXPECT_EQ(HostSettings::applicationId(), "org.from.environment");
    EXPECT_EQ(HostSettings::analyticsKey(), "env-key");

    // Both variables are still set here, so the chosen values are seen to win over them and not
    // just over the defaults.
    HostSettings::setApplicationId("org.chosen");
    HostSettings::setAnalyticsKey("chosen-key");
    EXPECT_EQ(HostSettings::applicationId(), "org.chosen");
    EXPECT_EQ(HostSettings::analyticsKey(), "chosen-key");

    HostSettings::setApplicationId("");
    HostSettings::setAnalyticsKey("");
    ::setenv(HostSettings::kApplicationIdVariable, "", 1);
    EXPECT_EQ(HostSettings::applicationId(), HostSettings::kDefaultApplicationId);
    EXPECT_EQ(HostSettings::analyticsKey(), "env-key");
    ::unsetenv(HostSettings::kApplicationIdVariable);
    ::unsetenv(HostSettings::kAnalyticsKeyVariable);
}

} // namespace
