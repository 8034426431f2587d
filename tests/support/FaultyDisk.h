#pragma once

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

} // namespace lumo::test
