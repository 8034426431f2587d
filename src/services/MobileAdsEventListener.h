#pragma once
#include "platform/scene/Component.h"
#include "services/MobileAdsGameEvent.h"

namespace lumo {

// Answers one MobileAdsGameEvent while its object is active (registers on enable, unregisters on
// disable) by firing `response` with the sender and arguments it heard. On the play scene.
class MobileAdsEventListener : public Component {
public:
    ~MobileAdsEventListener() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnEventRaised(const PrimaryAd* sender, const AdEventArgs& args); // fires `response`

    MobileAdsGameEvent* gameEvent = nullptr; // set by the scene
    MobileAdsEvent response;

private:
    bool registered = false;
};

} // namespace lumo
