#include "SkipTutorial.h"

#include "PreferenceKeys.h"
#include "platform/PreferenceStore.h"

#include <vector>

namespace lumo {

bool SkipTutorial(PreferenceStore& store) {
    using namespace PreferenceKeys;
    // A key of another type reads as 0 and so counts as unfinished, like a missing one.
    if (store.HasKey(PREF_TUTORIAL_STATE) && store.GetInt(PREF_TUTORIAL_STATE) >= kFinishedTutorialState) return true;

    std::vector<PreferenceWrite> writes{PreferenceWrite::Int(PREF_TUTORIAL_STATE, kFinishedTutorialState)};
    for (const int32_t id : kSpecialTutorIds) {
        // Only a prompt key's presence counts; one already there keeps whatever it holds.
        const std::string key = SpecialTutorKey(id);
        if (!store.HasKey(key)) writes.push_back(PreferenceWrite::Int(key, 1));
    }
    // One transaction: a kill between the writes never leaves the step finished without its prompts.
    return store.Apply(writes) && store.Flush();
}

} // namespace lumo
