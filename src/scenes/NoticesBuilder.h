#pragma once
#include <functional>

namespace lumo {

class CurrencyDisplay;
class GameEvent;
class Label;
class PopUpItem;
class PopUpManager;
class RewardedAdRequest;
class SceneObject;

// The notices of the child stack that the rewards and the renovation share: too few diamonds, an
// advertisement not finished or not ready, and the profit and the multiplier bought in the shop.
struct RewardNotices {
    // Shows `notice` on the child stack.
    std::function<void()> Show(PopUpItem& notice) const;
    // An advertisement that pays nothing says why: none was ready, or it closed before its reward.
    void ConnectAdNotices(RewardedAdRequest& request) const;

    PopUpManager& child;
    PopUpItem& diamondsShort;
    PopUpItem& adNotFinished;
    PopUpItem& adNotReady;
    PopUpItem& profitBought;
    CurrencyDisplay& boughtProfit; // the last profit bought, on its notice
    PopUpItem& multiplierBought;
    Label& boughtMultiplier;       // what the last multiplier added, and the total now
};

// Lays the shared notices out on the child stack and makes the diamonds-short event show its one.
class NoticesBuilder {
public:
    static RewardNotices Build(PopUpManager& child);
    // Whoever finds the diamonds short raises `shortage`; a listener on `holder` shows the notice.
    static void ListenForShortage(SceneObject& holder, GameEvent& shortage, const RewardNotices& notices);
};

} // namespace lumo
