/*
 * Switches fog and the camera's clear mode as the camera passes below or above the reported water
 * surface. Each update with a live camera compares depth with the camera's height and calls
 * EnableEffect or DisableEffect, which act only when effectEnabled has to change. Disabling the
 * behaviour also ends the effect, so the fog does not outlive it.
 */
#include "camera/framework/UnderwaterEffect.hpp"

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

engine::Ref<UnderwaterEffect> UnderwaterEffect::instance;

UnderwaterEffect* UnderwaterEffect::Instance() {
    if (UnderwaterEffect* live = instance.get()) return live;
    UnderwaterEffect* found = engine::Engine::current().world().findFirst<UnderwaterEffect>();
    instance = engine::Ref<UnderwaterEffect>(found);
    return found;
}

void UnderwaterEffect::onWake() {
    instance = engine::Ref<UnderwaterEffect>(this);
    // Noted before the effect can overwrite the fog colour; DisableEffect restores this value.
    if (engine::RenderSystem* render = engine::renderOrNull()) noramalColor = render->renderSettings().fogColor;
}

void UnderwaterEffect::onStart() {
    if (CameraManager* manager = CameraManager::Instance()) gameCamera = manager->ViewCamera;
}

void UnderwaterEffect::UnderwaterCameraEffect() {
    const MultiCamera* camera = gameCamera.get();
    if (!camera) return;
    // With the camera at height 6, a surface at 6.5 turns the effect on and one at 6.05 turns it
    // off.
    if (depth >= camera->transform().position().y + 0.1f) {
        EnableEffect();
    } else {
        DisableEffect();
        // A stale height cannot switch the effect on again when the camera later drops; a new
        // report is needed.
        depth = kNoDepth;
    }
}

void UnderwaterEffect::EnableEffect() {
    if (effectEnabled) return;
    if (engine::RenderSystem* render = engine::renderOrNull()) {
        engine::RenderSettings& settings = render->renderSettings();
        settings.fogEndDistance = FogStartDistance;
        settings.fogStartDistance = FogStartDistance * 0.25f;
        settings.fogColor = FogColor;
        settings.fog = true;
    }
    if (MultiCamera* camera = gameCamera.get()) {
        camera->SetclearFlags(engine::CameraClearFlags::SolidColor);
        // Fog tints only drawn geometry, so the empty background is cleared to the same colour.
        camera->SetbackgroundColor(FogColor);
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect() {
    if (!effectEnabled) return;
    if (engine::RenderSystem* render = engine::renderOrNull()) {
        engine::RenderSettings& settings = render->renderSettings();
        settings.fogColor = noramalColor;
        settings.fog = false;
    }
    if (MultiCamera* camera = gameCamera.get()) camera->SetclearFlags(engine::CameraClearFlags::Skybox);
    effectEnabled = false;
}

}  // namespace Game
