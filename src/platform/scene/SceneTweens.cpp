/*
 * Builds tweens that read and write an object's transform through getter and setter lambdas, run
 * by the tween manager of the engine its scene belongs to. A call goes through Aimed, which finds
 * that manager, lets the caller's lambda create the tween and then marks the object as its target.
 * Kill later finds the tweens by that same address. The lambdas hold raw pointers, so a tween must
 * not outlive its object. No state is kept here.
 */
#include "platform/scene/SceneTweens.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace lumo::SceneTweens {
namespace {

// Follows object to scene to engine and gives null at the first missing link; Aimed turns that
// into an empty handle and Kill into a count of 0.
TweenManager* ManagerOf(const SceneObject& object) {
    Scene* scene = object.scene();
    Engine* engine = scene != nullptr ? scene->engine() : nullptr;
    return engine != nullptr ? &engine->tweens() : nullptr;
}

// Builds one tween in the object's engine and aims it at the object.
template <typename Make>
TweenHandle Aimed(SceneObject& object, Make make) {
    TweenManager* tweens = ManagerOf(object);
    // Returns before `make` runs, so the builders can use the manager without checking it.
    if (tweens == nullptr) return {};
    TweenHandle handle = make(*tweens, &object);
    // Kill passes this same address to KillTarget; without it the tween would not be found by
    // object and could go on using a dangling pointer.
    handle.SetTarget(&object);
    return handle;
}

} // namespace

TweenHandle Move(SceneObject& object, Vector3 worldEnd, float duration) {
    // The outer lambda may capture by reference because it runs before Aimed returns; the inner
    // ones outlive this call, so they copy the pointer.
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.To([o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, worldEnd, duration);
    });
}

TweenHandle MoveX(SceneObject& object, float worldX, float duration) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.To([o] { return o->position().x; },
                    [o](float x) {
                        // Reads the position afresh at each step and replaces x alone, so other
                        // movement in y or z survives: at (10, 50, 0) a step to 20 writes (20, 50,
                        // 0).
                        Vector3 p = o->position();
                        p.x = x;
                        o->SetPosition(p);
                    },
                    worldX, duration);
    });
}

TweenHandle MoveY(SceneObject& object, float worldY, float duration) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.To([o] { return o->position().y; },
                    [o](float y) {
                        Vector3 p = o->position();
                        p.y = y;
                        o->SetPosition(p);
                    },
                    worldY, duration);
    });
}

TweenHandle MoveLocal(SceneObject& object, Vector3 localEnd, float duration) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.To([o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); }, localEnd, duration);
    });
}

TweenHandle MoveAnchored(SceneObject& object, Vector2 anchoredEnd, float duration) {
    // The rect lives as long as its object, and the tween is killed with the object.
    RectTransform* rect = &object.MakeRect();
    return Aimed(object, [&](TweenManager& t, SceneObject*) {
        return t.To([rect] { return rect->anchoredPosition; }, [rect](Vector2 v) { rect->anchoredPosition = v; },
                    anchoredEnd, duration);
    });
}

TweenHandle Scale(SceneObject& object, Vector3 end, float duration) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.To([o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, end, duration);
    });
}

TweenHandle Scale(SceneObject& object, float uniformEnd, float duration) {
    return Scale(object, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenHandle Rotate(SceneObject& object, float degreesEnd, float duration) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        // Nothing here picks the shorter way round: from 350 degrees, an end of 10 is handed over
        // as 10, not 370.
        return t.To([o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); }, degreesEnd, duration);
    });
}

TweenHandle PunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        // Writes the whole local scale, as Scale does, so running both at once on one object makes
        // them overwrite each other.
        return t.Punch([o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, punch, duration,
                       vibrato, elasticity);
    });
}

TweenHandle PunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.Punch([o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); }, punch, duration,
                       vibrato, elasticity);
    });
}

TweenHandle ShakePosition(SceneObject& object, Vector3 strength, float duration, int vibrato, float randomness) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.Shake([o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); }, strength,
                       duration, vibrato, randomness);
    });
}

TweenHandle ShakeRotation(SceneObject& object, float strength, float duration, int vibrato, float randomness) {
    return Aimed(object, [&](TweenManager& t, SceneObject* o) {
        return t.Shake([o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); }, strength,
                       duration, vibrato, randomness);
    });
}

int Kill(SceneObject& object, bool complete) {
    TweenManager* tweens = ManagerOf(object);
    return tweens != nullptr ? tweens->KillTarget(&object, complete) : 0;
}

} // namespace lumo::SceneTweens
