// The language the user's system is set to, taken from the environment the way
// gettext does it: LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES and LANG.
// Only the language part counts ("ru_RU.UTF-8" and "ru" are both Russian); an unset,
// empty, "C" or "POSIX" value passes on to the next variable. No SDL, no locale calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { Unknown, English, Russian, Other };

// Reads one environment variable; returns nullptr when unset (std::getenv by default).
using EnvironmentReader = std::function<const char*(const char*)>;

SystemLanguage systemLanguage();
SystemLanguage systemLanguage(const EnvironmentReader& env);
// The language part of a locale name in lower case ("ru_RU.UTF-8" -> "ru"); empty for "C"/"POSIX".
std::string localeLanguageCode(std::string_view locale);
SystemLanguage languageFromCode(std::string_view code);

}  // namespace engine
