/*
 * Picks one of two languages: the forced language if one is set, otherwise the system locale, goes
 * through languageFromLocale(), so either may be a full locale name.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string& Device::forcedLanguage() {
    static std::string language;
    return language;
}

std::string Device::getLanguage() {
    const std::string& forced = forcedLanguage();
    return languageFromLocale(forced.empty() ? systemLocale() : forced);
}

void Device::setLanguage(const std::string& language) {
    forcedLanguage() = language;
}

std::string Device::languageFromLocale(const std::string& locale) {
    // A locale reads language[_territory][.codeset][@modifier]; only the language matters here.
    std::string language;
    for (char c : locale) {
        // isalpha() is undefined for negative char values, hence the cast to unsigned char.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The whole run of letters is compared, in lower case: "ES_mx" gives "es", while "est" and ""
    // give "en".
    return language == kSpanish ? kSpanish : kEnglish;
}

std::string Device::systemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return {};
}

} // namespace engine
