#pragma once
#include "platform/scene/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The application's scenes in the order they follow each other (the logo, the loading screen, the
// game), each a named factory of its recipe. Scenes switch by name, and the loading screen loads
// "the one after me" in the background. The program owns it and hands it to the scenes that switch.
class SceneList {
public:
    using Factory = std::function<std::unique_ptr<SceneRecipe>()>;

    explicit SceneList(Engine& engine);
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;

    // Appends a scene; a name already listed is replaced in place (its position stays).
    void Add(std::string name, Factory factory);
    // The position of a scene; -1 when it is not listed.
    int IndexOf(std::string_view name) const;
    size_t size() const { return entries.size(); }
    const std::string& NameAt(size_t index) const { return entries.at(index).name; }

    // Builds the named scene in full and makes it current. False (nothing changes) when unknown.
    bool SwitchTo(std::string_view name);
    // Starts building, in the background, the scene listed after `currentName`. Null when that
    // scene is last or unknown. The load switches once the load's allowSceneActivation is set.
    std::shared_ptr<SceneLoad> LoadNextAsync(std::string_view currentName);

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::unique_ptr<SceneRecipe> Make(int index) const;

    Engine& engine;
    std::vector<Entry> entries; // in the order the scenes follow each other
};

} // namespace lumo
