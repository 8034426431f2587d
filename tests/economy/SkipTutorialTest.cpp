// The skip-tutorial rule on a real store: which saves get the finished step and the prompt keys,
// and which are left exactly as they were.
#include "economy/PreferenceKeys.h"
#include "economy/SkipTutorial.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

using namespace PreferenceKeys;

constexpr int32_t kUnrelatedValue = 123456; // a key the rule has no business touching

struct SkipCase {
    const char* name;
    std::optional<int32_t> storedStep;         // "TutorState" before; none = absent
    std::vector<std::pair<int32_t, int32_t>> storedPrompts; // prompt id -> value already stored
    int32_t stepAfter;
    bool promptsWritten;                       // the absent prompt keys are added with 1
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipTutorialTest : public ::testing::TestWithParam<SkipCase> {
protected:
    TempFolder folder;
    std::filesystem::path File() const { return folder.Path() / "preferences.sqlite"; }
};

TEST_P(SkipTutorialTest, FinishesOnlyAnUnfinishedTutorial) {
    const SkipCase& c = GetParam();
    {
        const auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("moneySeen", kUnrelatedValue));
        if (c.storedStep) {
            ASSERT_TRUE(store->SetInt(PREF_TUTORIAL_STATE, *c.storedStep));
        }
        for (const auto& [id, value] : c.storedPrompts) {
            ASSERT_TRUE(store->SetInt(SpecialTutorKey(id), value));
        }
        EXPECT_TRUE(SkipTutorial(*store));
    }
    // Read back from a fresh handle: what the next start of the game would find.
    const auto store = PreferenceStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt(PREF_TUTORIAL_STATE, -1), c.stepAfter);
    EXPECT_EQ(store->GetInt("moneySeen"), kUnrelatedValue);
    for (const int32_t id : {19, 20, 21, 38, 39}) {
        const std::string key = SpecialTutorKey(id);
        std::optional<int32_t> before;
        for (const auto& [storedId, value] : c.storedPrompts) {
            if (storedId == id) before = value;
        }
        if (before) {
            EXPECT_EQ(store->GetInt(key, -1), *before) << key << " was already there and keeps its value";
        } else if (c.promptsWritten) {
            EXPECT_EQ(store->GetInt(key, -1), 1) << key;
        } else {
            EXPECT_FALSE(store->HasKey(key)) << key << " written into a finished save";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipTutorialTest,
    ::testing::Values(SkipCase{"NoStep", std::nullopt, {}, 37, true},
                      SkipCase{"StepZero", 0, {}, 37, true},
                      SkipCase{"MidTutorial", 20, {}, 37, true},
                      SkipCase{"LastStepBeforeTheEnd", 36, {}, 37, true},
                      SkipCase{"AlreadyFinished", 37, {}, 37, false},
                      SkipCase{"BeyondTheEndStays", 40, {}, 40, false},
                      SkipCase{"SomePromptsAlreadyShown", 5, {{20, 1}, {38, 7}}, 37, true},
                      SkipCase{"FinishedWithAPromptLeftAlone", 37, {{19, 1}}, 37, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A step stored as text (not the game's own write) reads as 0: the tutorial would run, so the
// rule replaces it with the finished step.
TEST(SkipTutorial, AStepOfTheWrongTypeCountsAsUnfinished) {
    TempFolder folder;
    const auto store = PreferenceStore::Open(folder.Path() / "preferences.sqlite");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString(PREF_TUTORIAL_STATE, "40"));
    EXPECT_TRUE(SkipTutorial(*store));
    EXPECT_EQ(store->GetInt(PREF_TUTORIAL_STATE, -1), kFinishedTutorialState);
}

} // namespace
} // namespace lumo
