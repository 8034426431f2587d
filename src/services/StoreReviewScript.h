#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <string>

namespace lumo {

class PreferenceStore;
class UrlOpener;

// Asks the player, once they have renovated, to rate the game in the store, and remembers the
// answer. One per game (Instance()), on the play scene; its panel's three buttons call the answers.
class StoreReviewScript : public Component {
public:
    StoreReviewScript(PreferenceStore& store, UrlOpener& opener, std::string storeLink);
    ~StoreReviewScript() override;

    static StoreReviewScript* Instance();

    void ShowPanel();
    void OnClick_Yes();
    void OnClick_No();
    void OnClick_Later();
    // The prompt points, asked by the floor controller after each purchase.
    void CheckAfterPurchase(int32_t floorOrder, int32_t levelBefore, int32_t totalPrestige);
    // Developer command: forget both answers.
    void ResetReview();

    void Start() override;

    bool isReminder = false;     // asked to be reminded later
    bool isAlreadyShown = false; // shown at least once
    Reaction<> onShowReview;     // shows the prompt's panel

private:
    void ReadFlags();

    PreferenceStore& store;
    UrlOpener& opener;
    std::string link; // the store page of this game, by its package identifier
};

} // namespace lumo
