// Opening an address on the desktop: the user's browser through xdg-open.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/open_url.h"

namespace engine {

UrlOpener systemUrlOpener() {
    return [](const std::string& url) {
        // Double fork: the intermediate child exits at once and is reaped here, so the
        // browser launcher is never left as a zombie of the game and the game never waits.
        const pid_t child = fork();
        if (child < 0) {
            log::warn("could not start the browser for ", url);
            return false;
        }
        if (child == 0) {
            if (fork() == 0) {
                char program[] = "xdg-open";
                std::string arg = url;
                char* argv[] = {program, arg.data(), nullptr};
                execvp(program, argv);
                _exit(127);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
}

}  // namespace engine
