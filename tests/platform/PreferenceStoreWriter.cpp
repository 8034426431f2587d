// The kill test's victim: writes save after save into a store until it is killed, and tells the test on
// stdout which writes and flushes have returned. Usage: lumo_prefstore_writer <store file> <flush every>
#include "platform/KillTestSave.h"
#include "platform/PreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Straight to the pipe with no buffer: a line the test reads is a call that had already returned.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::_Exit(10);
        written += static_cast<std::size_t>(n);
    }
}

std::vector<lumo::PreferenceWrite> SaveBatch(int64_t counter) {
    using lumo::KillTestSave;
    using lumo::PreferenceWrite;
    // The first save has no previous text; deleting the backup keeps the pair consistent anyway.
    return {PreferenceWrite::String(KillTestSave::kSaveKey, KillTestSave::Text(counter)),
            counter == 0 ? PreferenceWrite::Delete(KillTestSave::kBackupKey)
                         : PreferenceWrite::String(KillTestSave::kBackupKey, KillTestSave::Text(counter - 1))};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store file> <flush every>\n", argv[0]);
        return 2;
    }
    const long flushEvery = std::strtol(argv[2], nullptr, 10);
    Report("S");
    std::string error;
    const auto store = lumo::PreferenceStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "writer: %s\n", error.c_str());
        return 3;
    }
    int64_t counter = 0;
    if (store->HasKey(lumo::KillTestSave::kSaveKey)) {
        const auto stored = lumo::KillTestSave::Counter(store->GetString(lumo::KillTestSave::kSaveKey));
        if (!stored) {
            std::fprintf(stderr, "writer: the stored save is not a whole text\n");
            return 4;
        }
        counter = *stored + 1;
    }
    for (long iteration = 1;; ++iteration, ++counter) {
        if (!store->Apply(SaveBatch(counter))) return 5;
        Report(std::to_string(counter));
        if (flushEvery > 0 && iteration % flushEvery == 0) {
            if (!store->Flush()) return 6;
            Report("F " + std::to_string(counter));
        }
    }
}
