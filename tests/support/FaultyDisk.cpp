/*
 * Puts a thin layer between SQLite and the platform's default file layer. FaultyDisk registers it
 * as the default, Open places a small wrapper before each real file, and the file methods forward
 * to that real file, except that writes and syncs fail while `diskFull` is set. The switch, the
 * sleep counter and the real layer are globals shared by all files, so one FaultyDisk may exist at
 * a time, and it must be created before the stores that should use it.
 */
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace lumo::test {
namespace {

// Global because SQLite calls plain functions that get no FaultyDisk object; atomic so that a test
// may flip it while another thread writes.
std::atomic<bool> diskFull{false};
std::atomic<int> sleepCount{0};
sqlite3_vfs* realVfs = nullptr;

// Our file: the real one follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and Real() casts it back to
    // the FaultyFile at the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

// Frees no memory, as the real file's object lies in the block that SQLite itself allocated.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Returns before the real write, so the file keeps its old bytes.
    if (diskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
// Not affected by the full disk, as are reads and locks; shrinking a file needs no space.
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    if (diskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

// The entries are positional and must follow the struct's order. Version 3 tells SQLite that the
// shared-memory methods and Fetch/Unfetch are present.
const sqlite3_io_methods kMethods = {3,         Close,       Read,       Write,    Truncate,     Sync,
                                     FileSize,  Lock,        Unlock,     CheckReservedLock,      FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     Fetch,     Unfetch};

int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // The real file begins right behind ours: if FaultyFile takes 16 bytes, it starts at offset 16
    // of the block sized by `szOsFile`.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // The real layer gets its own pointer rather than ours, since it may read its private data
    // from it.
    const int rc = realVfs->xOpen(realVfs, name, ours->real, flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set.
    ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs->xDelete(realVfs, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return realVfs->xAccess(realVfs, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return realVfs->xRandomness(realVfs, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) {
    // Counted before the real sleep, so even a wait still in progress shows up.
    ++sleepCount;
    return realVfs->xSleep(realVfs, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return realVfs->xGetLastError(realVfs, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

} // namespace

FaultyDisk::FaultyDisk() {
    // Looked up before ours is registered; afterwards the default would be this layer, and Open
    // would call itself without end.
    realVfs = sqlite3_vfs_find(nullptr);
    if (realVfs == nullptr) return;
    // The globals outlast the object, so each new one starts with a working disk and a count of 0.
    diskFull = false;
    sleepCount = 0;
    vfs = new sqlite3_vfs{};
    // Version 2 announces xCurrentTimeInt64, the last method filled in below.
    vfs->iVersion = 2;
    // SQLite allocates this many bytes per file, so it must hold both our part and the real
    // layer's.
    vfs->szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    vfs->mxPathname = realVfs->mxPathname;
    vfs->zName = "lumo-faulty-disk";
    vfs->xOpen = Open;
    vfs->xDelete = Delete;
    vfs->xAccess = Access;
    vfs->xFullPathname = FullPathname;
    vfs->xRandomness = Randomness;
    vfs->xSleep = Sleep;
    vfs->xCurrentTime = CurrentTime;
    vfs->xGetLastError = GetLastError;
    vfs->xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(vfs, 1) != SQLITE_OK) {
        delete vfs;
        vfs = nullptr;
    }
}

FaultyDisk::~FaultyDisk() {
    if (vfs == nullptr) return;
    // Unregistered before the delete, because SQLite keeps the pointer itself in its list of
    // layers.
    sqlite3_vfs_unregister(vfs);
    // Stores opened through it must be closed by now; the real layer is the default again.
    sqlite3_vfs_register(realVfs, 1);
    delete vfs;
    diskFull = false;
}

void FaultyDisk::SetFull(bool full) { diskFull = full; }
bool FaultyDisk::full() const { return diskFull; }
int FaultyDisk::sleeps() const { return sleepCount; }

LockHolder::LockHolder(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first write.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}

LockHolder::~LockHolder() {
    // Nothing was written, so the rollback just ends the transaction and releases the lock before
    // closing.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace lumo::test
