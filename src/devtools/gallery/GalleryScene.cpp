/*
 * Builds a one-screen widget demo in seven numbered steps, each hanging its own objects under the
 * scene's root and using nothing that another step made. Step 0 still has to come first, because
 * it gives the root the canvas the others are placed on. A step makes objects with the UI
 * builders, adds behaviour components to them and joins the two with lambdas that hold raw
 * pointers into the same scene. Once the scene is built, the code here acts only through those
 * lambdas and the bar's local component. One audio device is shared by the wheel and the sound
 * button.
 */
#include "devtools/gallery/GalleryScene.h"

#include "devtools/gallery/GalleryBehaviours.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DemoClips.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneTweens.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/PointerEventTrigger.h"

#include <cmath>
#include <numbers>

namespace lumo {
namespace {

const Color kGold{0.996f, 0.847f, 0.271f, 1.0f};       // #FED845
const Color kWarmWhite{1.0f, 0.992f, 0.98f, 1.0f};     // #FFFDFA
const Color kInk{0.149f, 0.157f, 0.145f, 1.0f};        // #262825
const Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};

constexpr const char* kArt = "art/gallery/";

std::string Art(const char* name) { return std::string(kArt) + name; }

// The look shared by the headline and the wheel's status line: bold text over a dark shadow, warm
// white unless a colour is given.
Label* Title(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text, float fontSize,
             Color color = kWarmWhite) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Label* label = AddLabel(*o, std::move(text), fontSize, color);
    label->SetBold(true);
    label->shadowColor = kShadow;
    return label;
}

// Builds the scene in a few steps so the loader can spread the work.
enum Step { kBackdrop, kRichText, kTweens, kList, kFigure, kWheel, kControls, kStepCount };

} // namespace

// The device is borrowed: its raw pointer is handed on to the wheel's spinner and the sound
// button, so it must outlive the scene built here as well as this recipe.
GalleryScene::GalleryScene(std::filesystem::path dataFolder, AudioDevice* audioDevice)
    : data(std::move(dataFolder)), audio(audioDevice) {}

// kStepCount stands last in the enum, so its value is the number of steps before it, 7 at present.
// A new step goes in front of it.
int GalleryScene::StepCount() const { return kStepCount; }

// Each step needs a case here; a number without one falls to the default and builds nothing, with
// no message.
void GalleryScene::BuildStep(Scene& scene, int step) {
    SceneObject& root = scene.root();
    switch (step) {
    case kBackdrop: BuildBackdrop(root); break;
    case kRichText: BuildRichText(root); break;
    case kTweens: BuildTweenButtons(root); break;
    case kList: BuildList(root); break;
    case kFigure: BuildFigure(root); break;
    case kWheel: BuildWheel(root); break;
    case kControls: BuildControls(root); break;
    default: break;
    }
}

void GalleryScene::BuildBackdrop(SceneObject& root) {
    AddCanvas(root);
    SceneObject* sky = MakeStretchedObject(root, "background");
    // Pictures that are only decoration take no pointer hits, so they cannot swallow a press meant
    // for a widget. The same flag is cleared on such pictures in the later steps.
    AddImage(*sky, Art("background.svg"))->raycastTarget = false;
    Label* title = Title(root, "title", {0.0f, 590.0f}, {680.0f, 70.0f}, "Galeri Widget LUMO.", 44.0f, kGold);
    // Pressing the title punches it: the pointer event trigger at work.
    SceneObject* titleObject = &title->object();
    titleObject->AddComponent<PointerEventTrigger>()->onPointerDown.Connect([titleObject](Vector2) {
        // The running punch is ended before the next begins, so quick presses never leave two
        // tweens working on the title's scale at once.
        SceneTweens::Kill(*titleObject, true);
        SceneTweens::PunchScale(*titleObject, {0.15f, 0.15f, 0.0f}, 0.4f, 6, 0.5f);
    });
}

void GalleryScene::BuildRichText(SceneObject& root) {
    SceneObject* panel = MakeRectObject(root, "richPanel", {0.0f, 470.0f}, {680.0f, 150.0f});
    AddImage(*panel, Art("panel.svg"))->raycastTarget = false;
    SceneObject* text = MakeStretchedObject(*panel, "text", Padding{24.0f, 24.0f, 16.0f, 16.0f});
    // The text tries the tags in their different forms: sprite names with and without quotes, and
    // sizes above and below 100%. The three sprite names match the files that BuildFigure shows as
    // badges.
    Label* label = AddLabel(*text,
                            "Selamat datang di <color=#FED845>LUMO. Tower</color>! <sprite name=rating_star> "
                            "<size=130%>Bintang</size> dan <sprite name=\"diamond\"> berlian.\\n"
                            "<color=#4CD964>Hijau</color>, <color=#FF6C64>merah</color>, <size=80%>kecil</size> "
                            "<sprite name=coin> Rp1,235 Juta",
                            26.0f, kInk, HorizontalAlignment::Left, VerticalAlignment::Middle);
    label->SetSpriteFolder("art/gallery/sprites");
    label->SetWordWrap(true);
}

void GalleryScene::BuildTweenButtons(SceneObject& root) {
    struct Demo { const char* name; Ease ease; };
    const Demo demos[] = {{"OutQuad", Ease::OutQuad}, {"OutBack", Ease::OutBack}, {"OutBounce", Ease::OutBounce},
                          {"InOutElastic", Ease::InOutElastic}};
    SceneObject* area = MakeRectObject(root, "tweens", {0.0f, 250.0f}, {680.0f, 260.0f});
    for (int i = 0; i < 4; ++i) {
        // Rows step down by 62 from 95, to 33, -29 and -91. The buttons are 56 high, which leaves
        // a gap of 6, and the last one ends at -119, inside the area's lower edge at -130.
        const float y = 95.0f - static_cast<float>(i) * 62.0f;
        Button* button = MakeButton(*area, std::string("ease-") + demos[i].name, {-220.0f, y}, {220.0f, 56.0f},
                                    Art("button-normal.svg"), demos[i].name, 24.0f);
        button->pressedSprite = Art("button-pressed.svg");
        SceneObject* lane = MakeRectObject(*area, std::string("lane-") + demos[i].name, {120.0f, y}, {440.0f, 56.0f});
        // Anchored and pivoted at the lane's left middle, so x = 0 puts the box flush with the
        // left end and x is simply the distance travelled.
        SceneObject* box = MakeRectObject(*lane, "box", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                          {52.0f, 52.0f});
        AddImage(*box, Art("box.svg"))->raycastTarget = false;
        auto* demo = button->object().AddComponent<EaseDemo>();
        demo->ease = demos[i].ease;
        demo->box = box;
        // The lane is 440 wide and the box 52, so at 330 the box's right side is at 382 and 58
        // units are left beyond it.
        demo->travel = 330.0f; // room for the overshooting eases
        // The demo sits on the button's own object, so the captured pointer belongs to the same
        // object as the button that uses it.
        button->onClick.Connect([demo] { demo->Play(); });
    }
}

void GalleryScene::BuildList(SceneObject& root) {
    // The list spans x from -340 to -20 and the wheel's area from 20 to 340, so the two stand side
    // by side with 40 units between them.
    SceneObject* frame = MakeRectObject(root, "list", {-180.0f, -110.0f}, {320.0f, 400.0f});
    AddImage(*frame, Art("panel.svg"))->raycastTarget = true;
    SceneObject* view = MakeStretchedObject(*frame, "view", Padding{10.0f, 10.0f, 10.0f, 10.0f});
    ScrollView* scroll = AddScrollView(*view, true);
    SceneObject* content = scroll->content;
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6.0f;
    column->padding = Padding{6.0f, 6.0f, 6.0f, 6.0f};
    // The column sets the width of the rows, so the 280 given to each row below is only a starting
    // value; their height stays at rowHeight.
    column->controlChildWidth = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    const float rowHeight = 44.0f;
    // The height is worked out by hand and must agree with the spacing and padding above: 200 rows
    // of 44, 199 gaps of 6 and 12 of padding make 10006, the same as 200 * 50 + 6. If one of them
    // changes without the other, the scroll range no longer fits the rows.
    content->MakeRect().sizeDelta.y = kListRows * (rowHeight + 6.0f) + 6.0f;
    for (int i = 1; i <= kListRows; ++i) {
        SceneObject* row = MakeRectObject(*content, "row-" + std::to_string(i), {0.0f, 0.0f}, {280.0f, rowHeight});
        AddImage(*row, Art("row.svg"));
        SceneObject* text = MakeStretchedObject(*row, "label", Padding{14.0f, 8.0f, 0.0f, 0.0f});
        AddLabel(*text, "Baris " + std::to_string(i), 22.0f, kWarmWhite, HorizontalAlignment::Left,
                 VerticalAlignment::Middle)->raycastTarget = false;
    }
}

void GalleryScene::BuildFigure(SceneObject& root) {
    SceneObject* stage = MakeRectObject(root, "stage", {0.0f, -520.0f}, {680.0f, 150.0f});
    // A row of badges laid out by a horizontal group, and a 3 x 2 grid of sprites beside it.
    SceneObject* badges = MakeRectObject(*stage, "badges", {-230.0f, 95.0f}, {220.0f, 56.0f});
    auto* row = badges->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    const char* icons[] = {"sprites/rating_star.svg", "sprites/diamond.svg", "sprites/coin.svg"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* icon = MakeRectObject(*badges, "badge-" + std::to_string(i), {0.0f, 0.0f}, {56.0f, 56.0f});
        AddImage(*icon, Art(icons[i]))->raycastTarget = false;
    }
    SceneObject* grid = MakeRectObject(*stage, "grid", {230.0f, 95.0f}, {150.0f, 100.0f});
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    // Three columns of 44 with two gaps of 6 take 144 of the 150 width, and two rows take 94 of
    // the 100 height.
    cells->cellSize = {44.0f, 44.0f};
    cells->spacing = {6.0f, 6.0f};
    cells->constraint = GridConstraint::FixedColumnCount;
    cells->constraintCount = 3;
    for (int i = 0; i < 6; ++i) {
        SceneObject* cell = MakeRectObject(*grid, "cell-" + std::to_string(i), {0.0f, 0.0f}, {44.0f, 44.0f});
        // The remainder repeats the three icons, so cells 3 to 5 show the same row again.
        AddImage(*cell, Art(icons[i % 3]))->raycastTarget = false;
    }
    std::string error;
    auto skeleton = SkeletonData::LoadFile(data / "skeletons" / "gallery-walker.json", &error);
    SceneObject* walker = MakeRectObject(*stage, "walker", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f},
                                         {110.0f, 110.0f});
    auto* figure = walker->AddComponent<SkeletonFigure>();
    figure->SetData(skeleton);
    figure->SetSkin("a");
    auto* walk = walker->AddComponent<Walker>();
    walk->figure = figure;
    walk->halfWidth = 240.0f;
    // The walker is anchored at the stage's left edge, so 340 is the middle of its 680 units.
    // Walking 240 either way takes it from 100 to 580, and half its 110 width still fits at both
    // ends.
    walker->MakeRect().anchoredPosition.x = 340.0f;
}

void GalleryScene::BuildWheel(SceneObject& root) {
    SceneObject* area = MakeRectObject(root, "wheelArea", {180.0f, -100.0f}, {320.0f, 400.0f});
    SceneObject* wheel = MakeRectObject(*area, "wheel", {0.0f, -20.0f}, {290.0f, 290.0f});
    AddImage(*wheel, Art("wheel.svg"))->raycastTarget = false;
    auto* body = wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    // A kinematic body normally makes no contacts with bodies that are not dynamic. The tip gets
    // no dynamic body, so without this the pins would pass it unnoticed.
    body->SetUseFullKinematicContacts(true);
    const float rim = 131.0f;
    for (int i = 0; i < 8; ++i) {
        // A pin on each border between slices; slice 0 is centred at the top.
        const float angle = std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> / 8.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        // Pin 0 is at 112.5 degrees, about (-50, 121), and pin 7 comes round to 67.5 degrees,
        // about (50, 121), which leaves the top free for the pointer. The pins are children of the
        // wheel, so they turn with it.
        SceneObject* pin = MakeRectObject(*wheel, "pin-" + std::to_string(i),
                                          {rim * std::cos(angle), rim * std::sin(angle)}, {14.0f, 14.0f});
        AddImage(*pin, Art("pin.svg"))->raycastTarget = false;
        auto* collider = pin->AddComponent<CircleCollider2D>(9.0f);
        collider->SetTag("Pin");
    }
    // The pointer hangs over the top of the rim, its tip between two pins.
    SceneObject* pointer = MakeRectObject(*area, "pointer", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                                          {40.0f, 60.0f});
    AddImage(*pointer, Art("pointer.svg"))->raycastTarget = false;
    // The pointer's middle is at 200 - 30 - 30 = 140 in the area, which puts the tip at 116. That
    // is 136 above the wheel's centre at -20, just 5 outside the pins' circle of 131, so a passing
    // pin touches it.
    SceneObject* tip = MakeRectObject(*pointer, "tip", {0.0f, -24.0f}, {10.0f, 10.0f});
    auto* tipCollider = tip->AddComponent<CircleCollider2D>(9.0f);
    tipCollider->SetTrigger(true);
    // The spinner sits on the tip, beside the trigger collider whose contacts it counts, and
    // reaches the wheel through its body.
    auto* spinner = tip->AddComponent<WheelSpinner>();
    spinner->wheel = body;
    spinner->audio = audio;
    spinner->tick = MakeClickClip();
    spinner->status = Title(*area, "status", {0.0f, -185.0f}, {300.0f, 30.0f}, "Berhenti", 22.0f);
    // The button sits over the hub but does not turn with the wheel.
    Button* spin = MakeButton(*area, "spin", {0.0f, -20.0f}, {96.0f, 56.0f}, Art("button-gold.svg"), "Putar", 22.0f);
    spin->onClick.Connect([spinner] { spinner->Spin(); });
}

void GalleryScene::BuildControls(SceneObject& root) {
    SceneObject* area = MakeRectObject(root, "controls", {0.0f, -365.0f}, {680.0f, 100.0f});
    // A filled bar that fills and empties for ever.
    SceneObject* bar = MakeRectObject(*area, "bar", {-150.0f, 20.0f}, {340.0f, 34.0f});
    AddImage(*bar, Art("bar-back.svg"))->raycastTarget = false;
    SceneObject* fillObject = MakeStretchedObject(*bar, "fill");
    Image* fill = AddImage(*fillObject, Art("bar-fill.svg"));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    // The endless tween below takes its starting value from here, so the bar runs between empty
    // and full.
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    // The toggle shows and hides a fading note.
    SceneObject* toggleObject = MakeRectObject(*area, "toggle", {80.0f, 20.0f}, {90.0f, 48.0f});
    AddImage(*toggleObject, Art("toggle-off.svg"));
    auto* toggle = toggleObject->AddComponent<Toggle>();
    SceneObject* check = MakeStretchedObject(*toggleObject, "on");
    // The on picture lies over the off picture, which stays in place. It takes no hits, so presses
    // reach the toggle's own picture beneath it.
    toggle->graphic = AddImage(*check, Art("toggle-on.svg"));
    toggle->graphic->raycastTarget = false;
    SceneObject* note = MakeRectObject(*area, "note", {-150.0f, -28.0f}, {340.0f, 30.0f});
    auto* group = note->AddComponent<CanvasGroup>();
    Label* noteText = AddLabel(*note, "Sakelar menyala", 20.0f, kGold);
    noteText->raycastTarget = false;
    group->SetAlpha(0.0f);
    toggle->onValueChanged.Connect([group, note](bool on) {
        Engine* engine = note->scene() != nullptr ? note->scene()->engine() : nullptr;
        if (engine == nullptr) return;
        // A fade still under way is stopped first, or two tweens would pull the alpha in opposite
        // directions. The new one starts from the present alpha: switched off at 0.5, the note
        // goes from 0.5 to 0. SetTarget below is what lets this call find the tween.
        engine->tweens().KillTarget(group);
        engine->tweens()
            .To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, on ? 1.0f : 0.0f, 0.3f)
            .SetTarget(group);
    });
    // The sound button.
    Button* sound = MakeButton(*area, "sound", {250.0f, 20.0f}, {150.0f, 56.0f}, Art("button-gold.svg"), "Bunyi", 22.0f);
    auto* player = sound->object().AddComponent<SoundButton>();
    player->audio = audio;
    player->clip = MakeClickClip();
    // The button's own caption serves as the counter; without a child named label the counter is
    // null.
    player->counter = sound->object().FindChild("label") != nullptr
                          ? sound->object().FindChild("label")->GetComponent<Label>()
                          : nullptr;
    sound->onClick.Connect([player] { player->Play(); });
    // The bar's tween starts with the scene.
    struct BarFiller : Component {
        Image* image = nullptr;
        void Start() override {
            // Each pass takes 2.5 seconds and Yoyo runs every second one backwards, so a full
            // cycle is 5 seconds; -1 repeats it without end.
            engine()->tweens()
                .To([this] { return image->fillAmount(); }, [this](float v) { image->SetFillAmount(v); }, 1.0f, 2.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(image);
        }
    };
    // The picture is set only after the component has been added, so Start must not run before
    // this line is done.
    fillObject->AddComponent<BarFiller>()->image = fill;
}

} // namespace lumo
