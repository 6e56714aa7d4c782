/*
 * Turns the locale environment variables into one of the languages the enum tells apart. The
 * variables are tried in order, each value is cut down to a bare code, and the first code that is
 * not empty settles the answer.
 */
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string localeLanguageCode(std::string_view locale) {
    // LANGUAGE is a priority list "ru:en"; its first entry decides.
    locale = locale.substr(0, locale.find(':'));
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Compared after cutting and lowering, so "C.UTF-8" has become "c" and also yields no
    // language.
    if (code == "c" || code == "posix") return {};
    return code;
}

SystemLanguage languageFromCode(std::string_view code) {
    if (code.empty()) return SystemLanguage::Unknown;
    if (code == "ru") return SystemLanguage::Russian;
    if (code == "en") return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage systemLanguage(const EnvironmentReader& env) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env ? env(name) : nullptr;
        if (!value) continue;
        const std::string code = localeLanguageCode(value);
        // An unlisted language ends the search too: "de:ru" gives Other, and neither ru nor LANG
        // is consulted.
        if (!code.empty()) return languageFromCode(code);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage systemLanguage() {
    return systemLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace engine
