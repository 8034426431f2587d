// The in-game phone's status bar, and the device answers it is filled from.
#include "platform/Clock.h"
#include "support/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/FakeServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"
#include "presentation/PhoneUIManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace lumo {
namespace {

using test::OnlineDevice;

// A status bar as the phone's layout has it: date on the left, battery and wifi on the right.
class PhoneUITest : public ::testing::Test {
protected:
    // The parts, clock and device are all handed over before the scene enters the engine, so the
    // phone's first frame finds them in place.
    PhoneUITest() {
        auto scene = std::make_unique<Scene>("play");
        AddCanvas(scene->root());
        SceneObject& root = scene->root();
        SceneObject* bar = MakeRectObject(root, "statusBar", {0.0f, 0.0f}, {400.0f, 40.0f});
        phone = bar->AddComponent<PhoneUIManager>();
        phone->dateText = AddLabel(*MakeRectObject(*bar, "date", {-120.0f, 0.0f}, {160.0f, 40.0f}), "", 20.0f);
        phone->rightRect = MakeRectObject(*bar, "right", {120.0f, 0.0f}, {160.0f, 40.0f});
        phone->batteryPercentageText =
            AddLabel(*MakeRectObject(*phone->rightRect, "percent", {0.0f, 0.0f}, {60.0f, 40.0f}), "", 20.0f);
        phone->batteryBar = AddImage(*MakeRectObject(*phone->rightRect, "battery", {40.0f, 0.0f}, {30.0f, 16.0f}), "");
        phone->batteryBar->type = ImageType::Filled;
        phone->wifiIndicator = AddImage(*MakeRectObject(*phone->rightRect, "wifi", {70.0f, 0.0f}, {20.0f, 16.0f}), "");
        // The phone holds the addresses of the fixture's own clock and device, so a test changes
        // what the phone reads by assigning to those members.
        phone->clock = &clock;
        phone->device = &device;
        engine.SetScene(std::move(scene));
        engine.Step(1.0 / 60.0);
    }

    Engine engine;
    Input input;
    // Built from the engine and the input, so it has to be declared after both.
    UiSystem ui{engine, input, nullptr};
    // The second value is the offset from UTC in seconds, 0 here.
    ManualClock clock{1709631000, 0}; // 5 March 2024, 09:30 UTC
    OnlineDevice device;
    PhoneUIManager* phone = nullptr;
};

TEST_F(PhoneUITest, TheDateIsTodaysLocalDateWrittenDayMonthYear) {
    phone->UpdateDisplay();
    EXPECT_EQ(phone->dateText->text(), "05/03/2024");
    // 20:00 UTC on New Year's Eve is already the new year in Jakarta (UTC+7).
    clock = ManualClock{1735675200, 7 * 3600};
    // 20:00 plus 7 hours is 03:00 on 1 January, so the offset must be added before the day, month
    // and year are taken.
    phone->UpdateDisplay();
    EXPECT_EQ(phone->dateText->text(), "01/01/2025");
}

// Only the text is rounded; the fill keeps the exact level. 0.125 gives 12.5, shown as 13% where
// cutting off would show 12%, and 0.004 gives 0.4, shown as 0%.
TEST_F(PhoneUITest, TheBatteryShowsItsLevelAsFillAndWholePercent) {
    struct Case {
        std::optional<float> level;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {0.57f, 0.57f, "57%"},
        {0.0f, 0.0f, "0%"},
        {1.0f, 1.0f, "100%"},
        {0.125f, 0.125f, "13%"},  // a half rounds up
        {0.004f, 0.004f, "0%"},
        {std::nullopt, 1.0f, "100%"}, // no battery: shown full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        device.battery = c.level;
        phone->UpdateDisplay();
        EXPECT_FLOAT_EQ(phone->batteryBar->fillAmount(), c.fill);
        EXPECT_EQ(phone->batteryPercentageText->text(), c.text);
    }
}

TEST_F(PhoneUITest, TheWifiMarkFollowsTheNetwork) {
    device.online = true;
    phone->UpdateDisplay();
    EXPECT_TRUE(phone->wifiIndicator->object().activeSelf());
    // Going offline on the same phone shows that each update sets the mark anew, hiding its object
    // and not just leaving it as it was.
    device.online = false;
    phone->UpdateDisplay();
    EXPECT_FALSE(phone->wifiIndicator->object().activeSelf());
}

// Clearing these pointers leaves the objects in the scene, so the percent label is still there to
// be filled although the phone no longer knows the rect that holds it.
TEST_F(PhoneUITest, AStatusBarWithMissingPartsFillsTheRest) {
    phone->dateText = nullptr;
    phone->wifiIndicator = nullptr;
    phone->rightRect = nullptr;
    device.battery = 0.5f;
    phone->UpdateDisplay();
    EXPECT_EQ(phone->batteryPercentageText->text(), "50%");
}

// A power-supply folder as the kernel lays it out, one sub-folder per supply.
class PowerSupplyFolder {
public:
    // No capacity means no capacity file at all, not an empty one. The type file reads the same
    // for every supply, so in these cases the mains entry differs from a battery only by lacking
    // that file.
    void Add(const std::string& supply, const std::optional<std::string>& capacity) {
        std::filesystem::create_directories(folder.Path() / supply);
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // anything reads the folder.
        std::ofstream(folder.Path() / supply / "type") << "Battery\n";
        if (capacity) std::ofstream(folder.Path() / supply / "capacity") << *capacity;
    }
    std::string Path() const { return folder.Path().string(); }

private:
    TempFolder folder;
};

TEST(DeviceStatusTest, TheBatteryIsTheFirstSupplyWithACapacity) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> supplies;
        std::optional<float> level;
    };
    // BAT1 is added before BAT0 and yet 80 is expected, so the name decides and not the order of
    // creation. A capacity of 104 would be 1.04 and is held to 1.
    const Case cases[] = {
        {"a laptop battery", {{"AC", std::nullopt}, {"BAT0", "57\n"}}, 0.57f},
        {"two batteries, by name", {{"BAT1", "20\n"}, {"BAT0", "80\n"}}, 0.8f},
        {"an unreadable capacity is skipped", {{"BAT0", "full\n"}, {"BAT1", "40\n"}}, 0.4f},
        {"out of range is clamped", {{"BAT0", "104\n"}}, 1.0f},
        {"mains only", {{"AC", std::nullopt}}, std::nullopt},
        {"no supplies", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's supplies out of the next.
        PowerSupplyFolder folder;
        for (const auto& [supply, capacity] : c.supplies) folder.Add(supply, capacity);
        const std::optional<float> level = SystemDeviceStatus(folder.Path()).BatteryLevel();
        // Once both are known to agree on having a value, checking one is enough before reading
        // both.
        ASSERT_EQ(level.has_value(), c.level.has_value());
        if (level) {
            EXPECT_FLOAT_EQ(*level, *c.level);
        }
    }
}

// A missing folder must give an empty level and not an error; the phone shows an empty level as
// 100%.
TEST(DeviceStatusTest, AMissingPowerSupplyFolderMeansNoBattery) {
    EXPECT_FALSE(SystemDeviceStatus("/nonexistent/power_supply").BatteryLevel().has_value());
}

} // namespace
} // namespace lumo
