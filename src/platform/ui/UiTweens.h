#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace lumo {

class CanvasGroup;
class Graphic;
class Image;
class ScrollView;

// Tweens on interface widgets: colours, fades, canvas-group fades, fill amounts and scroll
// positions. Each is aimed at the widget's object (so killing by that target, or removing the
// object, ends it) and runs in the engine of its scene; outside a live scene they are inert
// handles. A widget removed on its own while its tween runs is simply no longer written.
namespace UiTweens {

TweenHandle Color(Graphic& graphic, lumo::Color end, float duration);
TweenHandle Fade(Graphic& graphic, float alphaEnd, float duration);
TweenHandle Fade(CanvasGroup& group, float alphaEnd, float duration);
TweenHandle FillAmount(Image& image, float end, float duration);
// Towards a normalised position (see ScrollView); the view's own motion stops while it runs.
TweenHandle NormalizedPosition(ScrollView& view, Vector2 end, float duration);

} // namespace UiTweens
} // namespace lumo
