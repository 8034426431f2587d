/*
 * Gathers memory and store sizes while a simulation runs and judges them afterwards. The
 * constructor hooks two of the simulator's reactions, which fill dailyResident and largestStore,
 * so it has to be connected before the run starts. Failures and Report then combine those figures
 * with the run's result, and both take their memory windows from FirstAndLastPeak.
 */
#include "devtools/SoakCheck.h"

#include "devtools/Simulator.h"
#include "notation/NotationExtension.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <ostream>

namespace lumo {
namespace {

constexpr size_t kMonth = 30;

// Whole-number arithmetic that cuts to one decimal instead of rounding: 1,572,864 bytes leave a
// remainder of 524,288, which gives 5 tenths and "1.5 MiB".
std::string Mib(int64_t bytes) {
    return std::to_string(bytes / (1 << 20)) + "." + std::to_string(bytes % (1 << 20) * 10 / (1 << 20)) + " MiB";
}

} // namespace

// Both handlers capture `this` and are not disconnected here, so the object must stay at its
// address for as long as the simulator can invoke them.
SoakCheck::SoakCheck(Simulator& sim) {
    sim.onDayEnded.Connect([this](int32_t) { dailyResident.push_back(ResidentBytes()); });
    sim.onSessionSaved.Connect([this](const SimSession&, const DataManager&, const std::filesystem::path& store) {
        largestStore = std::max(largestStore, StoreBytes(store));
    });
}

// Every check runs even after one has failed, so a single run shows all its troubles. The money
// test is written as a negated "less than" so that NaN fails it too.
std::vector<std::string> SoakCheck::Failures(const SimResult& result) const {
    std::vector<std::string> failures;
    if (!result.fault.empty()) failures.push_back("a figure left its range: " + result.fault);
    // Money near the double's limit is one purchase away from being clamped: out of range for a year.
    if (!(result.maxMoney < 1e300)) failures.push_back("money reached " + std::to_string(result.maxMoney));
    if (largestStore > kStoreBound) {
        failures.push_back("the preference store grew to " + std::to_string(largestStore) + " bytes (bound " +
                           std::to_string(kStoreBound) + ")");
    }
    if (dailyResident.empty()) failures.push_back("no day ended, so memory was never sampled");
    // ResidentBytes returns 0 when it cannot read, and a running process never has that size, so
    // one zero among the days is enough to tell.
    if (std::find(dailyResident.begin(), dailyResident.end(), 0) != dailyResident.end()) {
        failures.push_back("the resident size could not be read from /proc/self/statm");
    }
    const auto [first, last] = FirstAndLastPeak();
    // Growth of exactly the margin still passes. After a single day both windows are that same
    // day, so this cannot fail.
    if (last > first + kMemoryMargin) {
        failures.push_back("memory grew: the last window's peak is " + Mib(last) + ", the first's " + Mib(first) +
                           " (margin " + Mib(kMemoryMargin) + ")");
    }
    return failures;
}

void SoakCheck::Report(const SimResult& result, double wallSeconds, std::ostream& out) const {
    const auto [first, last] = FirstAndLastPeak();
    // The day-end samples can miss a spike within a day. The process's own high-water mark catches
    // it, so the larger of the two is reported as the peak.
    const int64_t sampled = dailyResident.empty() ? 0 : *std::max_element(dailyResident.begin(), dailyResident.end());
    out << "soak: " << dailyResident.size() << " days in " << static_cast<int64_t>(wallSeconds) << " s; "
        << "resident first window " << Mib(first) << ", last window " << Mib(last) << ", peak " << Mib(std::max(sampled, PeakResidentBytes()))
        << "; store at most " << largestStore << " bytes; " << result.renovations.size() << " renovations, stars "
        << NotationExtension::LUMOTowerRatingFormat(result.finalStars) << ", money "
        << NotationExtension::LUMOTowerFormat(result.finalMoney) << " (at most "
        << NotationExtension::LUMOTowerFormat(result.maxMoney) << "); " << (result.finite ? "finite" : "NOT finite") << '\n';
}

std::pair<int64_t, int64_t> SoakCheck::FirstAndLastPeak() const {
    if (dailyResident.empty()) return {0, 0};
    // A run of 365 days compares 30 days at each end, one of 60 days compares 20, and one of 2
    // days, where the third rounds to 0, compares single days. Taking peaks over a window keeps
    // one unusually low day from looking like growth.
    const size_t window = std::max<size_t>(1, std::min(kMonth, dailyResident.size() / 3));
    const auto begin = dailyResident.begin();
    const int64_t first = *std::max_element(begin, begin + static_cast<std::ptrdiff_t>(window));
    const int64_t last = *std::max_element(dailyResident.end() - static_cast<std::ptrdiff_t>(window), dailyResident.end());
    return {first, last};
}

// The first two fields of statm are the total and the resident size, both in pages, hence the page
// size factor.
int64_t SoakCheck::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

// Linux gives ru_maxrss in KiB. The mark covers the whole life of the process, including what came
// before the simulation.
int64_t SoakCheck::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// SQLite may keep recent writes in side files next to the database, so these count towards the
// size. The error_code overload makes a file that does not exist add nothing instead of throwing.
int64_t SoakCheck::StoreBytes(const std::filesystem::path& store) {
    int64_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(store.string() + suffix, ec);
        if (!ec) total += static_cast<int64_t>(size);
    }
    return total;
}

} // namespace lumo
