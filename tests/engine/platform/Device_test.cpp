/*
 * Checks how the language is chosen: a locale name is reduced to one of two languages, Spanish or
 * else English, the environment supplies that name, and a language set by the host takes
 * precedence. The fixture saves and restores the process environment, which the tests overwrite.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::Device;

namespace {

TEST(Device, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The whole code before the separator is compared, without regard to case: "ES_es" is Spanish,
    // but "est_EE" is not, although it begins with the same two letters. Languages other than
    // Spanish fall back to English.
    for (const Case& c : {Case{"es_CL.UTF-8", "es"}, Case{"es", "es"}, Case{"ES_es", "es"},
                          Case{"es@euro", "es"}, Case{"es_ES.ISO-8859-1", "es"}, Case{"en_US.UTF-8", "en"},
                          Case{"fr_FR", "en"}, Case{"est_EE", "en"}, Case{"C", "en"}, Case{"C.UTF-8", "en"},
                          Case{"POSIX", "en"}, Case{"", "en"}}) {
        EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
    }
}

// Sets the three locale variables for one test and puts them back afterwards.
class DeviceLocale : public ::testing::Test {
protected:
    // Listed in the order in which they are consulted; setLocale takes its arguments in the same
    // order.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kVariables[i]);
            // Remembered apart from the text, so that TearDown can unset a variable that didn't
            // exist instead of leaving it defined.
            m_had[i] = value != nullptr;
            m_saved[i] = value ? value : "";
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (m_had[i]) {
                setenv(kVariables[i], m_saved[i].c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        Device::setLanguage("");
    }
    // A null argument removes the variable, so a test always states all three and inherits nothing
    // from the machine it runs on.
    void setLocale(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(kVariables[i], values[i], 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }

    bool m_had[3] = {};
    std::string m_saved[3];
};

TEST_F(DeviceLocale, TheFirstSetVariableDecides) {
    setLocale("es_CL.UTF-8", "en_US", "en_US");
    EXPECT_EQ(Device::getLanguage(), "es");
    setLocale(nullptr, "es_AR", "en_US");
    EXPECT_EQ(Device::getLanguage(), "es");
    setLocale("", "", "es_MX.UTF-8");
    EXPECT_EQ(Device::getLanguage(), "es");
    // LC_MESSAGES comes before LANG, so English wins here even though LANG names Spanish.
    setLocale(nullptr, "en_GB", "es_ES");
    EXPECT_EQ(Device::getLanguage(), "en");
    setLocale(nullptr, nullptr, nullptr);
    EXPECT_EQ(Device::getLanguage(), "en");
}

TEST_F(DeviceLocale, TheHostsChoiceOverridesTheLocale) {
    setLocale(nullptr, nullptr, "en_US.UTF-8");
    Device::setLanguage("es");
    EXPECT_EQ(Device::getLanguage(), "es");
    Device::setLanguage("");
    EXPECT_EQ(Device::getLanguage(), "en");
    setLocale(nullptr, nullptr, "es_CL.UTF-8");
    // The override works in both directions: here English holds against a Spanish locale.
    Device::setLanguage("en");
    EXPECT_EQ(Device::getLanguage(), "en");
}

} // namespace
