// The platform pieces the texts and settings stand on: the system language from the
// environment and the safe opener of web addresses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/system_language.h"

namespace {

using engine::SystemLanguage;

// One environment and the language it must yield. A name missing from the map stands for an unset
// variable, while a name mapped to "" is set but empty, and the table needs both.
struct EnvCase {
    std::map<std::string, std::string> env;
    SystemLanguage expected;
};

TEST(SystemLanguage, FollowsTheGettextOrderOfVariables) {
    // LANGUAGE is a colon-separated list whose first entry decides: "ru:en" gives Russian even
    // with LANG=en_US. Empty, C and POSIX values name no language, so with LANGUAGE="" and
    // LC_ALL=C the search goes on to LANG=ru_RU.UTF-8. A real but unsupported language ends it:
    // LC_ALL=de_AT gives Other despite a Russian LC_MESSAGES.
    const EnvCase cases[] = {
        {{}, SystemLanguage::Unknown},
        {{{"LANG", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {{{"LANG", "ru"}}, SystemLanguage::Russian},
        {{{"LANG", "RU_ru"}}, SystemLanguage::Russian},
        {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::Other},
        {{{"LANG", "en_US.UTF-8"}}, SystemLanguage::English},
        {{{"LANGUAGE", "ru:en"}, {"LANG", "en_US"}}, SystemLanguage::Russian},
        {{{"LANGUAGE", "en_GB:ru"}, {"LANG", "ru_RU"}}, SystemLanguage::English},
        {{{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {{{"LC_ALL", "de_AT"}, {"LC_MESSAGES", "ru_RU"}}, SystemLanguage::Other},
        {{{"LC_MESSAGES", "ru_UA.UTF-8@euro"}, {"LANG", "en"}}, SystemLanguage::Russian},
        {{{"LANG", "POSIX"}}, SystemLanguage::Unknown},
    };
    for (const EnvCase& c : cases) {
        // Stands in for getenv, so the process's real environment can't sway the result. The
        // returned pointer leads into the map's own string, which outlives the call.
        auto reader = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(engine::systemLanguage(reader), c.expected) << described;
    }
}

TEST(OpenUrl, OnlyPlainHttpAndHttpsAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // The lambda holds a reference to the local vector, so the previous opener has to be put back
    // before this test returns.
    auto previous = engine::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {"--help https://example.com", false},
        {"", false},
    };
    for (auto [url, accepted] : cases) {
        // A fresh capture for each address keeps an earlier refusal's log line from counting for a
        // later one.
        engine::log::Capture log;
        opened.clear();
        EXPECT_EQ(engine::openUrl(url), accepted) << url;
        EXPECT_EQ(opened.size(), accepted ? 1u : 0u) << url;
        EXPECT_EQ(log.contains("refused to open"), !accepted) << url;
    }
    engine::setUrlOpener(previous);
}

TEST(OpenUrl, TheDefaultOpenerOnlyRecords) {
    // An empty function selects the default opener. The recorded list outlives single calls, so it
    // is cleared before counting.
    engine::setUrlOpener({});
    engine::clearRecordedUrls();
    EXPECT_TRUE(engine::openUrl("https://example.com/store"));
    ASSERT_EQ(engine::recordedUrls().size(), 1u);
    EXPECT_EQ(engine::recordedUrls()[0], "https://example.com/store");
}

}  // namespace
