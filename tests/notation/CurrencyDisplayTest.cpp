// The money display's two labels, and the position helpers.
#include "notation/CurrencyDisplay.h"
#include "notation/SceneExtensions.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumo {
namespace {

// Builds the smallest scene that a money display needs: one object with the display and two
// children with the labels it writes to. Both labels are assigned before a test calls SetDisplay.
class CurrencyDisplayTest : public ::testing::Test {
protected:
    CurrencyDisplayTest() {
        auto scene = std::make_unique<Scene>("s");
        SceneObject* money = scene->root().AddChild("money");
        display = money->AddComponent<CurrencyDisplay>();
        display->mainText = money->AddChild("main")->AddComponent<Label>();
        display->notationText = money->AddChild("notation")->AddComponent<Label>();
        // Moving the unique_ptr hands over ownership but leaves the scene where it is in memory,
        // so the display pointer stays valid as long as the engine keeps the scene.
        engine.SetScene(std::move(scene));
    }
    Engine engine;
    CurrencyDisplay* display = nullptr;
};

TEST_F(CurrencyDisplayTest, WritesTheAmountAndShowsTheWordOnlyWhenThereIsOne) {
    struct Case { double amount; bool capitalCurrency, capitalNotation; const char* main; const char* word; bool shown; };
    // 1234567 is 1,234567 million: rounded to three decimals with a decimal comma it reads 1,235,
    // and the word Juta goes to the second label. 500 has no word, so that label is switched off.
    // The two flags set the capitals of the currency sign and of the word separately.
    const Case cases[] = {
        {1234567.0, true, true, "RP1,235", "JUTA", true},
        {1234567.0, false, false, "Rp1,235", "Juta", true},
        {1234567.0, false, true, "Rp1,235", "JUTA", true},
        {500.0, false, false, "Rp500", "", false},
        {std::nan(""), false, false, "Rp0", "", false},
        {std::numeric_limits<double>::infinity(), false, false, "RpInfinity", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        display->SetDisplay(c.amount, c.capitalCurrency, c.capitalNotation);
        EXPECT_EQ(display->mainText->text(), c.main);
        // The text of a hidden label is left unchecked; only its being disabled counts.
        if (c.shown) {
            EXPECT_EQ(display->notationText->text(), c.word);
        }
        EXPECT_EQ(display->notationText->enabled(), c.shown);
        // NaN never equals itself, so this comparison would fail whatever value the display had
        // stored.
        if (!std::isnan(c.amount)) {
            EXPECT_EQ(display->currency(), c.amount);
        }
    }
    // With the last argument left out the word is in capitals too. 1.5 billion gives 1,5, without
    // padding zeros.
    display->SetDisplay(1500000000.0, true);
    EXPECT_EQ(display->mainText->text(), "RP1,5");
    EXPECT_EQ(display->notationText->text(), "MILIAR");
}

TEST_F(CurrencyDisplayTest, FreeKeepsTheLastAmount) {
    display->SetDisplay(2500000.0, false);
    display->SetDisplayFree(true);
    EXPECT_EQ(display->mainText->text(), "GRATIS");
    EXPECT_FALSE(display->notationText->enabled());
    // Showing the free text changes the labels alone; the amount set before can still be read.
    EXPECT_EQ(display->currency(), 2500000.0);
    display->SetDisplayFree(false);
    EXPECT_EQ(display->mainText->text(), "Gratis");
}

TEST(SceneExtensions, ReplaceOneCoordinateAndKeepTheOthers) {
    Scene scene("s");
    SceneObject* parent = scene.root().AddChild("p");
    parent->SetLocalPosition({100.0f, 50.0f, 0.0f});
    SceneObject* o = parent->AddChild("o");
    o->SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The plain setters and getters use world positions. With the parent at x 100, world x 0 means
    // local x -100, and the child's local y of 2 reads as 52 in the world.
    SceneExtensions::SetPositionX(*o, 0.0f);
    EXPECT_FLOAT_EQ(o->localPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(SceneExtensions::GetPositionY(*o), 52.0f);
    SceneExtensions::SetLocalPositionY(*o, 9.0f);
    EXPECT_FLOAT_EQ(o->localPosition().y, 9.0f);
    EXPECT_FLOAT_EQ(SceneExtensions::GetPositionX(*o), 0.0f);
    SceneExtensions::SetLocalPositionZ(*o, 4.0f);
    EXPECT_FLOAT_EQ(SceneExtensions::GetPositionZ(*o), 4.0f);
    // Resets the world position, not the local one, so the local position becomes the negative of
    // the parent's: -100 and -50.
    SceneExtensions::ResetPosition(*o);
    EXPECT_FLOAT_EQ(SceneExtensions::GetPositionX(*o), 0.0f);
    EXPECT_FLOAT_EQ(SceneExtensions::GetPositionY(*o), 0.0f);
    EXPECT_FLOAT_EQ(o->localPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(o->localPosition().y, -50.0f);
}

} // namespace
} // namespace lumo
