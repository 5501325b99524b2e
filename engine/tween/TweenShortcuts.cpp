/*
 * Builds ready-made tweens for widgets, sprites, cameras, transforms and rectangles. Most of them
 * go through progressTween, which runs a progress value from 0 to 1, captures the starting state
 * when the tween starts and hands both to a small writer for the property. The value tweens at the
 * end use the runner directly and report through a callback. Steps are computed from the captured
 * start instead of the previous step, so rounding errors do not build up. Writers for a single
 * component read the others afresh, which lets tweens on different components of one object run
 * together.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/math/Curve.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

// A 0 -> 1 progress tween on `target`: `read` takes the starting state when
// the tween starts (the runner reads its getter then), `write(start, p)`
// applies each step's eased progress p.
template <class V, class T, class Read, class Write>
Tween progressTween(Tweens& tweens, T& target, float duration, bool unscaled, Read read, Write write) {
    // The getter and the setter are separate callables, so the starting state lives in shared
    // storage: what the first stores, the second reads. V must be default constructible, and a
    // writer that ran before the getter would see that default value.
    auto start = std::make_shared<V>();
    Ref<T> ref(target);
    Tween t = tweens.to(
        Ref<Object>(ref),
        [ref, start, read] {
            // Both callbacks check the reference, so neither touches an object that is gone.
            if (T* o = ref.get()) *start = read(*o);
            return 0.0f;
        },
        [ref, start, write](float p) {
            if (T* o = ref.get()) write(*o, *start, p);
        },
        1.0f, duration);
    t.setUpdate(unscaled);
    return t;
}

// The progress is deliberately not clamped in these overloads. A back ease passes values below 0
// or above 1, and the overshoot has to reach the property: from 10 to 20 at 1.1 gives 21.
float lerpFree(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerpFree(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, t); }
Vec3 lerpFree(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, t); }

// Axis 0 is x, 1 is y and any other number is z, the same mapping as in axisOf. The vector is a
// copy, so the caller's value stays as it was.
Vec3 axisValue(Vec3 v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
    return v;
}
float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 positionOf(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }
void setPositionOf(Transform& t, bool local, Vec3 p) {
    if (local) t.setLocalPosition(p);
    else t.setPosition(p);
}

Tween moveAxis(Tweens& tweens, Transform& transform, int axis, float to, float duration, bool local, bool unscaled) {
    return progressTween<float>(
        tweens, transform, duration, unscaled,
        [axis, local](Transform& t) { return axisOf(positionOf(t, local), axis); },
        [axis, local, to](Transform& t, float from, float p) {
            // Reads the whole position again and replaces one axis, so a move along another axis
            // made since the last step is kept.
            setPositionOf(t, local, axisValue(positionOf(t, local), axis, lerpFree(from, to, p)));
        });
}

Vec3 roundVec(Vec3 v) { return {mathf::round(v.x), mathf::round(v.y), mathf::round(v.z)}; }

// The offsets of a shake: points[0] = 0, then `moves` points, the last 0 again.
std::vector<Vec3> shakePoints(int moves, Vec3 strength, float randomness, bool fadeOut) {
    Random rng;
    std::vector<Vec3> points;
    // One leading zero, moves - 1 offsets and one closing zero make moves + 1 points. With moves =
    // 2 the shake goes out once and comes back.
    points.reserve(static_cast<std::size_t>(moves) + 1);
    points.push_back({});
    Vec3 direction = rng.onUnitSphere();
    for (int i = 0; i < moves - 1; ++i) {
        // The first offset uses the random direction as drawn; only later ones turn back from the
        // one before.
        if (i > 0) {
            // Turn back, then aside by up to `randomness` degrees about a random perpendicular axis.
            Vec3 axis = cross(direction, rng.onUnitSphere()).normalized();
            // The cross product is zero when the random vector is parallel to the direction. Up is
            // tried next, and right serves when the direction itself is vertical, so the rotation
            // always has a usable axis.
            if (axis == Vec3{}) axis = cross(direction, Vec3::up()).normalized();
            if (axis == Vec3{}) axis = Vec3::right();
            // With randomness 0 the direction simply flips each time, which gives a shake along
            // one line; larger values spread it out.
            direction = Quat::angleAxis(rng.range(-randomness, randomness), axis) * (-direction);
        }
        // The fade falls in equal parts: 5 moves give shares of 1, 0.8, 0.6 and 0.4, and then the
        // closing zero point.
        const float share = fadeOut ? static_cast<float>(moves - i) / static_cast<float>(moves) : 1.0f;
        // Strength applies to each axis separately, so a zero component keeps the shake off that
        // axis.
        points.push_back(scale(direction, strength) * share);
    }
    points.push_back({});
    return points;
}

}  // namespace

// Turns a speed into a duration: a distance of -6 at speed 3 takes 2 seconds, as the sign of the
// distance is ignored. A speed of zero, below zero or NaN gives 0 with a warning.
float durationForSpeed(float distance, float velocity) {
    if (!(velocity > 0.0f)) {
        log::warning("Tween speed must be positive; the tween takes no time");
        return 0.0f;
    }
    const float d = std::fabs(distance) / velocity;
    // An infinite or NaN distance, or a quotient too large for a float, also becomes 0, so the
    // result is always finite.
    return std::isfinite(d) ? d : 0.0f;
}

// ---- widgets

Tween tweenImageFill(Tweens& tweens, Image& image, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, image, duration, unscaled, [](Image& i) { return i.fillAmount(); },
        [to](Image& i, float from, float p) { i.setFillAmount(lerpFree(from, to, p)); });
}

Tween tweenGraphicColor(Tweens& tweens, Graphic& graphic, Color to, float duration, bool unscaled) {
    return progressTween<Color>(
        tweens, graphic, duration, unscaled, [](Graphic& g) { return g.color(); },
        [to](Graphic& g, Color from, float p) { g.setColor(lerpUnclamped(from, to, p)); });
}

Tween tweenGraphicAlpha(Tweens& tweens, Graphic& graphic, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, graphic, duration, unscaled, [](Graphic& g) { return g.alpha(); },
        [to](Graphic& g, float from, float p) { g.setAlpha(lerpFree(from, to, p)); });
}

Tween tweenTypeText(Tweens& tweens, Text& widget, std::string text, float duration, bool unscaled) {
    struct Typing {
        std::string text;
        int total = 0;
        // The count last written to the widget; -1 matches no real count, so it stands for nothing
        // written yet.
        int shown = -1;
    };
    auto typing = std::make_shared<Typing>();
    // Must come before the move below, which takes the contents out of the text parameter.
    typing->total = visibleCharacterCount(text);
    typing->text = std::move(text);
    Tween t = progressTween<int>(
        tweens, widget, duration, unscaled,
        [typing](Text& w) {
            // Starting the tween empties the widget, and shown = 0 records that, so steps that
            // still come to zero characters write nothing.
            w.text.clear();
            typing->shown = 0;
            return 0;
        },
        [typing](Text& w, int, float p) {
            // Rounds down, so a character appears only once its full share of time has passed: 10
            // characters at p = 0.37 show 3. The clamp covers an ease that overshoots.
            int n = mathf::floorToInt(static_cast<float>(typing->total) * p);
            n = std::clamp(n, 0, typing->total);
            // The end shows the whole text, whatever rounding did to the product.
            if (p >= 1.0f) n = typing->total;
            // Many steps can fall on the same count; leaving here avoids building the prefix and
            // assigning the text again.
            if (n == typing->shown) return;
            typing->shown = n;
            w.text = richTextPrefix(typing->text, n);
        });
    // Replaces the default ease, which would type fast at first and slow down toward the end. A
    // caller may still set another ease on the returned handle.
    t.setEase(Ease::Linear);
    return t;
}

float typingDuration(std::string_view text, float secondsPerLetter) {
    if (!(secondsPerLetter >= 0.0f)) {
        log::warning("Typing speed must be zero or more seconds per letter; the typing takes no time");
        return 0.0f;
    }
    // The length is counted in UTF-16 units: 20 units at 0.05 seconds each give 1 second.
    return static_cast<float>(utf16Length(text)) * secondsPerLetter;
}

// ---- render model

Tween tweenSpriteColor(Tweens& tweens, SpriteRenderer& sprite, Color to, float duration, bool unscaled) {
    return progressTween<Color>(
        tweens, sprite, duration, unscaled, [](SpriteRenderer& s) { return s.color; },
        [to](SpriteRenderer& s, Color from, float p) { s.color = lerpUnclamped(from, to, p); });
}

Tween tweenSpriteAlpha(Tweens& tweens, SpriteRenderer& sprite, float to, float duration, bool unscaled) {
    // Writes the alpha field only, so changes made to the sprite's red, green and blue during the
    // fade are kept.
    return progressTween<float>(
        tweens, sprite, duration, unscaled, [](SpriteRenderer& s) { return s.color.a; },
        [to](SpriteRenderer& s, float from, float p) { s.color.a = lerpFree(from, to, p); });
}

Tween tweenOrthographicSize(Tweens& tweens, Camera& camera, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, camera, duration, unscaled, [](Camera& c) { return c.orthographicSize; },
        [to](Camera& c, float from, float p) { c.orthographicSize = lerpFree(from, to, p); });
}

// ---- transforms

Tween tweenScale(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool unscaled) {
    return progressTween<Vec3>(
        tweens, transform, duration, unscaled, [](Transform& t) { return t.localScale(); },
        [to](Transform& t, Vec3 from, float p) { t.setLocalScale(lerpFree(from, to, p)); });
}

Tween tweenScale(Tweens& tweens, Transform& transform, float to, float duration, bool unscaled) {
    return tweenScale(tweens, transform, Vec3{to, to, to}, duration, unscaled);
}

Tween tweenScaleY(Tweens& tweens, Transform& transform, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, transform, duration, unscaled, [](Transform& t) { return t.localScale().y; },
        [to](Transform& t, float from, float p) {
            // The x and z scales are taken as they are at this step, not as they were at the
            // start.
            Vec3 s = t.localScale();
            s.y = lerpFree(from, to, p);
            t.setLocalScale(s);
        });
}

Tween tweenMove(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool local, bool unscaled) {
    // The same local flag picks the space for reading the start and for writing each step, so the
    // two cannot mix.
    return progressTween<Vec3>(
        tweens, transform, duration, unscaled, [local](Transform& t) { return positionOf(t, local); },
        [to, local](Transform& t, Vec3 from, float p) { setPositionOf(t, local, lerpFree(from, to, p)); });
}

Tween tweenMoveX(Tweens& tweens, Transform& transform, float to, float duration, bool local, bool unscaled) {
    return moveAxis(tweens, transform, 0, to, duration, local, unscaled);
}

Tween tweenMoveY(Tweens& tweens, Transform& transform, float to, float duration, bool local, bool unscaled) {
    return moveAxis(tweens, transform, 1, to, duration, local, unscaled);
}

// Moves along a straight line with parabolic hops added on top. The path tween is wrapped in a
// sequence, so the caller gets a timeline that can be extended before its first update.
Sequence tweenJump(Tweens& tweens, Transform& transform, Vec3 to, float power, int jumps, float duration, bool local,
                   bool unscaled, Ease ease) {
    if (jumps < 1) {
        log::warning("A jump tween needs at least one jump; making one");
        jumps = 1;
    }
    const float n = static_cast<float>(jumps);
    Tween path = progressTween<Vec3>(
        tweens, transform, duration, false, [local](Transform& t) { return positionOf(t, local); },
        [to, power, n, local](Transform& t, Vec3 from, float p) {
            // Height of the arc under way: a parabola per jump, 0 at each landing.
            const float along = p * n;
            // The fractional part is the progress within the current hop. With 2 jumps and power
            // 3, p = 0.25 gives u = 0.5 and height 3, the peak; p = 0.5 gives u = 0, the landing
            // in the middle.
            float u = along - std::floor(along);
            // Keeps the object on the line at both ends and beyond them: at p = 1.05 an
            // overshooting ease would otherwise begin another hop.
            if (p >= 1.0f || p <= 0.0f) u = 0.0f;
            const float height = power * 4.0f * u * (1.0f - u);
            setPositionOf(t, local, lerpFree(from, to, p) + Vec3::up() * height);
        });
    // The ease goes on the path because a sequence refuses one with a warning. It shapes the
    // travel and the hops alike, since both follow p.
    path.setEase(ease);
    Sequence s = tweens.sequence(Ref<Object>(&transform));
    s.append(path);
    // The clock is chosen on the sequence, which is why the path above was created with false: a
    // tween inside a sequence follows the sequence's clock.
    s.setUpdate(unscaled);
    return s;
}

Tween tweenRotate(Tweens& tweens, Transform& transform, Vec3 toEuler, float duration, RotateMode mode, bool local,
                  bool unscaled) {
    switch (mode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: {
            const bool shortest = mode == RotateMode::Fast;
            return progressTween<Vec3>(
                tweens, transform, duration, unscaled,
                [local](Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); },
                [toEuler, local, shortest](Transform& t, Vec3 from, float p) {
                    // From 350 to 10 degrees, Fast turns by 20 and FastBeyond360 by -340. The
                    // second mode keeps full turns, so going from 0 to 720 spins twice.
                    const Vec3 change =
                        shortest ? Vec3{mathf::deltaAngle(from.x, toEuler.x), mathf::deltaAngle(from.y, toEuler.y),
                                        mathf::deltaAngle(from.z, toEuler.z)}
                                 : toEuler - from;
                    // The angles are interpolated before the quaternion is built; a quaternion
                    // alone could not tell 720 degrees from 0.
                    const Quat r = Quat::fromEuler(from + change * p);
                    if (local) t.setLocalRotation(r);
                    else t.setRotation(r);
                });
        }
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            const bool world = mode == RotateMode::WorldAxisAdd;
            return progressTween<Quat>(
                tweens, transform, duration, unscaled,
                [local](Transform& t) { return local ? t.localRotation() : t.rotation(); },
                [toEuler, local, world](Transform& t, Quat from, float p) {
                    // Scales the angles and not a finished rotation, so an added 720 degrees about
                    // one axis has made one full turn at p = 0.5.
                    const Quat add = Quat::fromEuler(toEuler * p);
                    // The order of the factors picks the axes: added on the left, the turn is
                    // about fixed axes; on the right, about the object's own turned axes.
                    const Quat r = world ? add * from : from * add;
                    if (local) t.setLocalRotation(r);
                    else t.setRotation(r);
                });
        }
    }
    // A mode that matches no case yields an empty handle, on which every setter does nothing.
    return {};
}

Tween tweenShake(Tweens& tweens, Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                 bool snapping, bool fadeOut, bool unscaled) {
    struct Shake {
        Vec3 origin;
        std::vector<Vec3> points;
    };
    // vibrato is the number of moves per second: 10 over 0.5 seconds makes 5.
    const float count = std::floor(static_cast<float>(vibrato) * duration);
    // At least 2 moves are needed to go out and return. A NaN or negative count fails the first
    // test and also becomes 2, and the upper bound keeps the cast defined and the point list
    // small.
    const int moves = count >= 2.0f ? (count < 10000.0f ? static_cast<int>(count) : 10000) : 2;
    // NaN is replaced first because std::clamp would pass it through.
    randomness = std::clamp(std::isnan(randomness) ? 0.0f : randomness, 0.0f, 180.0f);
    Tween t = progressTween<Shake>(
        tweens, transform, duration, unscaled,
        [moves, strength, randomness, fadeOut](Transform& tr) {
            // The points are drawn when the tween starts, around the local position held at that
            // moment, so a delayed shake begins from wherever the object is by then.
            return Shake{tr.localPosition(), shakePoints(moves, strength, randomness, fadeOut)};
        },
        [snapping](Transform& tr, const Shake& s, float p) {
            // Guards the subtractions below, which are unsigned and would wrap on an empty list.
            if (s.points.size() < 2) return;
            const float segments = static_cast<float>(s.points.size() - 1);
            // Progress is spread evenly over the segments: with 6 points there are 5, so p = 0.5
            // gives 2.5, halfway between points 2 and 3.
            const float along = mathf::clamp01(p) * segments;
            std::size_t i = static_cast<std::size_t>(std::floor(along));
            // At p = 1 the index would be the last point, which has no successor. Stepping back
            // one makes f = 1 and lands exactly on that point.
            if (i >= s.points.size() - 1) i = s.points.size() - 2;
            const float f = along - static_cast<float>(i);
            Vec3 position = s.origin + lerpFree(s.points[i], s.points[i + 1], f);
            // Rounds the sum of origin and offset, so the position written has whole-number
            // coordinates.
            if (snapping) position = roundVec(position);
            tr.setLocalPosition(position);
        });
    // Gives each move the same time; the default ease would crowd the moves into the beginning.
    t.setEase(Ease::Linear);
    return t;
}

Tween tweenShake(Tweens& tweens, Transform& transform, float duration, float strength, int vibrato, float randomness,
                 bool snapping, bool fadeOut, bool unscaled) {
    return tweenShake(tweens, transform, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping,
                      fadeOut, unscaled);
}

// ---- rectangles

Tween tweenSizeDelta(Tweens& tweens, RectTransform& rect, Vec2 to, float duration, bool unscaled) {
    return progressTween<Vec2>(
        tweens, rect, duration, unscaled, [](RectTransform& r) { return r.sizeDelta(); },
        [to](RectTransform& r, Vec2 from, float p) { r.setSizeDelta(lerpFree(from, to, p)); });
}

Tween tweenSizeDeltaY(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, rect, duration, unscaled, [](RectTransform& r) { return r.sizeDelta().y; },
        [to](RectTransform& r, float from, float p) {
            // Takes the current width at every step, so a width change made meanwhile survives.
            r.setSizeDelta({r.sizeDelta().x, lerpFree(from, to, p)});
        });
}

Tween tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration, bool unscaled) {
    return progressTween<Vec2>(
        tweens, rect, duration, unscaled, [](RectTransform& r) { return r.anchoredPosition(); },
        [to](RectTransform& r, Vec2 from, float p) { r.setAnchoredPosition(lerpFree(from, to, p)); });
}

Tween tweenAnchoredPositionX(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, rect, duration, unscaled, [](RectTransform& r) { return r.anchoredPosition().x; },
        [to](RectTransform& r, float from, float p) {
            r.setAnchoredPosition({lerpFree(from, to, p), r.anchoredPosition().y});
        });
}

Tween tweenAnchoredPositionY(Tweens& tweens, RectTransform& rect, float to, float duration, bool unscaled) {
    return progressTween<float>(
        tweens, rect, duration, unscaled, [](RectTransform& r) { return r.anchoredPosition().y; },
        [to](RectTransform& r, float from, float p) {
            r.setAnchoredPosition({r.anchoredPosition().x, lerpFree(from, to, p)});
        });
}

// ---- values

Tween tweenInt(Tweens& tweens, int from, int to, float duration, std::function<void(int)> onUpdate) {
    // In 64 bits, so the whole int range runs without overflow or float steps.
    const std::int64_t span = static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    // Runs a plain 0 to 1 progress and derives the integer in the callback. The span needs 64
    // bits: from the lowest int to the highest it is 4294967295.
    return tweens.fromTo({}, 0.0f, 1.0f, duration, [from, span, fn = std::move(onUpdate)](float p) {
        if (!fn) return;
        const double exact = static_cast<double>(from) + static_cast<double>(span) * static_cast<double>(p);
        // Half to even, written out so the rounding mode does not matter.
        double nearest = std::floor(exact);
        const double rest = exact - nearest;
        // A half goes to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
        if (rest > 0.5 || (rest == 0.5 && std::fmod(nearest, 2.0) != 0.0)) nearest += 1.0;
        // An overshooting ease can leave the int range, and casting such a double would be
        // undefined.
        const double bounded = std::clamp(nearest, -2147483648.0, 2147483647.0);
        fn(static_cast<int>(bounded));
    });
}

// Reports the eased value as it is, without rounding. With an empty callback the tween still runs
// and simply reports nothing.
Tween tweenFloat(Tweens& tweens, float from, float to, float duration, std::function<void(float)> onUpdate) {
    return tweens.fromTo({}, from, to, duration, [fn = std::move(onUpdate)](float v) {
        if (fn) fn(v);
    });
}

float easedValue(float from, float to, float fraction, const Curve& curve) {
    float t = fraction;
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // Unlike the overload for named eases, the end is not forced to the target value: the curve's
    // own value at 1 decides, so a curve that returns to 0 there ends at the starting value.
    return from + (to - from) * curve.evaluate(t);
}

}  // namespace engine
