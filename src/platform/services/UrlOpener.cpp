#include "platform/services/UrlOpener.h"

#include "platform/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <vector>

extern char** environ;

namespace lumo {

bool DesktopUrlOpener::IsAcceptable(const std::string& url) {
    static const std::array<std::string, 3> schemes{"https://", "http://", "market://"};
    bool known = false;
    for (const std::string& s : schemes) known = known || url.rfind(s, 0) == 0;
    if (!known || url.size() > 2048) return false;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Warning("Store link refused: not a web or store link");
        return false;
    }
    std::string program = "xdg-open";
    std::string link = url;
    std::vector<char*> argv{program.data(), link.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp runs the opener itself with the link as one argument: no shell parses it.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Store link: xdg-open could not be started");
        return false;
    }
    // xdg-open hands the link on and ends quickly; reap it so it leaves no zombie.
    int status = 0;
    waitpid(child, &status, WNOHANG);
    return true;
}

} // namespace lumo
