// Opening a web address in the user's browser. Only http and https addresses with a
// host and no control characters or spaces are accepted; anything else is refused with
// a log line, so data from a settings file can never run a command or open a file.
//
// The opener is injectable: by default it only records and logs (tests, headless
// runs); the windowed game installs systemUrlOpener(), which runs `xdg-open <url>` as
// an argument vector (fork and execvp, no shell) and does not wait for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Returns whether the address was handed to the system.
using UrlOpener = std::function<bool(const std::string& url)>;

bool isOpenableUrl(std::string_view url);
// Validates, then hands the address to the installed opener.
bool openUrl(std::string_view url);

// Replaces the opener (an empty function restores the recording one); returns the previous one.
UrlOpener setUrlOpener(UrlOpener opener);
UrlOpener systemUrlOpener();
// Addresses the recording opener received, oldest first.
const std::vector<std::string>& recordedUrls();
void clearRecordedUrls();

}  // namespace engine
