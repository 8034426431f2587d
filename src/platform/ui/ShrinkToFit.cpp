#include "platform/ui/ShrinkToFit.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace lumo {

void ShrinkToFit::TakeLabels() {
    taken = true;
    for (const auto& child : object().children()) {
        if (Label* label = child->GetComponent<Label>()) labels.push_back({label, label->fontSize()});
    }
}

float ShrinkToFit::NeededWidth() const {
    float needed = 0.0f;
    int shown = 0;
    for (const Sized& s : labels) {
        if (!s.label->object().activeSelf() || !s.label->enabled()) continue;
        // A label's preferred width follows its font size, so this is its width at full size.
        needed += s.label->LayoutSizesAlong(Axis::Horizontal).preferred / current;
        ++shown;
    }
    if (const auto* row = object().GetComponent<LinearLayoutGroup>()) {
        needed += row->padding.left + row->padding.right + row->spacing * static_cast<float>(std::max(shown - 1, 0));
    }
    return needed;
}

void ShrinkToFit::LateUpdate() {
    if (!taken) TakeLabels();
    const float available = object().RectSize().x;
    const float needed = NeededWidth();
    if (available <= 0.0f || needed <= 0.0f) return;
    const float wanted = std::clamp(available / needed, minimumScale, 1.0f);
    // Small changes are left alone, so a growing amount does not re-lay its text every frame.
    if (std::fabs(wanted - current) < 0.02f && wanted < 1.0f) return;
    if (wanted == current) return;
    current = wanted;
    for (const Sized& s : labels) s.label->SetFontSize(s.authoredSize * current);
}

} // namespace lumo
