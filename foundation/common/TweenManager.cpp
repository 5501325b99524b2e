/*
 * Starts tweens on the current engine's runner for images, texts, canvas groups, sprites,
 * transforms, rectangles, cameras and plain numbers. Calls that start one reach the runner through
 * tweens(), which first sees to the settings asset held in the shared handle ins. In an overload
 * pair, the form with a start value writes it to the object at once, then calls the form without
 * it. Velocity forms for object values measure the gap still to cover and turn it into a duration,
 * so the start has to be written before the gap is measured. The ready-made animations at the end
 * combine these calls with fixed times and eases.
 */
#include "foundation/common/TweenManager.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Curve.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/CanvasGroupTween.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/LoadSource.hpp"

namespace KX_Library::Common {

using engine::durationForSpeed;

// Shared by all callers and filled on demand by Ins(). It is a handle and not a plain pointer, so
// it can be tested for a live object before use; an empty one leads to another Setup().
engine::Ref<TweenManager> TweenManager::ins;

namespace {

// The velocity moves measure their distance with this, in the same space the tween will move in.
// Under a parent scaled by 2, a local gap of 3 is 6 world units, so mixing the spaces would give
// the wrong duration.
engine::Vec3 positionIn(const engine::Transform& t, bool isLocal) { return isLocal ? t.localPosition() : t.position(); }

// The counterpart of positionIn. A value read there has to be written back here with the same
// isLocal, or the object jumps by the offset between the two spaces.
void setPositionIn(engine::Transform& t, bool isLocal, engine::Vec3 p) {
    if (isLocal) t.setLocalPosition(p);
    else t.setPosition(p);
}

engine::Vec3 uniform(float v) { return {v, v, v}; }

// A tween of one float of `target`, read and written through the handle so that
// it dies quietly with the object.
template <class T, class Get, class Set>
engine::Tween floatTween(engine::Tweens& tweens, T& target, float to, float duration, bool unscaled, Get get, Set set) {
    // The lambdas run on later updates, when `target` may be gone, so they capture this handle by
    // value and never the reference itself. With the object gone, the getter yields 0 and the
    // setter writes nothing.
    engine::Ref<T> ref(target);
    engine::Tween t = tweens.to(
        engine::Ref<engine::Object>(ref), [ref, get] { return ref ? get(*ref) : 0.0f; },
        [ref, set](float v) {
            if (T* o = ref.get()) set(*o, v);
        },
        to, duration);
    t.setUpdate(unscaled);
    return t;
}

}  // namespace

// Loads on first use. While the asset cannot be loaded, ins stays empty, so the result is nullptr
// and each further call runs Setup() again, with its error message. Callers that use the pointer
// have to check it.
TweenManager* TweenManager::Ins() {
    if (!ins) Setup();
    return ins.get();
}

// A missing asset is logged and not thrown, and the reservation below runs either way, so tweens
// can still be started without the settings.
void TweenManager::Setup() {
    ins = engine::Ref<TweenManager>(LoadSource::LoadObject<TweenManager>(AssetName));
    if (!ins)
        engine::log::error("TweenManager: the tween settings asset '" + std::string(AssetName) +
                           "' is missing; create resources/" + std::string(AssetName) +
                           ".json so the tweening library is set up once");
    engine::Engine::current().tweens().reserve(kReservedTweens, kReservedSequences);
}

// Ins() is called only for its side effect; its result is dropped because the runner belongs to
// the engine and not to the asset. The runner is looked up on each call and not cached, so it is
// the one of the engine that is current now.
engine::Tweens& TweenManager::tweens() {
    Ins();
    return engine::Engine::current().tweens();
}

// ---- images

TweenManager::Tween TweenManager::TweenFillImageTime(engine::Image& image, float to, float duration, bool unscaled) {
    return engine::tweenImageFill(tweens(), image, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenFillImageTime(engine::Image& image, float start, float to, float duration,
                                                     bool unscaled) {
    // Written right away and not on the tween's first update, so the image shows the start value
    // as soon as this returns. The other overloads with a start value work the same way.
    image.setFillAmount(start);
    return TweenFillImageTime(image, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenFillImageVelocity(engine::Image& image, float to, float velocity,
                                                         bool unscaled) {
    // The gap is taken from the fill the image has now and passed with its sign: from 0.25 to 1 it
    // is 0.75, from 1 to 0.25 it is -0.75. The duration is fixed here; a later change of the fill
    // does not alter it.
    return TweenFillImageTime(image, to, durationForSpeed(to - image.fillAmount(), velocity), unscaled);
}
TweenManager::Tween TweenManager::TweenFillImageVelocity(engine::Image& image, float start, float to, float velocity,
                                                         bool unscaled) {
    // Has to come before the call below, which reads the current fill to measure the gap. For an
    // image at 0.8 with start 0 and target 1, the gap is then 1; in the other order it would be
    // 0.2 and the duration too short.
    image.setFillAmount(start);
    return TweenFillImageVelocity(image, to, velocity, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaImage(engine::Image& image, float to, float duration, bool unscaled) {
    return engine::tweenGraphicAlpha(tweens(), image, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaImage(engine::Image& image, float start, float to, float duration,
                                                        bool unscaled) {
    image.setAlpha(start);
    return TweenChangeAlphaImage(image, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenColorImage(engine::Image& image, Color to, float duration, bool unscaled) {
    return engine::tweenGraphicColor(tweens(), image, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenColorImage(engine::Image& image, Color start, Color to, float duration,
                                                  bool unscaled) {
    image.setColor(start);
    return TweenColorImage(image, to, duration, unscaled);
}

// ---- texts

TweenManager::Tween TweenManager::TweenerColorText(engine::Text& text, Color to, float duration, bool unscaled) {
    return engine::tweenGraphicColor(tweens(), text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenerColorText(engine::Text& text, Color start, Color to, float duration,
                                                   bool unscaled) {
    text.setColor(start);
    return TweenerColorText(text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaText(engine::Text& text, float to, float duration, bool unscaled) {
    return engine::tweenGraphicAlpha(tweens(), text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaText(engine::Text& text, float start, float to, float duration,
                                                       bool unscaled) {
    text.setAlpha(start);
    return TweenChangeAlphaText(text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaText(engine::SdfText& text, float to, float duration, bool unscaled) {
    return engine::tweenGraphicAlpha(tweens(), text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaText(engine::SdfText& text, float start, float to, float duration,
                                                       bool unscaled) {
    text.setAlpha(start);
    return TweenChangeAlphaText(text, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenRunTextTime(engine::Text& text, std::string st, float duration, bool unscaled) {
    return engine::tweenTypeText(tweens(), text, std::move(st), duration, unscaled);
}
TweenManager::Tween TweenManager::TweenRunTextVelocity(engine::Text& text, std::string st, float secondPerLetter,
                                                       bool unscaled) {
    // Worked out in its own statement because the next line moves st away. The order in which
    // function arguments are evaluated is unspecified, so measuring st inside that call could read
    // a string already moved from.
    const float duration = engine::typingDuration(st, secondPerLetter);
    return TweenRunTextTime(text, std::move(st), duration, unscaled);
}

// ---- canvas groups and sprite renderers

TweenManager::Tween TweenManager::TweenChangeAlphaCanvasGroup(engine::CanvasGroup& group, float to, float duration,
                                                              bool unscaled) {
    return engine::fadeAlpha(tweens(), group, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenChangeAlphaCanvasGroup(engine::CanvasGroup& group, float start, float to,
                                                              float duration, bool unscaled) {
    group.setAlpha(start);
    return TweenChangeAlphaCanvasGroup(group, to, duration, unscaled);
}
// Goes through floatTween and touches the alpha alone, so changes that other code makes to red,
// green or blue while the fade runs are kept. Contrast TweenColorSpriteRend, which writes all four
// channels.
TweenManager::Tween TweenManager::TweenChangeAlphaSpriteRend(engine::SpriteRenderer& sprite, float to, float duration,
                                                             bool unscaled) {
    return floatTween(
        tweens(), sprite, to, duration, unscaled, [](engine::SpriteRenderer& s) { return s.color.a; },
        [](engine::SpriteRenderer& s, float a) { s.color.a = a; });
}
TweenManager::Tween TweenManager::TweenChangeAlphaSpriteRend(engine::SpriteRenderer& sprite, float start, float to,
                                                             float duration, bool unscaled) {
    sprite.color.a = start;
    return TweenChangeAlphaSpriteRend(sprite, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenColorSpriteRend(engine::SpriteRenderer& sprite, Color start, Color to,
                                                       float duration, bool unscaled) {
    sprite.color = start;
    // The whole colour follows one eased 0 -> 1 progress.
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    // Each step is computed from the two captured end colours and not from the sprite's present
    // colour, so no rounding error builds up, and colour changes made by others in the meantime
    // are overwritten. Red from 0.2 to 0.6 at p = 0.5 gives 0.4. Nothing clamps p here: an ease
    // that passes 1 carries the colour beyond `to`, for instance to 0.64 at p = 1.1.
    Tween t = tweens().fromTo(engine::Ref<engine::Object>(ref), 0.0f, 1.0f, duration, [ref, start, to](float p) {
        if (engine::SpriteRenderer* s = ref.get())
            s->color = Color{start.r + (to.r - start.r) * p, start.g + (to.g - start.g) * p,
                             start.b + (to.b - start.b) * p, start.a + (to.a - start.a) * p};
    });
    t.setUpdate(unscaled);
    return t;
}

// ---- scale

TweenManager::Tween TweenManager::TweenScaleTime(Transform& transform, Vec3 to, float duration, bool unscaled) {
    return engine::tweenScale(tweens(), transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleTime(Transform& transform, Vec3 start, Vec3 to, float duration,
                                                 bool unscaled) {
    transform.setLocalScale(start);
    return TweenScaleTime(transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleTime(Transform& transform, float to, float duration, bool unscaled) {
    return engine::tweenScale(tweens(), transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleTime(Transform& transform, float start, float to, float duration,
                                                 bool unscaled) {
    // A single number stands for all three axes, so this replaces any uneven scale the object had,
    // z included.
    transform.setLocalScale(uniform(start));
    return TweenScaleTime(transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScale(Transform& transform, float to, float duration, bool unscaled) {
    return TweenScaleTime(transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScale(Transform& transform, float start, float to, float duration,
                                             bool unscaled) {
    return TweenScaleTime(transform, start, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleY(Transform& transform, float to, float duration, bool unscaled) {
    return engine::tweenScaleY(tweens(), transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleY(Transform& transform, float start, float to, float duration,
                                              bool unscaled) {
    // The scale is set as a whole vector, so the present one is read first and only y replaced; x
    // and z keep their values, as in a bar that grows in height alone.
    Vec3 s = transform.localScale();
    s.y = start;
    transform.setLocalScale(s);
    return TweenScaleY(transform, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenScaleVelocity(Transform& transform, float to, float velocity, bool unscaled) {
    // The gap is measured on x alone, which stands for all axes when the scale is uniform. An
    // object at (1, 2, 1) going to 3 has a gap of 2, although y has only 1 to cover.
    return TweenScaleTime(transform, to, durationForSpeed(to - transform.localScale().x, velocity), unscaled);
}
TweenManager::Tween TweenManager::TweenScaleVelocity(Transform& transform, float start, float to, float velocity,
                                                     bool unscaled) {
    transform.setLocalScale(uniform(start));
    return TweenScaleVelocity(transform, to, velocity, unscaled);
}

// ---- rectangles

TweenManager::Tween TweenManager::TweenSizeDelta(RectTransform& rect, Vec2 to, float duration, bool unscaled) {
    return engine::tweenSizeDelta(tweens(), rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenSizeDelta(RectTransform& rect, Vec2 start, Vec2 to, float duration,
                                                 bool unscaled) {
    rect.setSizeDelta(start);
    return TweenSizeDelta(rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenSizeDeltaY(RectTransform& rect, float to, float duration, bool unscaled) {
    return engine::tweenSizeDeltaY(tweens(), rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTime(RectTransform& rect, Vec2 to, float duration, bool unscaled) {
    return engine::tweenAnchoredPosition(tweens(), rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTime(RectTransform& rect, Vec2 start, Vec2 to, float duration,
                                                      bool unscaled) {
    rect.setAnchoredPosition(start);
    return TweenMoveAnchorTime(rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocity(RectTransform& rect, Vec2 to, float velocity, bool unscaled) {
    // Straight-line distance, so the speed holds along the path and not per axis: from (0, 0) to
    // (3, 4) it is 5. Once the rectangle is at its target the distance is 0.
    const float distance = engine::distance(rect.anchoredPosition(), to);
    return TweenMoveAnchorTime(rect, to, durationForSpeed(distance, velocity), unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocity(RectTransform& rect, Vec2 start, Vec2 to, float velocity,
                                                          bool unscaled) {
    rect.setAnchoredPosition(start);
    return TweenMoveAnchorVelocity(rect, to, velocity, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTimeX(RectTransform& rect, float to, float duration, bool unscaled) {
    return engine::tweenAnchoredPositionX(tweens(), rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTimeX(RectTransform& rect, float start, float to, float duration,
                                                       bool unscaled) {
    // Only x is given, so y is carried over from the present position; building a new vector from
    // start alone would throw the rectangle's height away.
    Vec2 p = rect.anchoredPosition();
    p.x = start;
    rect.setAnchoredPosition(p);
    return TweenMoveAnchorTimeX(rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTimeY(RectTransform& rect, float to, float duration, bool unscaled) {
    return engine::tweenAnchoredPositionY(tweens(), rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorTimeY(RectTransform& rect, float start, float to, float duration,
                                                       bool unscaled) {
    Vec2 p = rect.anchoredPosition();
    p.y = start;
    rect.setAnchoredPosition(p);
    return TweenMoveAnchorTimeY(rect, to, duration, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocityX(RectTransform& rect, float to, float velocity,
                                                           bool unscaled) {
    // Only the x gap counts towards the duration, whatever the rectangle's distance from its goal
    // in y. An x and a y move started together at one velocity can therefore end at different
    // times.
    return TweenMoveAnchorTimeX(rect, to, durationForSpeed(to - rect.anchoredPosition().x, velocity), unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocityX(RectTransform& rect, float start, float to, float velocity,
                                                           bool unscaled) {
    Vec2 p = rect.anchoredPosition();
    p.x = start;
    rect.setAnchoredPosition(p);
    return TweenMoveAnchorVelocityX(rect, to, velocity, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocityY(RectTransform& rect, float to, float velocity,
                                                           bool unscaled) {
    return TweenMoveAnchorTimeY(rect, to, durationForSpeed(to - rect.anchoredPosition().y, velocity), unscaled);
}
TweenManager::Tween TweenManager::TweenMoveAnchorVelocityY(RectTransform& rect, float start, float to, float velocity,
                                                           bool unscaled) {
    Vec2 p = rect.anchoredPosition();
    p.y = start;
    rect.setAnchoredPosition(p);
    return TweenMoveAnchorVelocityY(rect, to, velocity, unscaled);
}

// ---- moves, jumps, rotations, shakes

TweenManager::Tween TweenManager::TweenMoveTime(Transform& transform, Vec3 to, float duration, bool isLocal,
                                                bool unscaled) {
    return engine::tweenMove(tweens(), transform, to, duration, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveTime(Transform& transform, Vec3 start, Vec3 to, float duration, bool isLocal,
                                                bool unscaled) {
    // `start` is read in the space chosen by isLocal, the same as `to`. The flag is passed on
    // unchanged so that both ends of the move mean the same space.
    setPositionIn(transform, isLocal, start);
    return TweenMoveTime(transform, to, duration, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocity(Transform& transform, Vec3 to, float velocity, bool isLocal,
                                                    bool unscaled) {
    const float distance = engine::distance(positionIn(transform, isLocal), to);
    return TweenMoveTime(transform, to, durationForSpeed(distance, velocity), isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocity(Transform& transform, Vec3 start, Vec3 to, float velocity,
                                                    bool isLocal, bool unscaled) {
    setPositionIn(transform, isLocal, start);
    return TweenMoveVelocity(transform, to, velocity, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocityX(Transform& transform, float to, float velocity, bool isLocal,
                                                     bool unscaled) {
    // Measured and moved along x in the chosen space. This form calls the engine's single-axis
    // move directly, so y and z stay free for another tween, such as a TweenMoveVelocityY on the
    // same object.
    const float duration = durationForSpeed(to - positionIn(transform, isLocal).x, velocity);
    return engine::tweenMoveX(tweens(), transform, to, duration, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocityX(Transform& transform, float start, float to, float velocity,
                                                     bool isLocal, bool unscaled) {
    // Read and written back in one space, so that y and z survive the round trip unchanged. The
    // write also has to precede the call below, which measures the x gap from the present
    // position.
    Vec3 p = positionIn(transform, isLocal);
    p.x = start;
    setPositionIn(transform, isLocal, p);
    return TweenMoveVelocityX(transform, to, velocity, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocityY(Transform& transform, float to, float velocity, bool isLocal,
                                                     bool unscaled) {
    const float duration = durationForSpeed(to - positionIn(transform, isLocal).y, velocity);
    return engine::tweenMoveY(tweens(), transform, to, duration, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenMoveVelocityY(Transform& transform, float start, float to, float velocity,
                                                     bool isLocal, bool unscaled) {
    Vec3 p = positionIn(transform, isLocal);
    p.y = start;
    setPositionIn(transform, isLocal, p);
    return TweenMoveVelocityY(transform, to, velocity, isLocal, unscaled);
}
TweenManager::Sequence TweenManager::TweenJumpTime(Transform& transform, Vec3 to, float jumpPower, int numJump,
                                                   float duration, bool isLocal, bool unscaled) {
    return engine::tweenJump(tweens(), transform, to, jumpPower, numJump, duration, isLocal, unscaled);
}
TweenManager::Sequence TweenManager::TweenJumpTime(Transform& transform, Vec3 start, Vec3 to, float jumpPower,
                                                   int numJump, float duration, bool isLocal, bool unscaled) {
    setPositionIn(transform, isLocal, start);
    return TweenJumpTime(transform, to, jumpPower, numJump, duration, isLocal, unscaled);
}
TweenManager::Sequence TweenManager::TweenJumpVelocity(Transform& transform, Vec3 to, float jumpPower, int numJump,
                                                       float velocity, bool isLocal, bool unscaled) {
    // The distance is the straight line to the target; jumpPower and numJump do not enter it.
    // Higher or more numerous jumps thus take the same time, and the object covers a longer arc in
    // it.
    const float distance = engine::distance(positionIn(transform, isLocal), to);
    return TweenJumpTime(transform, to, jumpPower, numJump, durationForSpeed(distance, velocity), isLocal, unscaled);
}
TweenManager::Sequence TweenManager::TweenJumpVelocity(Transform& transform, Vec3 start, Vec3 to, float jumpPower,
                                                       int numJump, float velocity, bool isLocal, bool unscaled) {
    setPositionIn(transform, isLocal, start);
    return TweenJumpVelocity(transform, to, jumpPower, numJump, velocity, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenRotate(Transform& transform, Vec3 to, float duration, RotateMode mode,
                                              bool isLocal, bool unscaled) {
    return engine::tweenRotate(tweens(), transform, to, duration, mode, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenRotate(Transform& transform, Vec3 start, Vec3 to, float duration,
                                              RotateMode mode, bool isLocal, bool unscaled) {
    // The start rotation goes into the same space that isLocal selects for the tween; setting it
    // in the other one would begin the turn from a different angle under a rotated parent.
    if (isLocal) transform.setLocalEulerAngles(start);
    else transform.setEulerAngles(start);
    return TweenRotate(transform, to, duration, mode, isLocal, unscaled);
}
TweenManager::Tween TweenManager::TweenShake(Transform& transform, float duration, float strength, int vibrato,
                                             float randomness, bool snapping, bool fadeOut, bool unscaled) {
    return engine::tweenShake(tweens(), transform, duration, strength, vibrato, randomness, snapping, fadeOut,
                              unscaled);
}

// ---- cameras

TweenManager::Tween TweenManager::TweenOrthoCameraSize(engine::Camera& camera, float to, float duration,
                                                       bool unscaled) {
    return floatTween(
        tweens(), camera, to, duration, unscaled, [](engine::Camera& c) { return c.orthographicSize; },
        [](engine::Camera& c, float v) { c.orthographicSize = v; });
}
TweenManager::Tween TweenManager::TweenOrthoCameraSizeVelocity(engine::Camera& camera, float to, float velocity,
                                                               bool unscaled) {
    return TweenOrthoCameraSize(camera, to, durationForSpeed(to - camera.orthographicSize, velocity), unscaled);
}

// ---- delays and values

TweenManager::Tween TweenManager::TweenDelay(float delayTime, std::function<void()> callback, bool unscaled) {
    return tweens().delay(delayTime, std::move(callback), unscaled);
}
// No object is handed to the runner here, so nothing ties the tween to one. Whatever onUpdate
// captures has to stay valid until the tween ends, or the caller keeps the returned handle and
// stops it with KillTween first. The same goes for TweenFloatTime.
TweenManager::Tween TweenManager::TweenIntTime(int from, int to, float duration, std::function<void(int)> onUpdate) {
    return engine::tweenInt(tweens(), from, to, duration, std::move(onUpdate));
}
TweenManager::Tween TweenManager::TweenIntVelocity(int from, int to, float velocity,
                                                   std::function<void(int)> onUpdate) {
    // In 64 bits: the difference of two ints can pass the int range.
    const auto difference = static_cast<float>(static_cast<std::int64_t>(from) - static_cast<std::int64_t>(to));
    return TweenIntTime(from, to, durationForSpeed(difference, velocity), std::move(onUpdate));
}
TweenManager::Tween TweenManager::TweenFloatTime(float from, float to, float duration,
                                                 std::function<void(float)> onUpdate) {
    return engine::tweenFloat(tweens(), from, to, duration, std::move(onUpdate));
}
TweenManager::Tween TweenManager::TweenFloatVelocity(float from, float to, float velocity,
                                                     std::function<void(float)> onUpdate) {
    return TweenFloatTime(from, to, durationForSpeed(from - to, velocity), std::move(onUpdate));
}
// Evaluates the ease at once and starts no tween, for callers that keep their own clock. It does
// not go through tweens(), so the settings asset is not loaded by it.
float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease) {
    return engine::easedValue(from, to, lifetimePercentage, ease);
}
float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage, const engine::Curve& curve) {
    return engine::easedValue(from, to, lifetimePercentage, curve);
}
void TweenManager::KillTween(Tween tween) {
    // Lets callers pass a handle they have kept without tracking whether its tween has already
    // ended; an inactive one is left alone.
    if (tween.isActive()) tween.kill(false);
}
// Works on the engine's runner and not on a list kept here, so it also reaches tweens that other
// code has started on that runner.
void TweenManager::KillAllTween() { tweens().killAll(); }

// ---- ready-made animations

TweenManager::Tween TweenManager::ScaleToShow(Transform& transform) {
    // Starts from nothing whatever the present scale. The end is a fixed scale of 1, so an object
    // laid out at another scale does not get that one back. OutBack swells slightly past 1 before
    // it settles.
    transform.setLocalScale(uniform(0.0f));
    Tween t = TweenScaleTime(transform, uniform(1.0f), 0.4f);
    t.setEase(engine::Ease::OutBack);
    return t;
}
TweenManager::Tween TweenManager::ScaleToHide(Transform& transform) {
    transform.setLocalScale(uniform(1.0f));
    Tween t = TweenScaleTime(transform, uniform(0.0f), 0.4f);
    // InBack first swells a little above 1 and then shrinks. The object ends at scale 0 but is not
    // deactivated here; a caller that wants that has to do it when the returned tween completes.
    t.setEase(engine::Ease::InBack);
    return t;
}
TweenManager::Sequence TweenManager::ShakeFail(Transform& transform) {
    engine::Tweens& runner = tweens();
    Sequence s = runner.sequence(engine::Ref<engine::Object>(&transform));
    s.append(engine::tweenRotate(runner, transform, {0.0f, 0.0f, 15.0f}, 0.1f, RotateMode::Fast, true));
    // From 15 to -15 is 30 degrees, twice the swing of the first and last steps, so it gets twice
    // the time and the average pace stays at 150 degrees per second. The shake lasts 0.4 seconds
    // and ends at local rotation zero, so an object that was tilted before does not return to its
    // tilt.
    s.append(engine::tweenRotate(runner, transform, {0.0f, 0.0f, -15.0f}, 0.2f, RotateMode::Fast, true));
    s.append(engine::tweenRotate(runner, transform, {0.0f, 0.0f, 0.0f}, 0.1f, RotateMode::Fast, true));
    return s;
}
void TweenManager::ScaleConfirm(Transform& transform, std::function<void()> onComplete) {
    engine::Ref<Transform> ref(transform);
    Tween grow = TweenScaleTime(transform, uniform(1.35f), 0.2f);
    // The second step is created only when the first completes, and the object may be gone by
    // then, hence the handle. In that case the function returns early and the caller's onComplete
    // is not called, so nothing essential should hang on it. Otherwise it runs after both steps,
    // 0.2 + 0.1 = 0.3 seconds in tween time.
    grow.onComplete([ref, onComplete = std::move(onComplete)] {
        Transform* t = ref.get();
        if (!t) return;
        Tween settle = TweenScaleTime(*t, uniform(1.0f), 0.1f);
        // An empty std::function throws when called, so it is attached only if the caller gave
        // one.
        if (onComplete) settle.onComplete(onComplete);
    });
}
TweenManager::Sequence TweenManager::JumpTo(Transform& transform, Vec3 to) {
    // One jump of power 3 in half a second, with `to` in world space because the last argument,
    // isLocal, is false.
    return TweenJumpTime(transform, to, 3.0f, 1, 0.5f, false);
}
void TweenManager::FallToGroundAnim(Transform& transform) {
    engine::Tweens& runner = tweens();
    // Clears tweens that target this transform first; a squash still running from an earlier
    // landing would write the scale in competition with the new one. It is not limited to scale
    // tweens, so a caller should start other tweens on the same transform after this call.
    runner.killTarget(engine::Ref<engine::Object>(&transform));
    Sequence s = runner.sequence(engine::Ref<engine::Object>(&transform));
    // Squash, stretch, then rest, 0.25 seconds in all. Width and height change in opposite
    // directions, 1.1 x 0.9 = 0.99, so the area stays nearly the same. The first step starts from
    // whatever scale the object has now; the last brings it to 1 even if an earlier animation was
    // cut off halfway.
    s.append(engine::tweenScale(runner, transform, Vec3{1.1f, 0.9f, 1.0f}, 0.1f));
    s.append(engine::tweenScale(runner, transform, Vec3{0.9f, 1.1f, 1.0f}, 0.1f));
    s.append(engine::tweenScale(runner, transform, Vec3{1.0f, 1.0f, 1.0f}, 0.05f));
}

}  // namespace KX_Library::Common
