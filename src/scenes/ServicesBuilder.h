#pragma once

namespace lumo {

class AudioDevice;
class BgmManager;
class Button;
class DataManagerComponent;
class DataManager;
class PopUpManager;
class SceneObject;
class SfxManager;
class StoreReviewScript;
struct GameData;
struct PlayServices;
struct ReviewPanel;
struct SoundSwitches;

// The game state service, made first so it loads the save before anything binds to it, and the
// sound output the scene plays on.
struct DataService {
    DataManagerComponent& data;
    DataManager& manager; // the data service's state and rules, made with it
    AudioDevice& audio; // the program's, or a silent one of the scene's own
};

// What the game's services are wired to, once everything they point at exists.
struct ServicesInputs {
    SceneObject& holder;          // the services object
    const PlayServices& play;
    const DataService& dataService;
    const SoundSwitches& switches; // the settings' sound and music switches
    const ReviewPanel& review;     // the store review prompt's panel
    PopUpManager& childPopUp;      // where the review prompt opens
};

struct ServicesHandles {
    SfxManager& sfx;
    BgmManager& bgm;
    StoreReviewScript& review;
};

// Builds the play scene's services on its services object: the data service in the first step,
// and in the last the sound effects, the music, analytics and the review prompt, in the order
// their Start runs (after the tower controller's).
class ServicesBuilder {
public:
    static DataService BuildDataService(SceneObject& holder, const PlayServices& play, GameData&& game);
    static ServicesHandles Wire(const ServicesInputs& in);

private:
    static StoreReviewScript& WireReviewPrompt(const ServicesInputs& in);
};

} // namespace lumo
