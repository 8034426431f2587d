// The developers' self-test component and the save's colour converter it goes through.
#include "debug/TestScript.h"

#include "economy/ColorJson.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumo {
namespace {

// Every log line while it lives.
class LogLines {
public:
    LogLines() : handle(Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogLines() { Log::RemoveListener(handle); }
    std::vector<std::string> lines;

private:
    int handle;
};

TEST(TestScript, WritesTwoAmountsAndBlueThenReadsBlueBack) {
    const LogLines log;
    Engine engine;
    auto scene = std::make_unique<Scene>("s");
    auto* script = scene->root().AddComponent<TestScript>();
    EXPECT_EQ(script->col, (Color{1.0f, 0.0f, 0.0f, 1.0f})); // red until it starts
    engine.SetScene(std::move(scene));
    engine.Step(0.02);

    EXPECT_EQ(script->col, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    const std::vector<std::string> expected = {NotationExtension::LUMOTowerFormat(TestScript::kSmallAmount),
                                               NotationExtension::LUMOTowerFormat(TestScript::kLargeAmount),
                                               R"(Color: {"a":1.0,"r":0.0,"g":0.0,"b":1.0})"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_NE(expected[0], expected[1]);
}

// What the converter writes it reads back whole, in every channel; what is not a colour object it refuses.
TEST(ColorJson, RoundTripsEveryChannelAndRefusesWhatIsNoColour) {
    const Color odd{0.1f, 0.25f, 0.7f, 0.33f};
    EXPECT_EQ(ColorJson::FromJson(ColorJson::ToJson(odd)), odd);
    EXPECT_EQ(ColorJson::FromJson(R"({"r":0.5})"), (Color{0.5f, 0.0f, 0.0f, 0.0f}));
    for (const char* bad : {"", "[1,2]", "{\"r\":", "3"}) {
        EXPECT_FALSE(ColorJson::FromJson(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace lumo
