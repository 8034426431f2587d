#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

class Simulator;
struct SimResult;

// Watches a long simulated play for what would hurt a player after months: figures that stop
// being finite or leave their range, memory that creeps up, a preference store that keeps growing.
// It samples the resident size at each day's end and the store's files at each session's save.
// Made by `lumo-dev sim --soak`, connected to the simulator it watches.
class SoakCheck {
public:
    explicit SoakCheck(Simulator& sim);

    // One line per check that failed; empty when the run held up.
    std::vector<std::string> Failures(const SimResult& result) const;
    void Report(const SimResult& result, double wallSeconds, std::ostream& out) const;

    // The store holds one save text, its backup and a few small keys: a save text of the shipped
    // tower is a few kB, so 1 MiB is far above what a healthy store needs and far below what one
    // that keeps every save would reach in a year (a thousand sessions).
    static constexpr int64_t kStoreBound = 1 << 20;
    // The last month's peak resident size may exceed the first month's by this much. A healthy year
    // moves it by under 0.5 MiB (the result's hourly and per-renovation lists grow by a few hundred
    // kB, and the allocator settles in the first days); a save text (about 3 kB) kept at every one
    // of the thousand sessions between the two months would add about 3 MiB and fail it.
    static constexpr int64_t kMemoryMargin = 2 << 20;

    std::vector<int64_t> dailyResident; // bytes, one per day
    int64_t largestStore = 0;           // bytes, the store's files together, largest seen

private:
    static int64_t ResidentBytes();
    static int64_t PeakResidentBytes();
    static int64_t StoreBytes(const std::filesystem::path& store);
    // The peak of the first and of the last window of days (a month, or a third of a short run).
    std::pair<int64_t, int64_t> FirstAndLastPeak() const;
};

} // namespace lumo
