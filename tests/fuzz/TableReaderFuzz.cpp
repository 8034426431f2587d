// Feeds arbitrary bytes to the four balance-table readers: they answer or refuse, never crash.
#include "economy/BalanceTables.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lumo::TableError error;
    (void)lumo::ParseFloorsTable(text, &error);
    (void)lumo::ParseFloorUnlocksTable(text, &error);
    (void)lumo::ParseHostUpgradesTable(text, &error);
    (void)lumo::ParseRatingUpgradesTable(text, &error);
    return 0;
}
