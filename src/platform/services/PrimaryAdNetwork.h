#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class PrimaryAd;

// What the primary network tells about an advertisement: a message for failures, an amount and
// a type for an earned reward; empty otherwise.
struct AdEventArgs {
    std::string message;
    double amount = 0.0;
    std::string type;
};

// One ad request: the devices that are to receive test advertisements.
struct AdRequest {
    std::vector<std::string> testDevices; // 32 upper-case hexadecimal digits each
};

// The callbacks bound to one advertisement object; each hears the object (the sender) and the
// arguments. Delivered on the game's main thread. An empty callback is not called.
struct PrimaryAdCallbacks {
    using Callback = std::function<void(const PrimaryAd& sender, const AdEventArgs& args)>;
    Callback loaded;
    Callback failedToLoad;
    Callback failedToShow;       // rewarded format only
    Callback opening;
    Callback closed;
    Callback userEarnedReward;   // rewarded format only
    Callback leavingApplication; // full-screen format only
};

// One advertisement of the primary network (a rewarded one or a full-screen video): bound to its
// callbacks, loaded with a request, shown once loaded. Shared by the network and its adapter.
class PrimaryAd {
public:
    virtual ~PrimaryAd() = default;
    virtual void Bind(PrimaryAdCallbacks callbacks) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Lets go of the advertisement: it reports nothing more.
    virtual void Destroy() = 0;
};

// The primary ad network as the game's adapter calls it. The program owns the binding.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<PrimaryAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<PrimaryAd> CreateInterstitialAd(const std::string& unitId) = 0;
};

} // namespace lumo
