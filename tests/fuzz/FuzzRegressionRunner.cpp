// The fuzz targets' short run inside the ordinary test suite, for machines without libFuzzer: each
// target's entry point is linked in under its own name and fed its seed corpus, every input kept
// in regressions/<target>/, and a few hundred inputs a fixed-seed mutator makes from the seeds.
// The run is the same every time; a fault aborts the program, which fails the test.
#include "platform/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int SaveReaderFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int TableReaderFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int RichTextParserFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int ScriptParserFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int SkeletonReaderFuzzOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;
using OneInput = int (*)(const uint8_t*, size_t);

// Where a target's seeds live: a file, or every file of a folder whose name ends in `suffix`.
struct SeedSource {
    const char* path; // below the source tree
    const char* suffix;
};

struct FuzzTarget {
    const char* name; // also the folder under regressions/
    OneInput run;
    std::vector<SeedSource> seeds;
};

const std::vector<FuzzTarget>& Targets() {
    static const std::vector<FuzzTarget> targets = {
        {"SaveReaderFuzz", SaveReaderFuzzOneInput,
         {{"tests/fixtures/golden-save.json", ""}, {"tests/fixtures/saves", ".json"}}},
        {"TableReaderFuzz", TableReaderFuzzOneInput, {{"data/tables", ".json"}, {"tests/fixtures/data/tables", ".json"}}},
        {"RichTextParserFuzz", RichTextParserFuzzOneInput, {{"tests/fuzz/seeds/richtext", ".txt"}}},
        {"ScriptParserFuzz", ScriptParserFuzzOneInput, {{"tests/scenario", ".lumo"}}},
        {"SkeletonReaderFuzz", SkeletonReaderFuzzOneInput, {{"data/skeletons/guide.json", ""}}},
    };
    return targets;
}

constexpr int kMutantsPerTarget = 600;

// The input in hand, so a fault can say which one it was and leave it behind to be kept.
struct CurrentInput {
    char label[512] = {};
    const Bytes* bytes = nullptr;
    char savePath[512] = {};
};
CurrentInput current;

void OnAbort(int) {
    const char* prefix = "\nfuzz regression: the fault came from ";
    (void)!write(STDERR_FILENO, prefix, std::strlen(prefix));
    (void)!write(STDERR_FILENO, current.label, std::strlen(current.label));
    if (current.bytes && current.savePath[0]) {
        const int fd = open(current.savePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!write(fd, current.bytes->data(), current.bytes->size());
            close(fd);
            const char* kept = "; the input is saved as ";
            (void)!write(STDERR_FILENO, kept, std::strlen(kept));
            (void)!write(STDERR_FILENO, current.savePath, std::strlen(current.savePath));
        }
    }
    (void)!write(STDERR_FILENO, "\n", 1);
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

Bytes ReadFile(const fs::path& path) { return lumo::FileSystem::ReadTextFile(path).value_or(Bytes()); }

// Regular files of `folder` (sorted, so the run is the same everywhere), skipping hidden ones.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.front() == '.') continue;
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> SeedFiles(const fs::path& root, const FuzzTarget& target) {
    std::vector<fs::path> files;
    for (const SeedSource& source : target.seeds) {
        const fs::path path = root / source.path;
        if (fs::is_directory(path)) {
            for (auto& file : FilesIn(path, source.suffix)) files.push_back(std::move(file));
        } else if (fs::is_regular_file(path)) {
            files.push_back(path);
        }
    }
    return files;
}

// SplitMix64: a small generator whose sequence depends only on its seed.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(Next() % bound); }

private:
    uint64_t state;
};

// Bytes the readers treat specially, so a mutant reaches their branches more often than chance.
constexpr char kTokens[] = "<>/=#%\"'{}[]:,\\n-0123456789.eE \n\t\xFF\xC3\x80";

void MutateOnce(Bytes& bytes, Random& random) {
    const size_t at = random.Below(bytes.size() + 1);
    switch (random.Below(6)) {
    case 0: // flip one bit
        if (!bytes.empty()) bytes[at % bytes.size()] = static_cast<char>(bytes[at % bytes.size()] ^ (1 << random.Below(8)));
        break;
    case 1: // overwrite a byte with a token
        if (!bytes.empty()) bytes[at % bytes.size()] = kTokens[random.Below(sizeof(kTokens) - 1)];
        break;
    case 2: // insert a token
        bytes.insert(at, 1, kTokens[random.Below(sizeof(kTokens) - 1)]);
        break;
    case 3: // cut the text short
        bytes.resize(at);
        break;
    case 4: // delete a stretch
        bytes.erase(at, random.Below(16) + 1);
        break;
    default: { // repeat a stretch in place
        const Bytes stretch = bytes.substr(at, random.Below(64) + 1);
        bytes.insert(at, stretch);
        break;
    }
    }
}

void Feed(const FuzzTarget& target, const Bytes& bytes, const std::string& label) {
    std::snprintf(current.label, sizeof current.label, "%s: %s", target.name, label.c_str());
    current.bytes = &bytes;
    // A buffer of exactly the input's size, as libFuzzer passes it: a std::string's own buffer
    // would hide a read one past the end behind its terminating zero.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    target.run(exact.get(), bytes.size());
    current.bytes = nullptr;
}

// Runs one target over its seeds, its kept regressions and its mutants; false when it has no seeds.
bool RunTarget(const fs::path& root, const FuzzTarget& target, uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<fs::path> seedFiles = SeedFiles(root, target);
    if (seedFiles.empty()) {
        std::fprintf(stderr, "%s: no seed files found below %s\n", target.name, root.c_str());
        return false;
    }
    std::vector<Bytes> seeds;
    for (const auto& file : seedFiles) {
        seeds.push_back(ReadFile(file));
        Feed(target, seeds.back(), file.string());
    }
    const std::vector<fs::path> kept = FilesIn(root / "tests/fuzz/regressions" / target.name, "");
    for (const auto& file : kept) Feed(target, ReadFile(file), file.string());

    std::snprintf(current.savePath, sizeof current.savePath, "fuzz-crash-%s", target.name);
    Random random(seed);
    for (int i = 0; i < kMutantsPerTarget; ++i) {
        Bytes mutant = seeds[random.Below(seeds.size())];
        const size_t edits = 1 + random.Below(4);
        for (size_t e = 0; e < edits; ++e) MutateOnce(mutant, random);
        Feed(target, mutant, "mutant " + std::to_string(i));
    }
    current.savePath[0] = '\0';
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%-20s %zu seeds, %zu kept regressions, %d mutants in %lld ms\n", target.name, seeds.size(),
                kept.size(), kMutantsPerTarget, static_cast<long long>(took.count()));
    return true;
}

} // namespace

// Usage: lumo_fuzz_regressions SOURCE_DIR
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR\n", argv[0]);
        return 2;
    }
    std::signal(SIGABRT, OnAbort);
    bool ok = true;
    uint64_t seed = 0x4C554D4Full; // fixed: the same mutants on every run
    for (const FuzzTarget& target : Targets()) ok = RunTarget(argv[1], target, seed++) && ok;
    return ok ? 0 : 1;
}
