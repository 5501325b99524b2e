/*
 * Turns a quality level into engine settings and keeps the choice in the profile. Both
 * ChangeQuality overloads end in SetQuality, which applies the parts in a fixed order, stores them
 * and raises UpdateQuality for the settings widgets. Several steps read the stored preset instead
 * of taking it as an argument, so storing it has to precede them. The saved resolutions are static
 * and shared by all scenes.
 */
#include "world/quality/QualityManager.hpp"

#include <algorithm>

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "ui/CameraSensitivitySlider.hpp"
#include "world/quality/WaitingPanelController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::QualityManager, "Game.QualityManager", engine::Behaviour) {}

int QualityManager::QualityLevel() { return BaseProfile::ResolveValue<int>(QualityLevelKey, LowQualityLevelIndex); }
void QualityManager::SetQualityLevel(int presetIndex) { BaseProfile::StoreValue<int>(presetIndex, QualityLevelKey); }

int QualityManager::FarClipPlane() { return BaseProfile::ResolveValue<int>(FarClipPlaneKey, LowQualityClipPlane); }
void QualityManager::SetFarClipPlane(int farClip) { BaseProfile::StoreValue<int>(farClip, FarClipPlaneKey); }

int QualityManager::CountVehicles() {
    return BaseProfile::ResolveValue<int>(MaxCountVehiclesKey, DefaultCountVehicles);
}
void QualityManager::SetCountVehiclesStored(int count) {
    // Clamped on the way in: 12 is stored as 10 and 1 as 3. Reading does not clamp.
    BaseProfile::StoreValue<int>(std::clamp(count, MinCountVehicles, MaxCountVehicles), MaxCountVehiclesKey);
}

int QualityManager::CountPedestrians() {
    return BaseProfile::ResolveValue<int>(MaxCountPedestriansKey, DefaultCountPedestrians);
}
void QualityManager::SetCountPedestriansStored(int count) {
    BaseProfile::StoreValue<int>(std::clamp(count, MinCountPedestrians, MaxCountPedestrians), MaxCountPedestriansKey);
}

float QualityManager::CameraSensitivity() { return BaseProfile::ResolveValue<float>(CameraSensitivityKey, 1.0f); }
void QualityManager::SetCameraSensitivity(float sensitivity) {
    BaseProfile::StoreValue<float>(sensitivity, CameraSensitivityKey);
}

// Reads the profile on each call and refreshes the cached flag with the result.
bool QualityManager::CustomQualitySettings() {
    customQualitySettings = BaseProfile::ResolveValue<bool>(CustomSettingsKey, false);
    return customQualitySettings;
}

void QualityManager::SetCustomQualitySettings(bool custom) {
    // A one-way switch: false is ignored, and a flag already stored is not written again.
    if (!custom || CustomQualitySettings()) return;
    customQualitySettings = true;
    BaseProfile::StoreValue<bool>(true, CustomSettingsKey);
}

// The subtraction relies on the preset indices being consecutive and in the order of the enum:
// preset 8 gives 8 - 6 = 2, High.
QualityLvls QualityManager::QualityLvl() {
    const int preset = QualityLevel();
    if (preset >= MidQualityLevelIndex && preset <= UltraQualityLevelIndex)
        return static_cast<QualityLvls>(preset - LowQualityLevelIndex);
    return QualityLvls::Low;
}

void QualityManager::ChangeQuality(QualityLvls level, bool setNow) {
    switch (level) {
        // The int constant selects the other overload; a scoped enum does not convert to int, so
        // this does not call itself.
        case QualityLvls::Mid: ChangeQuality(MidQualityLevelIndex, setNow); return;
        case QualityLvls::High: ChangeQuality(HighQualityLevelIndex, setNow); return;
        case QualityLvls::Ultra: ChangeQuality(UltraQualityLevelIndex, setNow); return;
        case QualityLvls::Low: break;
    }
    ChangeQuality(LowQualityLevelIndex, setNow);
}

void QualityManager::ChangeQuality(int presetIndex, bool setNow) {
    switch (presetIndex) {
        case MidQualityLevelIndex: SetQuality(MidQualityLevelIndex, MidQualityClipPlane, setNow); return;
        case HighQualityLevelIndex: SetQuality(HighQualityLevelIndex, HighQualityClipPlane, setNow); return;
        case UltraQualityLevelIndex: SetQuality(UltraQualityLevelIndex, UltraQualityClipPlane, setNow); return;
        default: SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow); return;
    }
}

namespace {

// The engine preset and the camera's view distance: what of a quality
// change the waiting panel covers.
void ApplyPresetAndFarClip(int presetIndex, int farClip) {
    // The renderer and the camera are looked up when this runs, which may be later than the
    // request when the waiting panel calls it. Either one may be absent without stopping the
    // other.
    if (engine::RenderSystem* render = engine::renderOrNull()) render->quality().setLevel(presetIndex);
    if (CameraManager* cameras = CameraManager::Instance())
        if (MultiCamera* camera = cameras->ViewCamera.get()) camera->SetfarClipPlane(static_cast<float>(farClip));
}

}  // namespace

void QualityManager::SetQuality(int presetIndex, int farClip, bool change) {
    if (change) {
        // A scene without a waiting panel switches at once rather than never.
        if (WaitingPanelController* panel = WaitingPanelController::Instance())
            panel->StartWaiting([presetIndex, farClip] { ApplyPresetAndFarClip(presetIndex, farClip); });
        else
            ApplyPresetAndFarClip(presetIndex, farClip);
    }
    // From here on the steps run whether or not the preset was switched, and do not wait for the
    // panel's callback.
    SetResolution(presetIndex);
    ChangeTrafficDensity(presetIndex);
    // Must come before the next two calls, which read the preset back from the profile; otherwise
    // they would apply the previous level's settings.
    SetQualityLevel(presetIndex);
    ApplyShaderLOD();
    ApplyMultiCamerasConfig();
    SetFarClipPlane(farClip);
    // Raised after everything is stored, because listeners read the level and the far clip back
    // from the profile.
    UpdateQuality.raise();
}

void QualityManager::SetCountPedestrians(int count) { SetCountPedestriansStored(count); }

void QualityManager::SetCountVehicles(int count) { SetCountVehiclesStored(count); }

void QualityManager::ChangeTrafficDensity(int presetIndex) {
    if (presetIndex == LowQualityLevelIndex) {
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
        return;
    }
    // Storing the counts just read passes them through the clamp, so an out-of-range value in the
    // profile is brought back to 3..10.
    SetCountPedestrians(CountPedestrians());
    SetCountVehicles(CountVehicles());
}

void QualityManager::SaveCurrentResolutionAsDefault() {
    engine::RenderSystem* render = engine::renderOrNull();
    if (!render) return;
    defaultResolution = render->screen().currentResolution();
    // Copying first carries the refresh rate over; only the size is then scaled. 1920 x 1080
    // becomes 1440 x 810, and fractions are cut off.
    reducedResolution = defaultResolution;
    reducedResolution.width = static_cast<int>(static_cast<float>(defaultResolution.width) * ResolutionReduceFactor);
    reducedResolution.height = static_cast<int>(static_cast<float>(defaultResolution.height) * ResolutionReduceFactor);
    resolutionSaved = true;
}

void QualityManager::SetResolution(int presetIndex) {
    engine::RenderSystem* render = engine::renderOrNull();
    if (!render) return;
    // Saved once per run, before the first switch. Saving again while the reduced size is active
    // would take 1440 x 810 as the default and shrink it further to 1080 x 607. Without a renderer
    // the flag stays false, so a later call can still save.
    if (!resolutionSaved) SaveCurrentResolutionAsDefault();
    const engine::Resolution& target = presetIndex == LowQualityLevelIndex ? reducedResolution : defaultResolution;
    render->screen().setResolution(target.width, target.height, true, target.refreshRate);
}

void QualityManager::ApplyShaderLOD() {
    int lod = 600;
    switch (QualityLevel()) {
        case MidQualityLevelIndex: lod = 700; break;
        case HighQualityLevelIndex: lod = 800; break;
        case UltraQualityLevelIndex: lod = 900; break;
        default: break;
    }
    if (engine::RenderSystem* render = engine::renderOrNull()) render->shaders().setGlobalMaximumLOD(lod);
}

void QualityManager::ApplyMultiCamerasConfig() {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    const int preset = QualityLevel();
    cameras->SetMultiCamerasConfig(preset == HighQualityLevelIndex || preset == UltraQualityLevelIndex);
}

// A value of 312.9 is used as 312, so the camera and the profile agree. The check throws before
// anything is changed or stored.
void QualityManager::ChangeCameraCliping(float farClip) {
    const int truncated = static_cast<int>(farClip);
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !cameras->ViewCamera) throw engine::Error("CameraManager is not initialized");
    cameras->ViewCamera->SetfarClipPlane(static_cast<float>(truncated));
    SetFarClipPlane(truncated);
}

void QualityManager::onWake() {
    // Registers the component first, so Instance() works for any component that asks after this
    // point.
    instance.set(*this);
    CustomQualitySettings();
    if (!resolutionSaved) SaveCurrentResolutionAsDefault();
}

void QualityManager::onStart() {
    // Passes the stored far clip, not the level's own, so a distance chosen with the slider
    // survives a scene start.
    SetQuality(QualityLevel(), FarClipPlane(), true);
    CameraSensitivitySlider::SetSensitivityValue(CameraSensitivity());
}

}  // namespace Game
