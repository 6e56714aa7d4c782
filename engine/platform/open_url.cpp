/*
 * Checks a web address and hands it to a replaceable opener kept for the life of the process.
 * openUrl refuses whatever isOpenableUrl rejects; otherwise it calls the function held by
 * installed(), which starts out as the recorder that appends to the recorded() list. Both statics
 * are created on first use, and later access to them takes no lock.
 */
#include "engine/platform/open_url.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {
std::vector<std::string>& recorded() {
    static std::vector<std::string> urls;
    return urls;
}

bool recordingOpener(const std::string& url) {
    recorded().push_back(url);
    log::info("open address (recorded, not opened): ", url);
    return true;
}

UrlOpener& installed() {
    static UrlOpener opener = recordingOpener;
    return opener;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // control characters and spaces
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warn("refused to open '", url.substr(0, 200),
                  "': only http and https addresses without spaces or control characters are opened");
        return false;
    }
    const UrlOpener& opener = installed();
    return opener ? opener(std::string(url)) : recordingOpener(std::string(url));
}

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(installed());
    // The move above leaves the static opener unspecified, so it must be assigned here in either
    // case.
    installed() = opener ? std::move(opener) : UrlOpener(recordingOpener);
    return previous;
}

const std::vector<std::string>& recordedUrls() {
    return recorded();
}
void clearRecordedUrls() {
    recorded().clear();
}

}  // namespace engine
