#pragma once
#include <cstdint>
#include <vector>

namespace lumo {

// What the tower, the pop-ups and the back key ask of the tutorial and report to it. The tutorial
// controller implements it and registers itself with SetInstance; while none is registered every
// caller skips its tutorial step, as a scene without a tutorial would.
class TutorialHooks {
public:
    virtual ~TutorialHooks() = default;

    static TutorialHooks* Instance() { return current; }
    static void SetInstance(TutorialHooks* hooks) { current = hooks; }

    virtual bool isTutorial() const = 0;          // the scripted tutorial is running
    virtual int32_t tutorialState() const = 0;    // the step it stands at
    virtual bool isTutorialPlaying() const = 0;   // a step is being presented
    virtual void SetTutorialPlaying(bool playing) = 0;
    virtual int32_t specialState() const = 0;     // 1 while the low-rating warning shows

    virtual void CheckTutorial(int32_t id) = 0;
    virtual void CheckTutorial(const std::vector<int32_t>& ids) = 0;
    virtual void BypassTutorial(int32_t id, bool force) = 0;
    virtual void PlaySpecialTutorPref(int32_t id) = 0;
    virtual void CheckSpecialTutorial(int32_t id) = 0;

    virtual bool IsNextBuyElementShown() const = 0; // the "next buy" hint of step 3's floor
    virtual void ShowNextBuyElement() = 0;
    virtual void MoveCursorTo(int32_t cursorPosIndex) = 0; // element of `cursorPos`
    virtual bool IsPhoneShown() const = 0;          // the large or the small phone is shown

private:
    static inline TutorialHooks* current = nullptr;
};

} // namespace lumo
