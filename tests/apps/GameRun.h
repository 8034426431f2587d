#pragma once
// Runs the game program (lumo-tower without --gallery) on a script in a scratch folder of its
// own: the save folder, the script and what the script writes all live there.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lumo::test {

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("lumo-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) std::filesystem::remove_all(folder, ec);
    }

    // Headless, on the shipped data, the game clock at `clock`; `extra` adds options. A run about
    // something else than the tutorial starts with it finished (`--skip-tutorial`).
    int Play(const std::string& script, std::string* err, const std::string& extra = "", int64_t clock = kStart) {
        return RunCommand(Command(script, extra, clock), err);
    }

    // The command line Play runs; the script goes to `scriptName` in the scratch folder. `headless`
    // false asks for a window.
    std::string Command(const std::string& script, const std::string& extra = "", int64_t clock = kStart,
                        const std::string& scriptName = "run.lumo", bool headless = true) {
        const std::string options = (withTutorial ? "" : " --skip-tutorial") + extra;
        WriteFile(folder / scriptName, script);
        return "cd " + folder.string() + " && LSAN_OPTIONS=suppressions=" LUMO_LSAN_SUPPRESSIONS
               " SDL_AUDIODRIVER=dummy " LUMO_TOWER_BINARY + std::string(headless ? " --headless" : "") +
               " --data-dir " LUMO_TEST_DATA_DIR " --save-dir " + (folder / "save").string() +
               " --clock " + std::to_string(clock) + " --script " + (folder / scriptName).string() + options;
    }

    static constexpr int64_t kStart = 1767258000; // 2026-01-01 09:00 UTC
    std::filesystem::path folder;
    bool withTutorial = false; // the run meets the tutorial as a new player does
};

} // namespace lumo::test
