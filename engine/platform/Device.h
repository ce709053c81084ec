// What the game asks of the device: which language to show its texts and pictures in.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    static constexpr const char* kSpanish = "es";
    static constexpr const char* kEnglish = "en";

    // "es" when the device language is Spanish, "en" for every other language.
    static std::string getLanguage();
    // The host's --lang; "" goes back to the system locale.
    static void setLanguage(const std::string& language);

    // The language of a locale name such as "es_CL.UTF-8" ("es"), "en" for anything else, "C" and "".
    static std::string languageFromLocale(const std::string& locale);
    // The locale from LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty.
    static std::string systemLocale();

private:
    static std::string& forcedLanguage();
};

} // namespace engine
