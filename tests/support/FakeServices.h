#pragma once
// The small stand-ins for the outside services that tests of several folders hand the game: a
// store-page opener that records what it was asked, a device whose battery and network a test
// sets, and one ad adapter's "back from a rewarded advertisement" flag.
#include "platform/services/DeviceStatus.h"
#include "platform/services/UrlOpener.h"
#include "services/RewardedAdFlag.h"

#include <optional>
#include <string>
#include <vector>

namespace lumo::test {

// Accepts every link and keeps them in the order they were opened.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Online by default, so advertisements are offered; no battery unless a test gives one.
class OnlineDevice final : public DeviceStatus {
public:
    std::optional<float> BatteryLevel() const override { return battery; }
    bool HasInternetRoute() const override { return online; }

    std::optional<float> battery;
    bool online = true;
};

// Counts its clears, so a test sees that the tower cleared every adapter's flag.
class FakeRewardedAdFlag final : public RewardedAdFlag {
public:
    bool IsAfterShowingRewardedAd() const override { return raised; }
    void ClearAfterShowingRewardedAd() override {
        raised = false;
        ++clears;
    }
    bool raised = false;
    int clears = 0;
};

} // namespace lumo::test
