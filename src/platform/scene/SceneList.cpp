/*
 * Keeps named scene factories in the order they were first added and hands the recipes they make
 * to the engine. SwitchTo loads a scene by name at once, while LoadNextAsync starts a background
 * load of the one after a given name.
 */
#include "platform/scene/SceneList.h"

#include "platform/Log.h"

namespace lumo {

SceneList::SceneList(Engine& owner) : engine(owner) {}

void SceneList::Add(std::string name, Factory factory) {
    const int existing = IndexOf(name);
    // A known name gets the new factory but keeps its position, so the order LoadNextAsync follows
    // is unchanged.
    if (existing >= 0) {
        entries[static_cast<size_t>(existing)].factory = std::move(factory);
        return;
    }
    entries.push_back({std::move(name), std::move(factory)});
}

int SceneList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneList::SwitchTo(std::string_view name) {
    // An unknown name gives -1, which Make turns into null.
    std::unique_ptr<SceneRecipe> recipe = Make(IndexOf(name));
    if (!recipe) {
        Log::Warning("SceneList: no scene named " + std::string(name));
        return false;
    }
    // A scene never needs its recipe once built (the background loader drops it too).
    engine.LoadScene(*recipe);
    return true;
}

std::shared_ptr<SceneLoad> SceneList::LoadNextAsync(std::string_view currentName) {
    const int current = IndexOf(currentName);
    // The check matters: for an unknown name, -1 + 1 would be 0 and load the first scene. After
    // the last entry Make returns null.
    std::unique_ptr<SceneRecipe> recipe = current >= 0 ? Make(current + 1) : nullptr;
    if (!recipe) {
        Log::Warning("SceneList: nothing to load after " + std::string(currentName));
        return nullptr;
    }
    return engine.LoadSceneAsync(std::move(recipe));
}

std::unique_ptr<SceneRecipe> SceneList::Make(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
    const Factory& factory = entries[static_cast<size_t>(index)].factory;
    return factory ? factory() : nullptr;
}

} // namespace lumo
