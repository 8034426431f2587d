// A milestone row: level and factor texts, the target icon, the tier colours and the background.
#include "economy/Floor.h"
#include "economy/Multiplier.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "tower/FloorUnlockInfoItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo {
namespace {

// A row with every part authored, over two floors with icons of their own.
class FloorUnlockInfoItemTest : public ::testing::Test {
protected:
    FloorUnlockInfoItemTest() {
        // No two sprite names in this setup are alike, so a wrong choice of icon or background
        // cannot pass by coincidence.
        news.icon = "news.svg";
        news.greyIcon = "news-grey.svg";
        music.icon = "music.svg";
        music.greyIcon = "music-grey.svg";
        item = row.AddComponent<FloorUnlockInfoItem>();
        item->targetIcon = AddImage(*row.AddChild("target"), "");
        item->multiplierBackground = AddImage(*row.AddChild("background"), "");
        item->floorUnlockLevelText = AddLabel(*row.AddChild("level"), "", 20.0f);
        item->floorUnlockMultiplierText = AddLabel(*row.AddChild("factor"), "", 20.0f);
        item->unlockedSprite = "on.svg";
        item->lockedSprite = "off.svg";
        item->allIcon = "all.svg";
        item->allIconGrey = "all-grey.svg";
    }

    Floor news;
    Floor music;
    // Declared after the floors, so the row and its component are destroyed before the floors that
    // a milestone may point to.
    SceneObject row{"row"};
    // Owned by row; valid for the whole test.
    FloorUnlockInfoItem* item = nullptr;
};

TEST_F(FloorUnlockInfoItemTest, ShowsTargetColourAndBackgroundForReachedAndLockedMilestones) {
    struct Case {
        const char* name;
        std::vector<Floor*> targets;
        bool unlocked;
        const char* icon;
        const char* background;
        Color color;
    };
    // The colours are compared for equality, so they are written as quotients of 255 and not as
    // rounded decimals.
    const Color gold{246.0f / 255.0f, 213.0f / 255.0f, 80.0f / 255.0f, 1.0f};
    const Color grey{218.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f};
    const Case cases[] = {
        {"one target, reached", {&music}, true, "music.svg", "on.svg", gold},
        {"one target, locked", {&music}, false, "music-grey.svg", "off.svg", grey},
        {"two targets, reached", {&news, &music}, true, "all.svg", "on.svg", gold},
        {"two targets, locked", {&news, &music}, false, "all-grey.svg", "off.svg", grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The milestone counts the news floor's levels but may lift other floors.
        FloorUnlock milestone(&news, 25, 3.0f, c.targets);
        // The row holds a pointer to a milestone that lives for one round of the loop, so it is
        // set again before each UpdateDisplay.
        item->floorUnlock = &milestone;
        item->UpdateDisplay(c.unlocked);
        // The single target is the music floor while the levels are counted on the news floor, so
        // a row that took its icon from the counting floor would fail here. With two targets the
        // shared icon replaces both floors' own.
        EXPECT_EQ(item->targetIcon->sprite(), c.icon);
        EXPECT_EQ(item->multiplierBackground->sprite(), c.background);
        EXPECT_EQ(item->floorUnlockLevelText->text(), "25");
        EXPECT_EQ(item->floorUnlockMultiplierText->text(), "PROFIT X3");
        EXPECT_EQ(item->floorUnlockLevelText->color(), c.color);
        EXPECT_EQ(item->floorUnlockMultiplierText->color(), c.color);
    }
}

TEST(FloorUnlockInfoItemText, TheFactorIsWrittenWithoutTrailingZeros) {
    struct Case { float factor; const char* text; };
    // 10 has to keep its zero, since that one is not behind a decimal point. 0.1f has no exact
    // binary value and is slightly above 0.1, so the text has to be rounded before zeros are
    // dropped.
    const Case cases[] = {{2.0f, "PROFIT X2"}, {1.5f, "PROFIT X1.5"}, {10.0f, "PROFIT X10"}, {0.1f, "PROFIT X0.1"},
                          {2.25f, "PROFIT X2.25"}};
    for (const Case& c : cases) EXPECT_EQ(FloorUnlockInfoItem::MultiplierText(c.factor), c.text) << c.factor;
}

TEST_F(FloorUnlockInfoItemTest, ARowWithoutMilestoneKeepsWhatItShows) {
    // Neither value could come from the row's own setup, so finding them afterwards shows that
    // UpdateDisplay returned without writing. Passing true adds a request that would otherwise
    // change the icon.
    item->floorUnlockLevelText->SetText("7");
    item->targetIcon->SetSprite("kept.svg");
    item->floorUnlock = nullptr;
    item->UpdateDisplay(true);
    EXPECT_EQ(item->floorUnlockLevelText->text(), "7");
    EXPECT_EQ(item->targetIcon->sprite(), "kept.svg");
}

} // namespace
} // namespace lumo
