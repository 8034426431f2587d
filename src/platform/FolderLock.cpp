#include "FolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumo {

FolderLock::Attempt FolderLock::Take(const std::filesystem::path& folder) {
    Attempt attempt;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        attempt.error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return attempt;
    }
    const std::filesystem::path file = folder / kFileName;
    // Read-only is enough for flock, so a lock file left in a folder made read-only still serves.
    // Close-on-exec: a program the game starts must not keep the hold after the game ends.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        attempt.outcome = why == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
        attempt.error = why == EWOULDBLOCK ? folder.string() + " is in use by another running program"
                                           : "cannot lock " + file.string() + ": " + std::strerror(why);
        return attempt;
    }
    attempt.lock = std::unique_ptr<FolderLock>(new FolderLock(fd));
    attempt.outcome = Outcome::Held;
    return attempt;
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);
}

} // namespace lumo
