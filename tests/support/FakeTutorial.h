#pragma once
// The tutorial as every test sees it: answers what a test sets, writes each call it gets as one
// short line ("check 4", "check 4,7,9", "bypass 18", "special 38", "check special 1", "show next
// buy", "playing", "not playing") and keeps where the pointing hand was sent. It is the hooks'
// instance for its lifetime, or from Install() on when a fixture holds it before the scene wants it.
#include "presentation/TutorialHooks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace lumo::test {

class FakeTutorial final : public TutorialHooks {
public:
    enum class Installed { Now, Later };

    explicit FakeTutorial(Installed when = Installed::Now) {
        if (when == Installed::Now) Install();
    }
    ~FakeTutorial() override {
        if (Instance() == this) SetInstance(nullptr);
    }
    FakeTutorial(const FakeTutorial&) = delete;
    FakeTutorial& operator=(const FakeTutorial&) = delete;

    void Install() { SetInstance(this); }

    bool isTutorial() const override { return running; }
    int32_t tutorialState() const override { return state; }
    bool isTutorialPlaying() const override { return playing; }
    void SetTutorialPlaying(bool value) override {
        playing = value;
        calls.emplace_back(value ? "playing" : "not playing");
    }
    int32_t specialState() const override { return special; }

    void CheckTutorial(int32_t id) override { calls.push_back("check " + std::to_string(id)); }
    void CheckTutorial(const std::vector<int32_t>& ids) override {
        std::string line = "check ";
        for (size_t i = 0; i < ids.size(); ++i) line += (i > 0 ? "," : "") + std::to_string(ids[i]);
        calls.push_back(line);
    }
    void BypassTutorial(int32_t id, bool /*force*/) override { calls.push_back("bypass " + std::to_string(id)); }
    void PlaySpecialTutorPref(int32_t id) override { calls.push_back("special " + std::to_string(id)); }
    void CheckSpecialTutorial(int32_t id) override { calls.push_back("check special " + std::to_string(id)); }

    bool IsNextBuyElementShown() const override { return nextBuyShown; }
    void ShowNextBuyElement() override {
        nextBuyShown = true;
        calls.emplace_back("show next buy");
    }
    void MoveCursorTo(int32_t cursorPosIndex) override { cursor.push_back(cursorPosIndex); }
    bool IsPhoneShown() const override { return phoneShown; }

    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }
    // The calls other than the step-10 checks the floors' buy buttons repeat every fixed step.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const std::string& c) { return c != "check 10"; });
        return out;
    }

    bool running = false;      // the scripted tutorial is running
    int32_t state = 0;         // the step it stands at
    bool playing = false;      // a step is being presented
    int32_t special = 0;       // 1 while the low-rating warning shows
    bool phoneShown = false;   // the large or the small phone is shown
    bool nextBuyShown = true;  // the "next buy" hint was shown already
    std::vector<std::string> calls;
    std::vector<int32_t> cursor; // every element of cursorPos the hand was sent to
};

} // namespace lumo::test
