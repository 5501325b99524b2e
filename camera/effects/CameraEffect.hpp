#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class MultiCamera;

// Base of the short, timed disturbances of the camera, applied after the
// camera mode has placed it. Each effect is a component on the effect
// manager's object with a length, a fade-in and a fade-out; while playing it
// offsets the camera every frame, removing its own previous offset first so
// that effects never drift.
class CameraEffect : public engine::Behaviour {
    ENGINE_TYPE(CameraEffect)

    enum class FadeState : int { FadeIn = 0, Full = 1, FadeOut = 2 };

    bool Loop = false;
    float Length = 1.0f;   // seconds
    float FadeIn = 0.5f;   // seconds
    float FadeOut = 0.5f;  // seconds

    float timeout = 0.0f;            // seconds since play
    float timeoutNormalized = 0.0f;  // timeout / Length, in [0, 1]
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::Full;
    // The camera manager's camera.
    engine::Ref<MultiCamera> viewCamera;

    bool Playing() const { return playing; }

    // Takes the camera manager's camera.
    virtual void Init();
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    // FadeIn and FadeOut limited to [0, Length], from the start, playing.
    void Play();
    // Not playing any more; OnStop.
    void Stop();
    // Leaves the effect manager's list.
    void Delete();
    // The frame step while playing: time, fade state, the end (or the restart
    // of a looping effect), then OnUpdate.
    void PostUpdate();

    // The fade weight: 2f^2 - f^3 while fading in, 1 at full, 1 - (g + g^2 - g^3)
    // while fading out (f, g the normalised fade times).
    float FadeWeight() const;
    // Stops playing without OnStop (the manager's StopAll).
    void Halt() { playing = false; }

    // An effect placed in a scene registers with the manager and initialises itself.
    void onStart() override;

protected:
    CameraEffect() = default;
    CameraEffect(const CameraEffect&) = default;

    static float deltaTime();
    // Shakes the camera's rotation: its world Euler angles lose the previous
    // offset `diff` and gain noise of `speed` scaled by `size`.
    void shakeRotation(engine::Vec3& diff, float size, float speed);

private:
    bool playing = false;
};

}  // namespace Game
