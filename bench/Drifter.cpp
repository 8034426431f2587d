/*
 * Scatters pictures over the canvas and keeps them all moving as a steady load. AddDriftingImages
 * fills in each Drifter's fields just after adding it; Start then reads them to choose one endless
 * tween and launch the alpha routine, so kind and seconds must be set before Start runs.
 */
#include "Drifter.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"

#include <cmath>
#include <string>

namespace lumo {
namespace {

// The fractional part of i times an irrational number: an even spread with no clumps, and the
// same every run.
float Spread(int i, float irrational) {
    const float v = static_cast<float>(i) * irrational;
    // Lies from 0 up to 1: i = 3 with 0.618034 gives 1.854, so 0.854.
    return v - std::floor(v);
}

} // namespace

void Drifter::Start() {
    SceneObject& o = object();
    if (kind == DriftKind::Position && o.rect() != nullptr) {
        SceneTweens::MoveAnchored(o, o.rect()->anchoredPosition + travel, seconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    } else {
        // A Position drifter whose object has no rect also lands here and scales.
        SceneTweens::Scale(o, 1.0f + growth, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    StartRoutine(Pulse());
}

Routine Drifter::Pulse() {
    while (true) {
        co_await WaitNextFrame();
        // Alpha swings between 0.5 and 1, once in about 2.1 seconds.
        if (image != nullptr) image->SetAlpha(0.75f + 0.25f * std::sin(phase + static_cast<float>(time().time) * 3.0f));
    }
}

int AddDriftingImages(SceneObject& parent, const DriftOptions& options) {
    const Vector2 canvas = Canvas::kDesignSize;
    const Vector2 room{canvas.x - options.size.x, canvas.y - options.size.y};
    for (int i = 0; i < options.count; ++i) {
        // Different multipliers for x and y keep the places off one diagonal; i = 0 gives -0.5 of
        // the room on both axes.
        const Vector2 place{(Spread(i, 0.6180340f) - 0.5f) * room.x, (Spread(i, 0.7548777f) - 0.5f) * room.y};
        SceneObject* o = MakeRectObject(parent, "drift-" + std::to_string(i), place, options.size);
        Image* image = AddImage(*o, options.sprite);
        image->raycastTarget = false;
        auto* drifter = o->AddComponent<Drifter>();
        drifter->image = image;
        drifter->kind = options.mixScale && i % 2 == 1 ? DriftKind::Scale : DriftKind::Position;
        // One way takes 0.8 to 1.2 seconds, so neighbours drift out of step.
        drifter->seconds = 0.8f + 0.4f * Spread(i, 0.4142136f);
        drifter->phase = 6.2831853f * Spread(i, 0.3247180f);
    }
    return options.count;
}

} // namespace lumo
