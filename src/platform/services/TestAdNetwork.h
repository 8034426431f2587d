#pragma once
#include "platform/scene/Engine.h"
#include "platform/services/PrimaryAdNetwork.h"
#include "platform/services/SecondAdNetwork.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class TestAdView;
class TestPrimaryAd;

// Whether the test network has advertisements to give.
enum class TestAdFill { Fills, Fails };

// How the test network behaves; read from the "ads" settings by the program.
struct TestAdBehaviour {
    TestAdFill fill = TestAdFill::Fills;
    float loadDelaySeconds = 1.0f;  // from a load (or the end of a view) to ready
    float countdownSeconds = 5.0f;  // how long a view runs before it can be closed and pays
    bool closableEarly = false;     // the close button shows at once (tests: a view cut short)
    double rewardAmount = 1.0;      // what an earned reward reports
    std::string rewardType = "Reward";
};

// The built-in ad network of this platform, serving both kinds of SDK the game calls: loads take
// the configured delay, fill or fail by setting, and a shown advertisement is a full-screen view
// (TestAdView) over the current scene. Time is the engine's unscaled frame time (it is an
// EngineSystem), and every callback is delivered from the frame, on the main thread, never from
// inside the call that caused it. The program owns it and registers it with the Engine.
class TestAdNetwork final : public PrimaryAdNetwork, public SecondAdNetwork, public EngineSystem {
public:
    explicit TestAdNetwork(TestAdBehaviour behaviour = {});
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // The primary kind.
    void Initialize(const std::string& appId) override;
    std::shared_ptr<PrimaryAd> CreateRewardedAd(const std::string& unitId) override;
    std::shared_ptr<PrimaryAd> CreateInterstitialAd(const std::string& unitId) override;

    // The second kind: every placement is ready the load delay after initialising and again that
    // long after each view of it ends (never when the network fails).
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) override;

    // The frame: loads and the countdown advance, then the waiting callbacks are delivered.
    void AfterTimers(Scene& scene, const Time& time) override;
    void SceneChanged(Scene* scene) override;

    // What the view's close button does; ignored while the button is not shown.
    void PressClose();
    bool IsShowing() const { return view != nullptr; }
    TestAdView* currentView() const { return view; }

    TestAdBehaviour behaviour;            // may be changed between loads
    std::string primaryAppId;             // as initialised; empty before
    std::string secondGameId;
    std::vector<AdRequest> requests;      // every load request, in order (what devices were named)

private:
    friend class TestPrimaryAd;

    struct Viewing {
        std::shared_ptr<TestPrimaryAd> ad;      // a primary advertisement, or none
        std::string placement;                  // a second-network placement, when no ad
        std::function<void(ShowResult)> result; // the second network's result callback
        float secondsLeft = 0.0f;
        bool countdownDone = false;
    };

    // The test ad object's side.
    void StartLoad(TestPrimaryAd& ad, const AdRequest& request);
    void StartShow(const std::shared_ptr<TestPrimaryAd>& ad);
    void Post(std::function<void()> delivery);

    void OpenView(Viewing opened);
    void AdvanceLoads();
    void AdvanceView(float seconds);
    void EndView();
    void LetGoOfView();

    Scene* scene = nullptr;                  // the scene a view is built on
    TestAdView* view = nullptr;              // the view on screen, or none
    Viewing viewing;
    double now = 0.0;                        // unscaled seconds the network has run
    bool secondInitialized = false;
    double secondReadyFrom = 0.0;            // every placement's first ready time
    std::map<std::string, double> placementReadyAt; // after a view: when that placement is ready again
    std::vector<std::weak_ptr<TestPrimaryAd>> ads;
    std::vector<std::function<void()>> pending; // callbacks for the next delivery
};

} // namespace lumo
