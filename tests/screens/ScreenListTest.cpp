// The lists of `make screens`: a screen a line, the saves they start from, and the mistakes a
// line can hold, named by file and line.
#include "screens/ScreenList.h"

#include <gtest/gtest.h>

namespace lumo::screens {
namespace {

const char* kSaves = "# NAME AWAY OPTIONS\nnew 0\nbusy 3600 --money 5e12 --floor 1=120\n";

TEST(ScreenList, ReadsScreensWithTheirSavesFlagsAndSteps) {
    std::string error;
    // The shop line has runs of blanks and a closing semicolon, so it also shows that neither adds
    // an empty word or step.
    const auto list = ScreenList::Parse(
        "# a comment\n\ntower busy skins,check wait 1\nshop   new  -  tap play/footer/shop ; wait 0.5 ;\n", kSaves, &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->screens.size(), 2u);
    const Screen& tower = list->screens[0];
    EXPECT_TRUE(tower.inEverySkin && tower.checked);
    EXPECT_EQ(tower.steps, std::vector<std::string>{"wait 1"});
    const Screen& shop = list->screens[1];
    EXPECT_FALSE(shop.inEverySkin || shop.checked);
    EXPECT_EQ(shop.steps, (std::vector<std::string>{"tap play/footer/shop", "wait 0.5"}));
    const PreparedSave* busy = list->FindSave("busy");
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->awaySeconds, 3600);
    // Each option and its value are separate words, and "1=120" stays whole.
    EXPECT_EQ(busy->toolOptions, (std::vector<std::string>{"--money", "5e12", "--floor", "1=120"}));
    EXPECT_TRUE(list->FindSave("new")->toolOptions.empty());
}

TEST(ScreenList, RefusesAMistakeNamingItsLine) {
    struct Case {
        const char* screens;
        const char* saves;
        const char* error;
    };
    for (const Case c : {Case{"tower busy skins,colour wait 1\n", kSaves, "screens.list line 1: unknown flag \"colour\""},
                         Case{"a new -\nb gone - wait 1\n", kSaves, "screens.list line 2: no save named gone"},
                         Case{"a new -\na busy -\n", kSaves, "screens.list line 2: a second screen named a"},
                         Case{"a new\n", kSaves, "screens.list line 1: a screen needs a name, a save and flags"},
                         Case{"", "new soon\n", "saves.list line 1: the seconds away must be a whole number of 0 or more"},
                         Case{"", "new -5\n", "saves.list line 1: the seconds away must be a whole number of 0 or more"},
                         Case{"", "new 0\nnew 1\n", "saves.list line 2: a second save named new"}}) {
        std::string error;
        EXPECT_FALSE(ScreenList::Parse(c.screens, c.saves, &error)) << c.screens << c.saves;
        // The whole message is compared, so rewording one in ScreenList.cpp means changing it here
        // too.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace lumo::screens
