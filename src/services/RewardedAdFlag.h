#pragma once

namespace lumo {

// The flag an ad adapter raises while a rewarded advertisement has taken the player out of the
// game, so the tower's resume does not count as coming back. The adapters implement it.
class RewardedAdFlag {
public:
    virtual ~RewardedAdFlag() = default;
    virtual bool IsAfterShowingRewardedAd() const = 0;
    virtual void ClearAfterShowingRewardedAd() = 0;
};

} // namespace lumo
