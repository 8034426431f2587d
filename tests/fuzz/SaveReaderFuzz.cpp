// Feeds arbitrary bytes to the save reader. Whatever it accepts must write back to a text that it
// accepts again and that stays the same from then on.
#include "economy/LocalSave.h"
#include "economy/RecordSet.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* kTower =
    R"({"version":"fuzz","currency":{"id":1,"name":"Rupiah"},"globalHost":{"name":"host-0"},"floors":[)"
    R"({"id":1,"order":1,"name":"A","duration":2,"host":{"name":"host-1"}},)"
    R"({"id":2,"order":2,"name":"B","duration":5,"host":{"name":"host-2"}}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lumo::RecordSet records = *lumo::RecordSet::FromJson(kTower, nullptr);
    lumo::LocalSave save;
    records.BindTo(save);
    save.CleanReset();
    for (const auto& floor : records.floors()) floor->ResetMultiplier();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!save.LoadFromJson(text).ok) return 0;
    const std::string first = save.ToJson();
    if (!save.LoadFromJson(first).ok) std::abort();
    const std::string second = save.ToJson();
    if (!save.LoadFromJson(second).ok || save.ToJson() != second) std::abort();
    return 0;
}
