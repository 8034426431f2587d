#pragma once
#include <optional>
#include <vector>

namespace lumo {

class Button;
class CurrencyDisplay;
class DiamondManager;
class FreeMultiplierManager;
class Image;
class Label;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class PreferenceStore;
class RewardedAdRequest;
class Rigidbody2D;
class SceneObject;
class SpinnerManager;
class SpinnerTarget;
struct HeaderHandles;
struct RewardNotices;
struct WheelRecord;

// One slice of the lucky wheel: its picture and its prize text, turning with the wheel.
struct WheelSlice {
    SceneObject& slice;
    Image& icon;
    Label& value;
};

// The prize panel over the wheel, inside the wheel's panel.
struct WheelPrizePanel {
    SceneObject& panel;
    Image& image;
    Label& description;
    Label& value;
    Label& type;
    CurrencyDisplay& money;
    Button& claim;
};

// The wheel's panel on the global stack.
struct WheelPanel {
    PopUpItem& panel;
    Button& close;
    Label& label;
    Rigidbody2D& wheel;     // the art with the slices
    Rigidbody2D& pinWheel;  // the pins' wheel over it
    SceneObject& pointer;   // the pointer's tip, where pins click
    std::vector<WheelSlice> slices;
    Button& watch;          // earns a spin through an advertisement
    Label& watchCaption;
    Button& spin;
    SceneObject& timer;
    Label& timerText;
    WheelPrizePanel prize;
};

struct WheelInputs {
    const WheelPanel& panel;
    const WheelRecord* record;     // null: no wheel (its header button is hidden)
    const HeaderHandles& header;   // the wheel's round button and its overlay
    PopUpManager& globalPopUp;
    const RewardNotices& notices;
    FreeMultiplierManager* boost;  // null without the boost: a boost prize then gives nothing
    DiamondManager& diamondCounter; // the header's
    ParticleScript& particles;
    PreferenceStore& store;        // keeps a drawn prize until it is claimed
};

// The wheel as the rest of the scene sees it.
struct WheelHandles {
    SpinnerManager& spinner;
    SpinnerTarget& backKey;     // the wheel as the back key sees it
    RewardedAdRequest& request; // the wheel's own advertisement request, which earns a spin
};

// Lays out and wires the lucky wheel (the header's wheel button): eight slices on a wheel that
// turns on two rigid bodies, pins on its rim that click against the pointer, the buttons that
// earn and spin a turn and the rest timer; and the prize panel that comes up when it stops.
class WheelBuilder {
public:
    static WheelPanel Build(PopUpManager& globalPopUp);
    // None without the record.
    static std::optional<WheelHandles> Wire(const WheelInputs& in);

private:
    static SpinnerManager& MakeSpinner(const WheelInputs& in);
    static void WireRestoredPrize(SpinnerManager& spinner, PopUpManager& global, PopUpItem& item, SceneObject& prize);
};

} // namespace lumo
