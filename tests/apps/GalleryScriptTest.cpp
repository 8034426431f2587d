// lumo-tower --headless --script against the gallery: taps, scrolling and text checks pass, and a
// failing check exits 1 naming its line.
#include "ProgramRun.h"

#include <gtest/gtest.h>

namespace lumo::test {
namespace {

class GalleryScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("lumo-gallery-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    int Run(const std::string& script, std::string* err, const std::string& extra = "") {
        WriteFile(folder / "run.script", script);
        return RunCommand(std::string("LSAN_OPTIONS=suppressions=") + LUMO_LSAN_SUPPRESSIONS + " SDL_AUDIODRIVER=dummy " +
                              LUMO_TOWER_BINARY + " --headless --gallery --data-dir " LUMO_TEST_DATA_DIR +
                              " --save-dir " + (folder / "save").string() + " --script " +
                              (folder / "run.script").string() + extra,
                          err);
    }
    std::filesystem::path folder;
};

TEST_F(GalleryScriptTest, TapsScrollsAndChecksTexts) {
    std::string err;
    const int status = Run("wait 0.3\n"
                           "expect-text gallery/title Galeri Widget LUMO.\n"
                           "expect-text gallery/controls/sound Bunyi\n"
                           "tap gallery/controls/sound\n"
                           "tap gallery/controls/sound\n"
                           "expect-text gallery/controls/sound Bunyi ×2\n"
                           "expect-hidden gallery/controls/toggle/on\n"
                           "tap gallery/controls/toggle\n"
                           "expect-shown gallery/controls/toggle/on\n"
                           "tap gallery/wheelArea/spin\n"
                           "wait 0.2\n"
                           "expect-text gallery/wheelArea/status Berputar…\n"
                           "scroll-to gallery/list/view/viewport/content/row-200\n"
                           "expect-text gallery/list/view/viewport/content/row-200/label Baris 200\n"
                           "tap gallery/list/view/viewport/content/row-200\n"
                           "quit\n",
                           &err);
    EXPECT_EQ(status, 0) << err;
}

TEST_F(GalleryScriptTest, AFailedCheckExitsOneAndNamesItsLine) {
    std::string err;
    EXPECT_EQ(Run("wait 0.1\nexpect-text gallery/title Salah\n", &err), 1);
    EXPECT_NE(err.find("script line 2: expect-text gallery/title: expected \"Salah\", got \"Galeri Widget LUMO.\""),
              std::string::npos)
        << err;
    EXPECT_EQ(Run("tap gallery/nowhere\n", &err), 1);
    EXPECT_NE(err.find("script line 1: tap gallery/nowhere: no such object"), std::string::npos) << err;
    EXPECT_EQ(Run("bounce\n", &err), 2);
    EXPECT_NE(err.find("script line 1: unknown command \"bounce\""), std::string::npos) << err;
}

TEST_F(GalleryScriptTest, TheWheelTicksOnItsPinsAndStops) {
    std::string err;
    // 600 deg/s losing 3 deg/s every 0.02 s step turns 1,194 degrees. The first pin is 22.5 degrees
    // from the pointer and they come every 45, so 27 pass its centre - but a pass counts when the
    // contact ends, some 8 degrees later, and the 27th stops inside it: 26 ticks.
    const int status = Run("tap gallery/wheelArea/spin\nwait 5.0\nexpect-text gallery/wheelArea/status Berhenti - 26 pin\n",
                           &err);
    EXPECT_EQ(status, 0) << err;
}

} // namespace
} // namespace lumo::test
