#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Camera;
class Curve;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
class Tweens;

// Ready-made tweens of widget and transform properties. Each reads the
// property's value when it starts (after any delay), runs it to the target
// over `duration` seconds with the tween's ease (out-quad unless set), on
// scaled game time or, with `unscaled`, on real time, and dies silently with
// its object. Each returns the handle, so the caller may set the ease, a
// delay or a completion, or kill it.

// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
    Fast,           // to the target Euler angles the short way round, axis by axis
    FastBeyond360,  // through the angle differences as given (720 turns twice)
    WorldAxisAdd,   // adds the Euler rotation about the world axes
    LocalAxisAdd,   // adds it about the object's own axes
};

// Seconds a speed-driven tween takes over `distance`: |distance| / velocity.
// A velocity that is not positive (or NaN) gives 0, with a warning.
float durationForSpeed(float distance, float velocity);

// ---- widgets

Tween tweenImageFill(Tweens& tweens, Image& image, float to, float duration, bool unscaled = false);
// Colour of an image or a text (any graphic).
Tween tweenGraphicColor(Tweens& tweens, Graphic& graphic, Color to, float duration, bool unscaled = false);
// Only the alpha; the other channels keep changing with whoever sets them.
Tween tweenGraphicAlpha(Tweens& tweens, Graphic& graphic, float to, float duration, bool unscaled = false);
// Types `text` into the widget over `duration` with a linear ease: the text
// is emptied when the tween starts, then shows more visible characters as
// time passes (floor of the share of time), every rich-text tag kept whole
// and the open ones closed.
Tween tweenTypeText(Tweens& tweens, Text& widget, std::string text, float duration, bool unscaled = false);
// The typing time of `text` at `secondsPerLetter`: its UTF-16 length (tags
// included) times the rate; negative or NaN rates give 0 with a warning.
float typingDuration(std::string_view text, float secondsPerLetter);

// ---- render model

Tween tweenSpriteColor(Tweens& tweens, SpriteRenderer& sprite, Color to, float duration, bool unscaled = false);
Tween tweenSpriteAlpha(Tweens& tweens, SpriteRenderer& sprite, float to, float duration, bool unscaled = false);
// An orthographic camera's half height in world units.
Tween tweenOrthographicSize(Tweens& tweens, Camera& camera, float to, float duration, bool unscaled = false);

// ---- transforms (local scale; positions and angles in the parent's space when `local`, else the world's)

Tween tweenScale(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool unscaled = false);
// All three axes to the same value.
Tween tweenScale(Tweens& tweens, Transform& transform, float to, float duration, bool unscaled = false);
Tween tweenScaleY(Tweens& tweens, Transform& transform, float to, float duration, bool unscaled = false);
Tween tweenMove(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool local = true,
                bool unscaled = false);
// One axis; the others keep whatever value they have at each step.
Tween tweenMoveX(Tweens& tweens, Transform& transform, float to, float duration, bool local = true,
                 bool unscaled = false);
Tween tweenMoveY(Tweens& tweens, Transform& transform, float to, float duration, bool local = true,
                 bool unscaled = false);
// `jumps` arcs of height `power` (along world up) that end at `to`; the ease
// shapes the whole path. Fewer than one jump counts as one.
Sequence tweenJump(Tweens& tweens, Transform& transform, Vec3 to, float power, int jumps, float duration,
                   bool local = true, bool unscaled = false, Ease ease = kDefaultEase);
// To Euler angles in degrees (Fast, FastBeyond360), or by them (the Add modes).
Tween tweenRotate(Tweens& tweens, Transform& transform, Vec3 toEuler, float duration,
                  RotateMode mode = RotateMode::Fast, bool local = true, bool unscaled = false);
// Shakes the local position about where it was and returns it there:
// max(2, floor(vibrato * duration)) moves, each to a point `strength` away
// (per axis) in a direction turned from the reverse of the last by up to
// `randomness` degrees; with fadeOut the moves shrink to nothing; with
// snapping positions are whole units. Linear ease; the directions come from
// the engine's seeded random generator.
Tween tweenShake(Tweens& tweens, Transform& transform, float duration, Vec3 strength = {1.0f, 1.0f, 1.0f},
                 int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                 bool unscaled = false);
Tween tweenShake(Tweens& tweens, Transform& transform, float duration, float strength, int vibrato = 10,
                 float randomness = 90.0f, bool snapping = false, bool fadeOut = true, bool unscaled = false);

// ---- rectangles

Tween tweenSizeDelta(Tweens& tweens, RectTransform& rect, Vec2 to, float duration, bool unscaled = false);
Tween tweenSizeDeltaY(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled = false);
Tween tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration, bool unscaled = false);
Tween tweenAnchoredPositionX(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled = false);
Tween tweenAnchoredPositionY(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled = false);

// ---- plain values, on scaled time; an empty onUpdate is skipped

// onUpdate gets the whole value nearest (half to even) to the eased point.
Tween tweenInt(Tweens& tweens, int from, int to, float duration, std::function<void(int)> onUpdate);
Tween tweenFloat(Tweens& tweens, float from, float to, float duration, std::function<void(float)> onUpdate);

// from + (to - from) * curve(fraction), the fraction clamped to [0, 1] (NaN reads 0).
// (The named-ease form is easedValue in Ease.hpp.)
float easedValue(float from, float to, float fraction, const Curve& curve);

}  // namespace engine
