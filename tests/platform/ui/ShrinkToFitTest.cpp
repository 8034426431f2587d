// A row of labels that would run past its width shrinks together, never below its minimum, and
// returns to its authored size once the text fits again.
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShrinkToFit.h"
#include "support/UiFixture.h"

namespace lumo::testing {
namespace {

class ShrinkToFitTest : public UiFixture {
protected:
    // A 200-wide row with 10 between its labels: an amount at size 40 and a magnitude word at 20
    // (each character is half its font size wide).
    void SetUp() override {
        row = MakeRectObject(root(), "row", {0.0f, 0.0f}, {200.0f, 60.0f});
        row->AddComponent<HorizontalLayoutGroup>()->spacing = 10.0f;
        amount = AddLabel(*MakeRectObject(*row, "amount", {}, {10.0f, 60.0f}), "Rp1", 40.0f);
        word = AddLabel(*MakeRectObject(*row, "word", {}, {10.0f, 60.0f}), "", 20.0f);
        fit = row->AddComponent<ShrinkToFit>();
        Frame();
    }

    SceneObject* row = nullptr;
    Label* amount = nullptr;
    Label* word = nullptr;
    ShrinkToFit* fit = nullptr;
};

TEST_F(ShrinkToFitTest, ShrinksTogetherOnlyWhileTheTextIsTooWide) {
    struct Step {
        const char* amount;
        const char* word;
        float scale; // 200 over the width needed at full size, within [0.5, 1]
    };
    const Step steps[] = {
        {"Rp1", "", 1.0f},                       // 60 wide
        {"Rp123,45", "Triliun", 200.0f / 240.0f}, // 160 + 10 + 70
        {"Rp123,45", "Sekstiliun", 200.0f / 270.0f},
        {"Rp123456789012", "Sekstiliun", 0.5f},   // 280 + 10 + 100: held at the minimum
        {"Rp12", "Juta", 1.0f},                  // 80 + 10 + 40 fits again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.amount) + " " + s.word);
        amount->SetText(s.amount);
        word->SetText(s.word);
        Frame();
        EXPECT_NEAR(fit->scale(), s.scale, 0.021f);
        EXPECT_NEAR(amount->fontSize(), 40.0f * fit->scale(), 1e-4f);
        EXPECT_NEAR(word->fontSize(), 20.0f * fit->scale(), 1e-4f);
    }
}

} // namespace
} // namespace lumo::testing
