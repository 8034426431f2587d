#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace lumo {

// An exclusive hold on one folder for the rest of the process's life, so that two programs never
// share it. The kernel drops the hold when the process ends, even by a crash, so a stale lock
// file never blocks the next start. Whoever takes it owns it and keeps it alive while it works.
class FolderLock {
public:
    enum class Outcome {
        Held,   // this process now holds the folder
        Busy,   // another process holds it
        Failed, // the folder or its lock file cannot be made (read-only, not a folder...)
    };

    struct Attempt {
        std::unique_ptr<FolderLock> lock; // set when outcome is Held
        Outcome outcome = Outcome::Failed;
        std::string error;                // why, when it is not Held
    };

    // Creates the folder when missing, then takes the lock without waiting.
    static Attempt Take(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = "instance.lock";

private:
    explicit FolderLock(int descriptor) : fd(descriptor) {}

    int fd = -1; // the open lock file; closing it releases the hold
};

} // namespace lumo
