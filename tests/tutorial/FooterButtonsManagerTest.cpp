// The footer menu: which button stands raised after taps, the back key and the tutorial's steps,
// and how the tutorial locks and covers the buttons.
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "presentation/BackButtonManager.h"
#include "support/UiFixture.h"
#include "tutorial/FooterButtonsManager.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumo {
namespace {

using testing::RectOf;

// The values double as indices into buttons, covers and home and into the columns of FooterState,
// so their order must stay the order in which the fixture adds the buttons, left to right.
enum class Tab { Info, Shop, Renovation };
constexpr std::array<Tab, 3> kTabs{Tab::Info, Tab::Shop, Tab::Renovation};

const char* NameOf(Tab tab) {
    switch (tab) {
    case Tab::Info: return "info";
    case Tab::Shop: return "shop";
    case Tab::Renovation: return "renovation";
    }
    return "?";
}

// A footer row of three buttons laid out by a horizontal group, each with its cover, a cover over
// the whole footer that the group leaves alone, and the renovation button's icon.
class FooterFixture : public testing::UiFixture {
protected:
    FooterFixture() {
        footer = MakeRectObject(root(), "footer", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                {0.0f, 160.0f});
        auto* group = footer->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 80.0f;
        group->padding = Padding{80.0f, 60.0f, 0.0f, 0.0f};
        group->childAlignment = ChildAlignment::MiddleLeft;
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
        // The manager is given the group when it is built, so the group has to be added first.
        manager = footer->AddComponent<FooterButtonsManager>(group);

        manager->infoButton = AddTab(Tab::Info, manager->infoOverlay);
        manager->shopButton = AddTab(Tab::Shop, manager->shopOverlay);
        manager->prestigeButton = AddTab(Tab::Renovation, manager->prestigeOverlay);
        manager->footerOverlay = MakeStretchedObject(*footer, "cover");
        // The cover is a child of the footer like the buttons are, so without this flag the group
        // would give it a place in the row and shift the others.
        manager->footerOverlay->AddComponent<LayoutElement>()->ignoreLayout = true;
        SceneObject* icon = MakeRectObject(manager->prestigeButton->object(), "icon", {0.0f, 10.0f}, {72.0f, 72.0f});
        // A picture that is none of the manager's three, so an icon no step has touched can be
        // told from one that a step has set.
        manager->prestigeIcon = AddImage(*icon, "art/start.svg");
        manager->prestige_0 = "art/renovation-lesson.svg";
        // No Icon value stands for this path, so a step that showed prestige_1 would fail the
        // sprite check.
        manager->prestige_1 = "art/renovation-unused.svg";
        manager->prestige_2 = "art/renovation-before.svg";

        // The group places the buttons during a frame. Read any earlier, home would hold the
        // positions the buttons were created with, and every later comparison would be against the
        // wrong place.
        Frame();
        for (Tab tab : kTabs) home[Index(tab)] = RectOf(Object(tab)).anchoredPosition;
    }

    static size_t Index(Tab tab) { return static_cast<size_t>(tab); }
    Button& ButtonOf(Tab tab) { return *buttons[Index(tab)]; }
    SceneObject& Object(Tab tab) { return ButtonOf(tab).object(); }
    SceneObject& Cover(Tab tab) { return *covers[Index(tab)]; }
    Vector2 Position(Tab tab) { return RectOf(Object(tab)).anchoredPosition; }

    SceneObject* footer = nullptr;
    FooterButtonsManager* manager = nullptr;
    std::array<Button*, 3> buttons{};
    std::array<SceneObject*, 3> covers{};
    std::array<Vector2, 3> home{}; // where the group lays each button

private:
    // cover is a reference to one of the manager's own pointers, so the call fills in the
    // manager's overlay field and the fixture's array together; the caller stores the returned
    // button.
    Button* AddTab(Tab tab, SceneObject*& cover) {
        Button* button = MakeButton(*footer, NameOf(tab), {}, {140.0f, 110.0f}, "art/ui/tab.svg");
        cover = MakeStretchedObject(button->object(), "cover");
        buttons[Index(tab)] = button;
        covers[Index(tab)] = cover;
        return button;
    }
};

TEST_F(FooterFixture, TheGroupLaysTheRowOutBelowTheRaisedHeight) {
    // The rules below only mean something when the row's place differs from a raised button's.
    for (Tab tab : kTabs) EXPECT_NE(home[Index(tab)].y, FooterButtonsManager::kRaisedY) << NameOf(tab);
    // Also proves that Tab order is left-to-right order, which the indexing by Tab relies on.
    EXPECT_LT(home[0].x, home[1].x);
    EXPECT_LT(home[1].x, home[2].x);
}

// --- Raising and lowering --------------------------------------------------------------------

enum class Op { Toggle, Activate, DeactivateAll };
struct Call {
    Op op;
    Tab tab = Tab::Info; // unused by DeactivateAll
};

struct RaiseCase {
    const char* name;
    std::vector<Call> calls;
    std::optional<Tab> raised; // the one button standing raised after the calls
    bool groupEnabled;
};

// The group is off while a button is raised, because its layout would pull the button back into
// the row. It comes on again when a toggle lowers the raised button, so Shop, Shop ends with
// nothing raised and the group on. DeactivateAll also ends with nothing raised but leaves the
// group off, so groupEnabled cannot be worked out from raised and has its own column.
const RaiseCase kRaiseCases[] = {
    {"ToggleRaisesTheButton", {{Op::Toggle, Tab::Shop}}, Tab::Shop, false},
    {"ToggleOnTheRaisedOneLowersIt", {{Op::Toggle, Tab::Shop}, {Op::Toggle, Tab::Shop}}, std::nullopt, true},
    {"ToggleOnAnotherLowersTheFirstAndRaisesIt", {{Op::Toggle, Tab::Info}, {Op::Toggle, Tab::Renovation}},
     Tab::Renovation, false},
    {"ToggleAfterLoweringRaisesAgain",
     {{Op::Toggle, Tab::Info}, {Op::Toggle, Tab::Info}, {Op::Toggle, Tab::Info}}, Tab::Info, false},
    {"ActivateOnTheRaisedOneKeepsItRaised", {{Op::Activate, Tab::Shop}, {Op::Activate, Tab::Shop}}, Tab::Shop,
     false},
    {"ActivateOnAnotherMovesTheRaise", {{Op::Toggle, Tab::Shop}, {Op::Activate, Tab::Info}}, Tab::Info, false},
    {"ToggleAfterActivateLowersIt", {{Op::Activate, Tab::Renovation}, {Op::Toggle, Tab::Renovation}},
     std::nullopt, true},
    {"DeactivateAllLowersAllAndLeavesTheGroupOff", {{Op::Toggle, Tab::Shop}, {Op::DeactivateAll}}, std::nullopt,
     false},
    {"DeactivateAllWithNothingRaised", {{Op::DeactivateAll}}, std::nullopt, false},
    {"ToggleAfterDeactivateAllRaisesTheSameButton", {{Op::Toggle, Tab::Shop}, {Op::DeactivateAll},
     {Op::Toggle, Tab::Shop}}, Tab::Shop, false},
};

// GoogleTest finds this by its name and argument types and prints the case's name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class FooterRaise : public FooterFixture, public ::testing::WithParamInterface<RaiseCase> {
protected:
    void Run(const Call& call) {
        switch (call.op) {
        case Op::Toggle: manager->ToggleButton(Object(call.tab)); break;
        case Op::Activate: manager->ActivateButton(Object(call.tab)); break;
        case Op::DeactivateAll: manager->DeactivateAllButton(); break;
        }
    }
};

TEST_P(FooterRaise, OneButtonAtMostStandsRaised) {
    const RaiseCase& c = GetParam();
    for (const Call& call : c.calls) {
        Run(call);
        // A frame between taps, so the layout pass may act as it does in play.
        Frame();
    }
    // A few more frames give a late layout pass the chance to undo the result, so what is checked
    // below is where the buttons come to rest.
    Frames(3);

    EXPECT_EQ(manager->currentActiveButton, c.raised ? &Object(*c.raised) : nullptr);
    EXPECT_EQ(manager->layoutGroup->enabled(), c.groupEnabled);
    for (Tab tab : kTabs) {
        SCOPED_TRACE(NameOf(tab));
        const Vector2 at = home[Index(tab)];
        // An empty optional equals no tab, so when nothing is raised every button is expected at
        // home. Raising changes y alone; the raised button keeps the x of its place in the row.
        const Vector2 want = c.raised == tab ? Vector2{at.x, FooterButtonsManager::kRaisedY} : at;
        testing::ExpectNear(Position(tab), want);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so the name of a new case must be written without spaces.
INSTANTIATE_TEST_SUITE_P(Calls, FooterRaise, ::testing::ValuesIn(kRaiseCases),
                         [](const ::testing::TestParamInfo<RaiseCase>& param) { return param.param.name; });

TEST_F(FooterFixture, ARaisedButtonGoesBackToItsPlaceInTheRowEvenAfterItWasMoved) {
    manager->ToggleButton(Object(Tab::Shop));
    // Something else moved the raised button meanwhile (a tween, a drag of the row).
    RectOf(Object(Tab::Shop)).anchoredPosition = {123.0f, 7.0f};
    // Raising Info lowers Shop, which has to return to its recorded place on both axes. Putting
    // back only the height, or undoing the raise relative to where the button now stands, would
    // leave it at x = 123.
    manager->ToggleButton(Object(Tab::Info));
    Frame();
    testing::ExpectNear(Position(Tab::Shop), home[Index(Tab::Shop)]);
    testing::ExpectNear(Position(Tab::Info), {home[Index(Tab::Info)].x, FooterButtonsManager::kRaisedY});
}

TEST_F(FooterFixture, TheBackKeyClosingAFooterScreenLowersTheRaisedButton) {
    auto* back = root().AddChild("backKey")->AddComponent<BackButtonManager>();
    // The footer's manager is the only thing wired up here, so closing the footer tab has to work
    // with just this link.
    back->footerButtonsManager = manager;
    manager->ToggleButton(Object(Tab::Renovation));
    Frame();

    back->CloseFooterTabPopUp();
    Frame();

    EXPECT_EQ(manager->currentActiveButton, nullptr);
    testing::ExpectNear(Position(Tab::Renovation), home[Index(Tab::Renovation)]);
}

// --- The tutorial's steps ----------------------------------------------------------------------

enum class Icon { Before, Lesson, Untouched };

// How the footer stands; an empty cell is one the step leaves alone.
struct FooterState {
    // Columns follow Tab: info, shop, renovation. Usable and covered are plain bools because each
    // step in the table sets all six; only the footer's own cover can be left alone, so only it is
    // optional.
    std::array<bool, 3> usable;
    std::array<bool, 3> covered;
    std::optional<bool> footerCovered;
    Icon icon;
};

struct StepCase {
    int id;
    FooterState want;
};

// Short names that keep the table narrow: U and L fill the usable column, On and Off the two cover
// columns. All four are plain bools, so the compiler will not notice a pair put in the wrong
// column.
constexpr bool U = true, L = false, On = true, Off = false;

// Step 22, read across: only shop can be used and only shop is uncovered, the footer's cover stays
// as it was, and the icon shows prestige_2. Covers are not simply the reverse of usable: in steps
// 24, 25 and 27 renovation is locked yet has no cover. From step 29 on the icon is prestige_0.
const StepCase kStepCases[] = {
    {22, {{L, U, L}, {On, Off, On}, std::nullopt, Icon::Before}},
    {23, {{L, L, L}, {On, On, On}, std::nullopt, Icon::Before}},
    {24, {{U, U, L}, {Off, Off, Off}, std::nullopt, Icon::Before}},
    {25, {{U, U, L}, {Off, Off, Off}, On, Icon::Before}},
    {27, {{U, U, L}, {Off, Off, Off}, Off, Icon::Before}},
    {29, {{L, L, U}, {On, On, Off}, Off, Icon::Lesson}},
    {30, {{L, L, L}, {On, On, On}, Off, Icon::Lesson}},
    {33, {{U, U, U}, {Off, Off, Off}, Off, Icon::Lesson}},
};

// Steps the footer has no part in, the neighbours of its own among them.
const int kOtherSteps[] = {0, 1, 21, 26, 28, 31, 32, 34, 38, -22};

class FooterSteps : public FooterFixture {
protected:
    // Two opposite states to start from, so a cell the step forgets to set, or sets from the wrong
    // column, shows against at least one of them.
    static constexpr FooterState kAllOpen{{U, U, U}, {Off, Off, Off}, On, Icon::Untouched};
    static constexpr FooterState kAllShut{{L, L, L}, {On, On, On}, Off, Icon::Untouched};

    // Reads footerCovered without checking it, so a starting state must fill that cell, as
    // kAllOpen and kAllShut do. The icon goes back to the neutral picture whatever state.icon
    // says.
    void Set(const FooterState& state) {
        for (Tab tab : kTabs) {
            ButtonOf(tab).SetInteractable(state.usable[Index(tab)]);
            Cover(tab).SetActive(state.covered[Index(tab)]);
        }
        manager->footerOverlay->SetActive(*state.footerCovered);
        manager->prestigeIcon->SetSprite("art/start.svg");
    }

    // Paths are read from the manager rather than repeated here, so the fixture's constructor is
    // the one place that chooses them.
    std::string Sprite(Icon icon) const {
        switch (icon) {
        case Icon::Before: return manager->prestige_2;
        case Icon::Lesson: return manager->prestige_0;
        case Icon::Untouched: return "art/start.svg";
        }
        return {};
    }

    // The state now, with every empty cell of `want` read from `before`.
    void ExpectState(const FooterState& want, const FooterState& before) {
        for (Tab tab : kTabs) {
            EXPECT_EQ(ButtonOf(tab).interactable(), want.usable[Index(tab)]) << NameOf(tab) << " usable";
            EXPECT_EQ(Cover(tab).activeSelf(), want.covered[Index(tab)]) << NameOf(tab) << " cover";
        }
        // The fallback is evaluated even when want fills the cell, so before must always have a
        // value. Step 24 leaves the cell blank: it expects On when started from kAllOpen and Off
        // from kAllShut.
        EXPECT_EQ(manager->footerOverlay->activeSelf(), want.footerCovered.value_or(*before.footerCovered))
            << "footer cover";
        EXPECT_EQ(manager->prestigeIcon->sprite(), Sprite(want.icon));
    }
};

TEST_F(FooterSteps, EveryStepOfTheTableSetsItsCellsAndLeavesItsBlanks) {
    // Each step is applied to a freshly set footer and not to the result of the step before, so a
    // row must be complete in itself and cannot lean on its predecessor.
    for (const StepCase& c : kStepCases) {
        for (const FooterState& before : {kAllOpen, kAllShut}) {
            SCOPED_TRACE(::testing::Message() << "step " << c.id << " from "
                                              << (&before == &kAllOpen ? "open" : "shut"));
            Set(before);
            manager->ShowTutorial(c.id);
            ExpectState(c.want, before);
        }
    }
}

TEST_F(FooterSteps, AStepNotInTheTableChangesNothing) {
    for (const int id : kOtherSteps) {
        for (const FooterState& before : {kAllOpen, kAllShut}) {
            SCOPED_TRACE(::testing::Message() << "step " << id);
            Set(before);
            manager->ShowTutorial(id);
            // Passing before as the wanted state too means that nothing may differ, the icon
            // included, since both starting states carry Icon::Untouched.
            ExpectState(before, before);
        }
    }
}

TEST_F(FooterSteps, ATutorialStepLeavesTheRaisedButtonWhereItIs) {
    manager->ToggleButton(Object(Tab::Shop));
    // Step 23 locks and covers all three buttons, the raised one among them, which makes it the
    // strongest test that locking and raising are kept apart.
    manager->ShowTutorial(23);
    Frame();
    EXPECT_EQ(manager->currentActiveButton, &Object(Tab::Shop));
    testing::ExpectNear(Position(Tab::Shop), {home[Index(Tab::Shop)].x, FooterButtonsManager::kRaisedY});
}

// A footer authored without its covers, icon or group: every call skips what is missing.
TEST_F(FooterFixture, AFooterWithoutItsOptionalPartsStillAnswersEveryCall) {
    SceneObject* bare = MakeRectObject(root(), "bare", {}, {720.0f, 160.0f});
    Button* only = MakeButton(*bare, "only", {}, {140.0f, 110.0f}, "art/ui/tab.svg");
    auto* lone = bare->AddComponent<FooterButtonsManager>(nullptr);
    // Only the info button is wired. The shop and renovation buttons, all the covers, the icon and
    // the group stay null, so each call below has to pass over them and still do its work on this
    // one button.
    lone->infoButton = only;

    lone->ShowTutorial(23);
    EXPECT_FALSE(only->interactable());
    // With no group there is nothing to switch off, yet the button must still reach the raised
    // height. It was locked by step 23 just before, so the toggle does not depend on the button
    // being usable either.
    lone->ToggleButton(only->object());
    EXPECT_FLOAT_EQ(RectOf(only->object()).anchoredPosition.y, FooterButtonsManager::kRaisedY);
    lone->DeactivateAllButton();
    EXPECT_EQ(lone->currentActiveButton, nullptr);
    // One more frame lets the manager go through its per-frame work without a group as well.
    Frame();
}

} // namespace
} // namespace lumo
