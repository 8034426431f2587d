#pragma once
// The game in a real 540 x 960 window under Xvfb, for the screenshot tests: scripts run with a
// given clock, their screenshots land in the test artefacts, and a save can be put in the store
// first, as an earlier run would have left it. Skipped where xvfb-run is missing.
#include "GameRun.h"

#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::test {

class WindowRun : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        if (RunCommand("command -v xvfb-run >/dev/null", nullptr) != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the screenshot test needs it";
        }
        artefacts = LUMO_TEST_ARTIFACT_DIR;
        std::filesystem::create_directories(artefacts);
    }

    // A run about something else than the tutorial starts with it finished (`--skip-tutorial`).
    int PlayInWindow(const std::string& script, int64_t clock, std::string* err) {
        WriteFile(folder / "run.lumo", script);
        // The X libraries keep allocations to the end of the process; the leak checks are the unit tests'.
        return RunCommand("cd " + artefacts.string() +
                              " && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' " +
                              LUMO_TOWER_BINARY " --window 540x960 --data-dir " LUMO_TEST_DATA_DIR " --save-dir " +
                              (folder / "save").string() + " --clock " + std::to_string(clock) + " --script " +
                              (folder / "run.lumo").string() + (withTutorial ? "" : " --skip-tutorial"),
                          err);
    }

    void StoreSave(const std::filesystem::path& saveFile) {
        const std::optional<std::string> text = FileSystem::ReadTextFile(saveFile);
        ASSERT_TRUE(text) << saveFile;
        std::string error;
        const auto store = PreferenceStore::Open(folder / "save" / "preferences.sqlite", &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->SetString("localSave", *text));
    }

    std::filesystem::path artefacts;
};

} // namespace lumo::test
