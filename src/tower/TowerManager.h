#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <vector>

namespace lumo {

class BaseManager;
class CurrencyDisplay;
class Floor;
class FloorManager;
class GlobalHostManager;
class Label;
class LocalSave;
class Multiplier;
class RewardedAdFlag;
class SceneObject;
class ScrollView;
struct TowerSkin;

// The one controller of the tower screen: start-up of the play screen, the money display, saving
// on a timer and on pause, reloading on resume, the tower-wide buy amount, milestone pop-ups on
// the floors they affect, and the tower skin. On the tower's object (Instance()).
class TowerManager : public Component {
public:
    ~TowerManager() override;
    static TowerManager* Instance();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void LoadGame();
    void SaveGame();
    void SetNextBuy();
    void SetNextBuyAmount(bool max);
    void UpdateCurrencyText();
    void ShowMultiplierPopUpOnFloors(const std::vector<Floor*>& floors, const Multiplier& multiplier);
    void CheckOwnedFloor();
    void ResetState();
    void ChangeSkin(const TowerSkin* skin);
    void StartScrollingAnimation();
    void ScrollToBottom();
    void ToggleTutorialOverlays(bool isOn);
    void HighlightFirstFloor();
    void HighlightFirstFloorBuyButton();
    int32_t nextBuy() const { return nextBuyAmount; }

    const TowerSkin* selectedSkin = nullptr;
    GlobalHostManager* globalHostManager = nullptr;
    BaseManager* baseManager = nullptr;
    std::vector<FloorManager*> floorManagers; // tower order; element 0 is the lowest floor
    SceneObject* floorsParent = nullptr;
    Label* globalNextBuyText = nullptr;
    CurrencyDisplay* currencyText = nullptr;
    ScrollView* towerScroller = nullptr;
    SceneObject* roofTopOverlay = nullptr;
    SceneObject* baseOverlay = nullptr;
    SceneObject* undergroundOverlay = nullptr;
    Reaction<> OnApplicationPauseEvent;
    Reaction<> OnApplicationResumeEvent;
    Reaction<> OnCurrencyUpdated;
    // The ad adapters' "back from a rewarded advertisement" flags, set by the scene (empty: none).
    std::vector<RewardedAdFlag*> rewardedAdFlags;

private:
    int32_t nextBuyAmount = 1;
    LocalSave* localSave = nullptr;

    // The scroll view on this controller's own object (the tower's), which resets put at the bottom.
    ScrollView* OwnScrollView() const;
    // After a reload every floor runs or waits as the loaded record says: the time away may have
    // paid a floor's running cycle already, and that floor must not run it again without a tap.
    void MatchFloorsToLoad();
    // Whether an ad adapter says the player is back from a rewarded advertisement.
    bool AfterRewardedAd() const;
    void ClearRewardedAdFlags();
};

} // namespace lumo
