// The footer's information screen: the floor summary and rows, the milestone lists and the
// statistics, each behind one tab of a wide panel.
#include "scenes/InfoPanelScene.h"

#include "economy/Floor.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/SmallWidgets.h"
#include "scenes/PlayWidgets.h"
#include "tower/FloorInfoItem.h"
#include "tower/FloorInfoManager.h"
#include "tower/FloorUnlockInfoItem.h"
#include "tower/FloorUnlockInfoManager.h"
#include "tower/StatisticManager.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace lumo {
namespace {

constexpr Color kGold{0.996f, 0.847f, 0.271f, 1.0f};    // #FED845
constexpr Color kWarmWhite{1.0f, 0.992f, 0.98f, 1.0f};  // #FFFDFA
constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPlumInk{0.314f, 0.267f, 0.353f, 1.0f}; // #50445A, text straight on the cream panel
constexpr Color kInkShadow{1.0f, 1.0f, 1.0f, 0.8f};     // a pale emboss under ink text

constexpr Vector2 kPanelSize{680.0f, 1000.0f};
constexpr Vector2 kPagesAt{0.0f, -95.0f};
constexpr Vector2 kPagesSize{640.0f, 780.0f};  // below the tabs, above the panel's foot
constexpr Vector2 kFloorRowSize{640.0f, 120.0f};
constexpr float kFloorRowGap = 16.0f;
constexpr Vector2 kMilestoneRowSize{600.0f, 90.0f};
constexpr Vector2 kStatRowSize{640.0f, 84.0f};

// The tabs, in order; each names its page too.
constexpr std::array<const char*, 3> kTabNames{"lantai", "tonggak", "statistik"};
constexpr std::array<const char*, 3> kTabTexts{"LANTAI", "TONGGAK", "STATISTIK"};

Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text, float fontSize,
            Color color = kWarmWhite, HorizontalAlignment alignment = HorizontalAlignment::Center, bool bold = true) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Label* label = AddLabel(*o, std::move(text), fontSize, color, alignment, VerticalAlignment::Middle);
    label->SetBold(bold);
    label->shadowColor = kTextShadow;
    // Taps and drags go through texts to the buttons and lists beneath.
    label->raycastTarget = false;
    return label;
}

Image* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite) {
    Image* image = AddImage(*MakeRectObject(parent, std::move(name), position, size), std::move(sprite));
    image->raycastTarget = false;
    return image;
}

// A progress bar: its track with a filled picture over it; returns the fill.
Image* Bar(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    Image* track = Picture(parent, std::move(name), position, size, "art/ui/bar-track.svg");
    Image* fill = AddImage(*MakeStretchedObject(track->object(), "fill"), "art/ui/bar-fill.svg");
    fill->raycastTarget = false;
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    return fill;
}

// Shows page `index` of `pages` and hides the others.
void ShowOnly(const std::vector<SceneObject*>& pages, size_t index) {
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(i == index);
}

// --- LANTAI: the all-floors summary and one row per floor ---------------------------------------

void BuildSummary(SceneObject& page, FloorInfoManager& info) {
    SceneObject* summary = MakeRectObject(page, "summary", {0.0f, 290.0f}, {640.0f, 200.0f});
    // The all-floors row on top, laid out like the floor rows below; the floor icons under it sit
    // straight on the panel.
    Picture(*summary, "card", {0.0f, 40.0f}, kFloorRowSize, "art/ui/info-row.svg");
    info.floorIcon = Picture(*summary, "icon", {-258.0f, 43.0f}, {88.0f, 88.0f}, "art/ui/all-floors.svg");
    info.floorText = Text(*summary, "name", {-35.0f, 68.0f}, {290.0f, 38.0f}, "SELURUH LANTAI", 28.0f, kWarmWhite,
                          HorizontalAlignment::Left);
    info.floorLevelText = Text(*summary, "level", {-35.0f, 34.0f}, {290.0f, 32.0f}, "", 24.0f, kGold,
                               HorizontalAlignment::Left);
    info.levelBar = Bar(*summary, "bar", {-35.0f, 6.0f}, {290.0f, 16.0f});
    info.hostIcon = Picture(*summary, "host", {160.0f, 54.0f}, {56.0f, 56.0f}, "");
    info.hostLevelText = Text(*summary, "hostLevel", {160.0f, 10.0f}, {90.0f, 28.0f}, "", 20.0f);
    Text(*summary, "milestoneCaption", {258.0f, 62.0f}, {90.0f, 24.0f}, "TONGGAK", 16.0f);
    info.floorMilestoneText = Text(*summary, "milestones", {258.0f, 26.0f}, {90.0f, 40.0f}, "", 32.0f, kGold);

    SceneObject* grid = MakeRectObject(*summary, "grid", {0.0f, -62.0f}, {600.0f, 56.0f});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {52.0f, 52.0f};
    layout->spacing = {8.0f, 0.0f};
    layout->constraint = GridConstraint::FixedColumnCount;
    layout->constraintCount = 10;
    layout->childAlignment = ChildAlignment::MiddleCenter;
    info.floorIconGrid = grid;
}

FloorInfoItem* BuildFloorRow(SceneObject& content, Floor& floor, float top) {
    SceneObject* row = MakeRectObject(content, "floor-" + std::to_string(floor.order), {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.5f, 1.0f}, {0.0f, -top}, kFloorRowSize);
    AddImage(*row, "art/ui/info-row.svg")->raycastTarget = false;
    auto* item = row->AddComponent<FloorInfoItem>();
    item->floor = &floor;
    // The icon in the row's light well, the texts on its plum plate, host and milestones in its inset.
    item->floorIcon = Picture(*row, "icon", {-258.0f, 3.0f}, {88.0f, 88.0f}, floor.greyIcon);
    item->floorNameText = Text(*row, "name", {-35.0f, 28.0f}, {290.0f, 38.0f}, "", 28.0f, kWarmWhite,
                               HorizontalAlignment::Left);
    item->floorLevelText = Text(*row, "level", {-35.0f, -6.0f}, {290.0f, 32.0f}, "", 24.0f, kGold,
                                HorizontalAlignment::Left);
    item->levelBar = Bar(*row, "bar", {-35.0f, -34.0f}, {290.0f, 16.0f});
    item->hostIcon = Picture(*row, "host", {160.0f, 14.0f}, {56.0f, 56.0f}, "");
    item->hostLevelText = Text(*row, "hostLevel", {160.0f, -30.0f}, {90.0f, 28.0f}, "", 20.0f);
    Text(*row, "milestoneCaption", {258.0f, 22.0f}, {90.0f, 24.0f}, "TONGGAK", 16.0f);
    item->floorMilestoneText = Text(*row, "milestones", {258.0f, -14.0f}, {90.0f, 40.0f}, "", 32.0f, kGold);
    return item;
}

void BuildFloorsPage(SceneObject& page, FloorInfoManager& info, const InfoPanelInputs& inputs) {
    BuildSummary(page, info);
    SceneObject* list = MakeRectObject(page, "rows", {0.0f, -100.0f}, {640.0f, 580.0f});
    ScrollView* scroll = AddScrollView(*list);
    const float rowCount = static_cast<float>(inputs.floors.size());
    // The rows set the content's height; a view made without a content rect keeps its own.
    if (RectTransform* content = scroll->content != nullptr ? scroll->content->rect() : nullptr) {
        content->sizeDelta.y = rowCount * (kFloorRowSize.y + kFloorRowGap) + kFloorRowGap;
    } else {
        Log::Warning("InfoPanelScene: the floor list has no content to size");
    }
    float top = kFloorRowGap / 2.0f;
    for (Floor* floor : inputs.floors) {
        if (floor == nullptr) continue;
        info.floorInfoItems.push_back(BuildFloorRow(*scroll->content, *floor, top));
        top += kFloorRowSize.y + kFloorRowGap;
    }
}

// --- TONGGAK: the milestone lists and the icons that switch between them ----------------------

// One row of a milestone list, made under `parent` by the lists themselves.
FloorUnlockInfoItem* BuildMilestoneRow(SceneObject& parent) {
    SceneObject* row = MakeRectObject(parent, "milestone-" + std::to_string(parent.children().size() + 1),
                                      {0.0f, 0.0f}, kMilestoneRowSize);
    AddImage(*row, "art/ui/milestone-row.svg")->raycastTarget = false;
    auto* item = row->AddComponent<FloorUnlockInfoItem>();
    item->unlockedSprite = "art/ui/milestone-on.svg";
    item->lockedSprite = "art/ui/milestone-off.svg";
    item->allIcon = "art/ui/all-floors.svg";
    item->allIconGrey = "art/ui/all-floors-grey.svg";
    // The target in the row's light well; level and multiplier on its plum plate.
    item->targetIcon = Picture(*row, "target", {-254.0f, 4.0f}, {60.0f, 60.0f}, "");
    Text(*row, "levelCaption", {-120.0f, 22.0f}, {140.0f, 26.0f}, "LEVEL", 18.0f);
    item->floorUnlockLevelText = Text(*row, "level", {-120.0f, -10.0f}, {140.0f, 40.0f}, "", 32.0f);
    item->multiplierBackground = Picture(*row, "multiplier", {185.0f, 4.0f}, {170.0f, 56.0f}, "");
    // The pill is drawn a little above the middle of its picture.
    item->floorUnlockMultiplierText = Text(item->multiplierBackground->object(), "text", {0.0f, 3.0f},
                                           {150.0f, 40.0f}, "", 24.0f);
    return item;
}

// The parts of one milestone list: its header and its scroll view in a box of its own.
struct MilestoneList {
    SceneObject* object = nullptr;
    Image* icon = nullptr;
    Label* name = nullptr;
    ScrollView* scroll = nullptr;
};

MilestoneList BuildMilestoneList(SceneObject& lists, std::string name) {
    MilestoneList list;
    list.object = MakeStretchedObject(lists, std::move(name));
    list.icon = Picture(*list.object, "icon", {-286.0f, 318.0f}, {56.0f, 56.0f}, "");
    // The list's title sits on the cream panel itself, so it is written in ink.
    list.name = Text(*list.object, "name", {36.0f, 318.0f}, {560.0f, 50.0f}, "", 30.0f, kPlumInk,
                     HorizontalAlignment::Left);
    list.name->shadowColor = kInkShadow;
    // The box is what the list centres the player's progress in.
    SceneObject* box = MakeRectObject(*list.object, "box", {0.0f, -35.0f}, {620.0f, 610.0f});
    list.scroll = AddScrollView(*MakeStretchedObject(*box, "scroll"));
    return list;
}

// The icon row that switches the lists; a press shows that list and refreshes it.
void BuildPicker(SceneObject& page, const std::vector<SceneObject*>& lists,
                 const std::vector<std::function<void()>>& refreshes, const std::vector<std::string>& icons) {
    SceneObject* picker = MakeRectObject(page, "picker", {0.0f, 352.0f}, {640.0f, 60.0f});
    for (size_t i = 0; i < lists.size(); ++i) {
        const float x = -290.0f + 58.0f * static_cast<float>(i);
        Button* button = MakeButton(*picker, lists[i]->name(), {x, 0.0f}, {52.0f, 52.0f}, icons[i]);
        button->onClick.Connect([lists, refresh = refreshes[i], i] {
            ShowOnly(lists, i);
            refresh();
        });
    }
}

// Returns what opening the page runs: the all-floors list, refreshed.
std::function<void()> BuildMilestonesPage(SceneObject& page, FloorInfoManager& info, const InfoPanelInputs& inputs,
                                          std::vector<FloorUnlockInfoManager*>& floorLists) {
    SceneObject* area = MakeRectObject(page, "lists", {0.0f, -40.0f}, {640.0f, 700.0f});
    const FloorUnlockRowTemplate rows{kMilestoneRowSize, BuildMilestoneRow};
    std::vector<SceneObject*> lists;
    std::vector<std::function<void()>> refreshes;
    std::vector<std::string> icons;
    const MilestoneList all = BuildMilestoneList(*area, "all");
    info.floorInfoIcon = all.icon;
    info.floorNameText = all.name;
    info.unlockScroll = all.scroll;
    info.rowTemplate = rows;
    lists.push_back(all.object);
    refreshes.emplace_back([manager = &info] { manager->UpdateView(); });
    icons.emplace_back("art/ui/all-floors.svg");
    for (Floor* floor : inputs.floors) {
        if (floor == nullptr) continue;
        const MilestoneList list = BuildMilestoneList(*area, "floor-" + std::to_string(floor->order));
        auto* manager = list.object->AddComponent<FloorUnlockInfoManager>();
        manager->floor = floor;
        manager->floorIcon = list.icon;
        manager->floorNameText = list.name;
        manager->unlockScroll = list.scroll;
        manager->rowTemplate = rows;
        floorLists.push_back(manager);
        lists.push_back(list.object);
        refreshes.emplace_back([manager] { manager->UpdateView(); });
        icons.push_back(floor->icon);
    }
    BuildPicker(page, lists, refreshes, icons);
    ShowOnly(lists, 0);
    return [lists, refresh = refreshes.front()] {
        ShowOnly(lists, 0);
        refresh();
    };
}

// --- STATISTIK ------------------------------------------------------------------------------

// One statistic row: its icon in the light well, the caption on the plum plate, the value in the
// plate's dark inset; returns the value.
Label* BuildStatRow(SceneObject& page, std::string name, size_t index, std::string caption, std::string icon) {
    const float y = 330.0f - 100.0f * static_cast<float>(index);
    SceneObject* row = MakeRectObject(page, std::move(name), {0.0f, y}, kStatRowSize);
    AddImage(*row, "art/ui/stat-row.svg")->raycastTarget = false;
    Picture(*row, "icon", {-276.0f, 4.0f}, {44.0f, 44.0f}, std::move(icon));
    Text(*row, "caption", {-90.0f, 4.0f}, {260.0f, 56.0f}, std::move(caption), 26.0f, kWarmWhite,
         HorizontalAlignment::Left, false);
    return Text(*row, "value", {170.0f, 4.0f}, {250.0f, 48.0f}, "", 28.0f, kGold, HorizontalAlignment::Right);
}

StatisticManager* BuildStatisticsPage(SceneObject& page) {
    auto* stats = page.AddComponent<StatisticManager>();
    stats->currentMoneyText = BuildStatRow(page, "money", 0, "Uang", "art/ui/stat-money.svg");
    stats->currentRatingText = BuildStatRow(page, "rating", 1, "Bintang", "art/ui/stat-star.svg");
    stats->currentSessionMoneyText =
        BuildStatRow(page, "sessionMoney", 2, "Uang sejak renovasi", "art/ui/stat-banknotes.svg");
    stats->lifetimeMoneyText = BuildStatRow(page, "lifetimeMoney", 3, "Total uang", "art/ui/stat-coins.svg");
    stats->floorLevelTotalText =
        BuildStatRow(page, "floorLevelTotal", 4, "Total level lantai", "art/ui/stat-floors.svg");
    stats->totalPrestigeCountText =
        BuildStatRow(page, "prestigeCount", 5, "Jumlah renovasi", "art/ui/stat-hammer.svg");
    stats->playtimeText = BuildStatRow(page, "playtime", 6, "Waktu bermain", "art/ui/stat-clock.svg");
    return stats;
}

// --- the frame: title, tabs, close button ------------------------------------------------------

TabViewHeader* BuildTabs(SceneObject& panel) {
    SceneObject* row = MakeRectObject(panel, "tabs", {0.0f, 355.0f}, {640.0f, 96.0f});
    auto* header = row->AddComponent<TabViewHeader>();
    for (size_t i = 0; i < kTabNames.size(); ++i) {
        const float x = -215.0f + 215.0f * static_cast<float>(i);
        Button* button = MakeButton(*row, kTabNames[i], {x, 0.0f}, {200.0f, 96.0f}, "art/ui/tab.svg");
        Label* caption = widgets::Caption(*button, kTabTexts[i], 28.0f);
        // The selected tab cannot be pressed again and stands raised.
        button->disabledSprite = "art/ui/tab-raised.svg";
        auto* tab = button->object().AddComponent<Tab>();
        tab->button = button;
        tab->text = caption;
        header->tabs.push_back(tab);
    }
    return header;
}

// Each tab selects itself, shows its page and runs its page's refresh.
void WireTabs(TabViewHeader& header, const std::vector<SceneObject*>& pages,
              const std::vector<std::function<void()>>& refreshes) {
    for (size_t i = 0; i < header.tabs.size(); ++i) {
        Tab* tab = header.tabs[i];
        tab->button->onClick.Connect([row = &header, tab, pages, refresh = refreshes[i], i] {
            row->SelectTab(tab);
            ShowOnly(pages, i);
            refresh();
        });
    }
}

} // namespace

InfoPanel BuildInfoPanel(SceneObject& parent, const InfoPanelInputs& inputs) {
    InfoPanel built;
    built.panel = MakeRectObject(parent, "infoPanel", {0.0f, 0.0f}, kPanelSize);
    AddImage(*built.panel, "art/ui/panel-wide.svg");
    Text(*built.panel, "title", {0.0f, 448.0f}, {480.0f, 64.0f}, "INFORMASI", 40.0f, kGold);
    built.closeButton = MakeButton(*built.panel, "close", {296.0f, 456.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    built.tabs = BuildTabs(*built.panel);

    // The floor panel's manager sits on the screen itself: its all-floors list is on another page
    // than its summary, and its scroll routine must run whichever of them is shown.
    built.floorInfo = built.panel->AddComponent<FloorInfoManager>();
    built.floorInfo->globalHost = inputs.globalHost;

    SceneObject* pageArea = MakeRectObject(*built.panel, "pages", kPagesAt, kPagesSize);
    std::vector<SceneObject*> pages;
    for (const char* name : kTabNames) pages.push_back(MakeStretchedObject(*pageArea, name));
    BuildFloorsPage(*pages[0], *built.floorInfo, inputs);
    std::function<void()> openMilestones =
        BuildMilestonesPage(*pages[1], *built.floorInfo, inputs, built.floorUnlockInfos);
    built.floorInfo->floorUnlockInfoManagers = built.floorUnlockInfos;
    built.statistics = BuildStatisticsPage(*pages[2]);

    FloorInfoManager* info = built.floorInfo;
    StatisticManager* stats = built.statistics;
    const std::vector<std::function<void()>> refreshes{[info] { info->UpdateDisplay(); }, std::move(openMilestones),
                                                       [stats] { stats->UpdateDisplay(); }};
    WireTabs(*built.tabs, pages, refreshes);
    TabViewHeader* header = built.tabs;
    built.onOpened = [header, pages, refresh = refreshes.front()] {
        header->SelectTab(header->tabs.front());
        ShowOnly(pages, 0);
        refresh();
    };
    header->SelectTab(header->tabs.front());
    ShowOnly(pages, 0);
    return built;
}

} // namespace lumo
