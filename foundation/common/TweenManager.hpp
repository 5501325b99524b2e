#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Ref.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenShortcuts.hpp"

namespace engine {
class Camera;
class CanvasGroup;
class Curve;
class Image;
class RectTransform;
class SdfText;
class SpriteRenderer;
class Text;
class Transform;
class Tweens;
}  // namespace engine

namespace KX_Library::Common {

// The library's one way into the tweening library: shortcuts that animate a
// widget or transform property, call something after a delay, run a number
// with a callback, or evaluate an eased value. Each returns the handle it made
// (kill it with KillTween).
//
// Common rules:
//  - time forms take a duration in seconds; velocity forms take a speed and
//    last distance / velocity (a single number: |target - current|; a position:
//    the straight-line distance);
//  - forms with a `start` set the property to it at once (only the named axis
//    or the alpha), then run as the form without it, so a velocity form
//    measures from `start`;
//  - isUsingUnscaleTime runs the tween on real time, else on scaled game time;
//  - isLocal: positions and angles in the parent's space, else in the world's;
//  - the ease is the runner's default (out-quad) unless named; colours are
//    RGBA 0 to 1 and alpha forms change only the alpha;
//  - a tween dies silently with its object.
//
// It is also a settings asset among the resources (AssetName); the first
// access loads it and sets the runner up once. A missing asset is reported at
// every access, and the shortcuts still work.
class TweenManager : public engine::SettingsAsset {
public:
    using Tween = engine::Tween;
    using Sequence = engine::Sequence;
    using RotateMode = engine::RotateMode;
    using Transform = engine::Transform;
    using RectTransform = engine::RectTransform;
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Color = engine::Color;

    static constexpr std::string_view AssetName = "TweenManager";
    static constexpr int kReservedTweens = 250;
    static constexpr int kReservedSequences = 1000;

    // The loaded asset; runs Setup while there is none (nullptr when missing).
    static TweenManager* Ins();
    // Loads the asset (an error log when it is missing), then prepares the
    // runner: room for kReservedTweens tweens and kReservedSequences sequences.
    static void Setup();

    static constexpr auto fields() { return std::tuple{}; }

    // ---- images
    static Tween TweenFillImageTime(engine::Image& image, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenFillImageTime(engine::Image& image, float start, float to, float duration,
                                    bool isUsingUnscaleTime = false);
    static Tween TweenFillImageVelocity(engine::Image& image, float to, float velocity,
                                        bool isUsingUnscaleTime = false);
    static Tween TweenFillImageVelocity(engine::Image& image, float start, float to, float velocity,
                                        bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaImage(engine::Image& image, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaImage(engine::Image& image, float start, float to, float duration,
                                       bool isUsingUnscaleTime = false);
    static Tween TweenColorImage(engine::Image& image, Color to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenColorImage(engine::Image& image, Color start, Color to, float duration,
                                 bool isUsingUnscaleTime = false);

    // ---- texts
    static Tween TweenerColorText(engine::Text& text, Color to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenerColorText(engine::Text& text, Color start, Color to, float duration,
                                  bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaText(engine::Text& text, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaText(engine::Text& text, float start, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaText(engine::SdfText& text, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaText(engine::SdfText& text, float start, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    // Types `st` in over `duration`, linearly, rich-text tags kept whole.
    static Tween TweenRunTextTime(engine::Text& text, std::string st, float duration, bool isUsingUnscaleTime = false);
    // The same over length(st) x secondPerLetter, counting UTF-16 units.
    static Tween TweenRunTextVelocity(engine::Text& text, std::string st, float secondPerLetter,
                                      bool isUsingUnscaleTime = false);

    // ---- canvas groups and sprite renderers
    static Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup& group, float to, float duration,
                                             bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaCanvasGroup(engine::CanvasGroup& group, float start, float to, float duration,
                                             bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer& sprite, float to, float duration,
                                            bool isUsingUnscaleTime = false);
    static Tween TweenChangeAlphaSpriteRend(engine::SpriteRenderer& sprite, float start, float to, float duration,
                                            bool isUsingUnscaleTime = false);
    static Tween TweenColorSpriteRend(engine::SpriteRenderer& sprite, Color start, Color to, float duration,
                                      bool isUsingUnscaleTime = false);

    // ---- scale (local)
    static Tween TweenScaleTime(Transform& transform, Vec3 to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenScaleTime(Transform& transform, Vec3 start, Vec3 to, float duration,
                                bool isUsingUnscaleTime = false);
    // Uniform scale: all three axes to `to`.
    static Tween TweenScaleTime(Transform& transform, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenScaleTime(Transform& transform, float start, float to, float duration,
                                bool isUsingUnscaleTime = false);
    static Tween TweenScale(Transform& transform, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenScale(Transform& transform, float start, float to, float duration,
                            bool isUsingUnscaleTime = false);
    static Tween TweenScaleY(Transform& transform, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenScaleY(Transform& transform, float start, float to, float duration,
                             bool isUsingUnscaleTime = false);
    // Uniform scale; the distance is measured on the x axis of the current scale.
    static Tween TweenScaleVelocity(Transform& transform, float to, float velocity, bool isUsingUnscaleTime = false);
    static Tween TweenScaleVelocity(Transform& transform, float start, float to, float velocity,
                                    bool isUsingUnscaleTime = false);

    // ---- rectangles
    static Tween TweenSizeDelta(RectTransform& rect, Vec2 to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenSizeDelta(RectTransform& rect, Vec2 start, Vec2 to, float duration,
                                bool isUsingUnscaleTime = false);
    static Tween TweenSizeDeltaY(RectTransform& rect, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTime(RectTransform& rect, Vec2 to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTime(RectTransform& rect, Vec2 start, Vec2 to, float duration,
                                     bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocity(RectTransform& rect, Vec2 to, float velocity, bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocity(RectTransform& rect, Vec2 start, Vec2 to, float velocity,
                                         bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTimeX(RectTransform& rect, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTimeX(RectTransform& rect, float start, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTimeY(RectTransform& rect, float to, float duration, bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorTimeY(RectTransform& rect, float start, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocityX(RectTransform& rect, float to, float velocity,
                                          bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocityX(RectTransform& rect, float start, float to, float velocity,
                                          bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocityY(RectTransform& rect, float to, float velocity,
                                          bool isUsingUnscaleTime = false);
    static Tween TweenMoveAnchorVelocityY(RectTransform& rect, float start, float to, float velocity,
                                          bool isUsingUnscaleTime = false);

    // ---- moves, jumps, rotations, shakes
    static Tween TweenMoveTime(Transform& transform, Vec3 to, float duration, bool isLocal = true,
                               bool isUsingUnscaleTime = false);
    static Tween TweenMoveTime(Transform& transform, Vec3 start, Vec3 to, float duration, bool isLocal = true,
                               bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocity(Transform& transform, Vec3 to, float velocity, bool isLocal = true,
                                   bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocity(Transform& transform, Vec3 start, Vec3 to, float velocity, bool isLocal = true,
                                   bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocityX(Transform& transform, float to, float velocity, bool isLocal = true,
                                    bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocityX(Transform& transform, float start, float to, float velocity, bool isLocal = true,
                                    bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocityY(Transform& transform, float to, float velocity, bool isLocal = true,
                                    bool isUsingUnscaleTime = false);
    static Tween TweenMoveVelocityY(Transform& transform, float start, float to, float velocity, bool isLocal = true,
                                    bool isUsingUnscaleTime = false);
    // numJump arcs of height jumpPower that end at `to`.
    static Sequence TweenJumpTime(Transform& transform, Vec3 to, float jumpPower, int numJump, float duration,
                                  bool isLocal = true, bool isUsingUnscaleTime = false);
    static Sequence TweenJumpTime(Transform& transform, Vec3 start, Vec3 to, float jumpPower, int numJump,
                                  float duration, bool isLocal = true, bool isUsingUnscaleTime = false);
    static Sequence TweenJumpVelocity(Transform& transform, Vec3 to, float jumpPower, int numJump, float velocity,
                                      bool isLocal = true, bool isUsingUnscaleTime = false);
    static Sequence TweenJumpVelocity(Transform& transform, Vec3 start, Vec3 to, float jumpPower, int numJump,
                                      float velocity, bool isLocal = true, bool isUsingUnscaleTime = false);
    // To Euler angles in degrees (or by them, in the add modes).
    static Tween TweenRotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast,
                             bool isLocal = true, bool isUsingUnscaleTime = false);
    // Sets the Euler angles to `start` in the space of isLocal first.
    static Tween TweenRotate(Transform& transform, Vec3 start, Vec3 to, float duration, RotateMode mode, bool isLocal,
                             bool isUsingUnscaleTime = false);
    static Tween TweenShake(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                            bool isUsingUnscaleTime = false);

    // ---- cameras
    static Tween TweenOrthoCameraSize(engine::Camera& camera, float to, float duration,
                                      bool isUsingUnscaleTime = false);
    static Tween TweenOrthoCameraSizeVelocity(engine::Camera& camera, float to, float velocity,
                                              bool isUsingUnscaleTime = false);

    // ---- delays and values (values always on scaled time; an empty onUpdate is skipped)
    // Calls callback once after delayTime seconds.
    static Tween TweenDelay(float delayTime, std::function<void()> callback, bool isUsingUnscaleTime = false);
    // onUpdate gets the current whole value at every update.
    static Tween TweenIntTime(int from, int to, float duration, std::function<void(int)> onUpdate);
    static Tween TweenIntVelocity(int from, int to, float velocity, std::function<void(int)> onUpdate);
    static Tween TweenFloatTime(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween TweenFloatVelocity(float from, float to, float velocity, std::function<void(float)> onUpdate);
    // The eased point between from and to at lifetimePercentage (0 to 1).
    static float TweenEasedValue(float from, float to, float lifetimePercentage, engine::Ease ease);
    static float TweenEasedValue(float from, float to, float lifetimePercentage, const engine::Curve& curve);
    // Stops a running tween where it is; its completion never runs. An empty,
    // finished or killed handle: nothing.
    static void KillTween(Tween tween);
    // Kills every tween without completing it.
    static void KillAllTween();

    // ---- ready-made animations (scaled time)
    // Scale from 0 to 1 in 0.4 s, overshooting (back-out).
    static Tween ScaleToShow(Transform& transform);
    // Scale from 1 to 0 in 0.4 s (back-in).
    static Tween ScaleToHide(Transform& transform);
    // Local rotations to (0, 0, 15) in 0.1 s, (0, 0, -15) in 0.2 s, (0, 0, 0) in 0.1 s.
    static Sequence ShakeFail(Transform& transform);
    // Scale to 1.35 in 0.2 s, back to 1 in 0.1 s, then onComplete.
    static void ScaleConfirm(Transform& transform, std::function<void()> onComplete = {});
    // One jump of power 3 to the world position `to` in 0.5 s.
    static Sequence JumpTo(Transform& transform, Vec3 to);
    // Kills every tween on the transform, then squashes it: local scales
    // (1.1, 0.9, 1) in 0.1 s, (0.9, 1.1, 1) in 0.1 s, (1, 1, 1) in 0.05 s.
    static void FallToGroundAnim(Transform& transform);

private:
    // The runner, after making sure the manager is set up.
    static engine::Tweens& tweens();
    static engine::Ref<TweenManager> ins;
};

}  // namespace KX_Library::Common
