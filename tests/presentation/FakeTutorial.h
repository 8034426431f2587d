/*
 * Serves the tutorial queries from plain fields and logs the checks, bypasses and special-tutorial
 * calls as text. The constructor makes the object the current TutorialHooks instance and the
 * destructor sets that instance to null, not back to an earlier one, so the lives of two fakes
 * must not overlap.
 */
#pragma once
// A tutorial that answers what a test sets and records what it is told; installed for the life of
// the object.
#include "presentation/TutorialHooks.h"

#include <string>
#include <vector>

namespace lumo::testing {

class FakeTutorial final : public TutorialHooks {
public:
    FakeTutorial() { TutorialHooks::SetInstance(this); }
    ~FakeTutorial() override { TutorialHooks::SetInstance(nullptr); }
    // A copy would not install itself, yet its destructor would still clear the instance under the
    // original.
    FakeTutorial(const FakeTutorial&) = delete;
    FakeTutorial& operator=(const FakeTutorial&) = delete;

    bool isTutorial() const override { return running; }
    int32_t tutorialState() const override { return state; }
    bool isTutorialPlaying() const override { return playing; }
    // Changes the field that isTutorialPlaying reads and leaves no log entry, so a test checks
    // playing instead.
    void SetTutorialPlaying(bool value) override { playing = value; }
    int32_t specialState() const override { return special; }

    void CheckTutorial(int32_t id) override { calls.push_back("CheckTutorial " + std::to_string(id)); }
    // The ids are not recorded: a list of one and a list of five leave the same entry.
    void CheckTutorial(const std::vector<int32_t>& /*ids*/) override { calls.emplace_back("CheckTutorial list"); }
    void BypassTutorial(int32_t id, bool /*force*/) override { calls.push_back("BypassTutorial " + std::to_string(id)); }
    void PlaySpecialTutorPref(int32_t id) override { calls.push_back("PlaySpecialTutorPref " + std::to_string(id)); }
    void CheckSpecialTutorial(int32_t id) override { calls.push_back("CheckSpecialTutorial " + std::to_string(id)); }

    bool IsNextBuyElementShown() const override { return false; }
    void ShowNextBuyElement() override {}
    void MoveCursorTo(int32_t /*cursorPosIndex*/) override {}
    bool IsPhoneShown() const override { return phoneShown; }

    bool running = false;
    int32_t state = 0;
    bool playing = false;
    int32_t special = 0;
    bool phoneShown = false;
    std::vector<std::string> calls;
};

} // namespace lumo::testing
