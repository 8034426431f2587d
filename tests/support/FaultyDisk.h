#pragma once
#include <filesystem>

struct sqlite3;
struct sqlite3_vfs;

namespace lumo::test {

// A SQLite file layer for tests that wraps the real one and, while told to, behaves like a full
// disk (every write and sync fails with SQLITE_FULL). It also counts the layer's sleeps: a busy
// handler waits through them, so a count of 0 shows that a write never waited on a lock.
// While one exists it is the default layer, so every store opened then goes through it.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFull(bool full);
    bool full() const;
    int sleeps() const;
    bool installed() const { return vfs != nullptr; }

private:
    sqlite3_vfs* vfs = nullptr; // ours, registered as the default; null when it could not be
};

// Another program's connection on a store file, holding its write lock while it lives.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    sqlite3* db = nullptr;
};

} // namespace lumo::test
