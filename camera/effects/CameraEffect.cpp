/*
 * Runs the clock and fade state shared by the camera effects. Play resets the clock, and
 * PostUpdate then advances it, picks the fade state, handles the end and calls OnUpdate, where a
 * derived effect reads FadeWeight and moves the camera. Init must have found a camera before an
 * effect can move one; shakeRotation does nothing without it.
 */
#include "camera/effects/CameraEffect.hpp"

#include "camera/effects/EffectManager.hpp"
#include "camera/effects/SmoothRandom.hpp"
#include "camera/framework/Interpolation.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::CameraEffect, "Game.CameraEffect", engine::Behaviour) {}

namespace Game {

float CameraEffect::deltaTime() { return engine::Engine::current().time().delta(); }

void CameraEffect::Init() {
    if (CameraManager* manager = CameraManager::Instance()) viewCamera = manager->ViewCamera;
}

void CameraEffect::onStart() {
    EffectManager* manager = EffectManager::Instance();
    // EffectManager::Create calls Init itself, so an effect already listed is not initialised
    // again here.
    if (manager && !manager->IsRegistered(*this)) {
        manager->Register(this);
        Init();
    }
}

void CameraEffect::Play() {
    FadeIn = engine::mathf::clamp(FadeIn, 0.0f, Length);
    // A FadeOut above Length would put the start of the fade-out, Length - FadeOut, before zero.
    FadeOut = engine::mathf::clamp(FadeOut, 0.0f, Length);
    timeout = 0.0f;
    playing = true;
    OnPlay();
}

void CameraEffect::Stop() {
    playing = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

float CameraEffect::FadeWeight() const {
    switch (fadeState) {
        case FadeState::FadeIn: {
            const float f = fadeInNormalized;
            // Rises from 0 at f = 0 to 1 at f = 1; halfway it is 0.5 - 0.125 = 0.375.
            return 2.0f * f * f - f * f * f;  // LerpS3(0, 1, 1 - f)
        }
        case FadeState::Full: return 1.0f;
        case FadeState::FadeOut: return 1.0f - Interpolation::EaseWeight(fadeOutNormalized);
    }
    return 1.0f;
}

void CameraEffect::PostUpdate() {
    timeout += deltaTime();
    timeoutNormalized = Length > 0.0f ? engine::mathf::clamp01(timeout / Length) : 1.0f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    if (FadeOut > 0.0f) {
        // Tested after the fade-in, so the fade-out wins where they overlap: with Length 1, FadeIn
        // 0.75 and FadeOut 0.5, a timeout of 0.6 is already fading out, at 0.2.
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }
    if (timeout > Length) {
        if (Loop) Play();
        else Stop();
    }
    // Also runs in the step that ends the effect, after OnStop.
    OnUpdate();
}

void CameraEffect::shakeRotation(engine::Vec3& diff, float size, float speed) {
    MultiCamera* camera = viewCamera.get();
    if (!camera) return;
    const engine::Vec3 v = SmoothRandom::GetVector3(speed) * size;
    engine::Transform& t = camera->transform();
    t.setEulerAngles(t.eulerAngles() - diff + v);
    diff = v;
}

}  // namespace Game
