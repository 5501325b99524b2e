#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "world/quality/QualityLvls.hpp"

namespace Game {

// The graphics quality of the game: four levels, each bound to one engine
// quality preset, with the game camera's far clip plane, a reduced screen
// resolution at the lowest level, the global shader level of detail, the
// one- or two-camera configuration of the stacked camera and the limits of
// the traffic and pedestrian population. It also keeps the stored camera
// sensitivity.
//
// Every value lives in the stored profile and every operation is static, so
// they work in any scene; a scene that shows the game holds one component,
// which applies the stored level when the scene starts.
class QualityManager : public engine::Behaviour {
    ENGINE_TYPE(QualityManager)

public:
    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    static constexpr int LowQualityClipPlane = 180;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    static constexpr float MinFarClipPlane = 180.0f;
    static constexpr float MaxFarClipPlane = 650.0f;
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;
    static constexpr float ResolutionReduceFactor = 0.75f;
    static constexpr const char* CustomSettingsKey = "CustomSettings";

    // Stored keys and the values read when nothing is stored.
    static constexpr const char* QualityLevelKey = "QualityLevel";
    static constexpr const char* FarClipPlaneKey = "FarClipPlane";
    static constexpr const char* MaxCountVehiclesKey = "MaxCountVehicles";
    static constexpr const char* MaxCountPedestriansKey = "MaxCountPedestrians";
    static constexpr const char* CameraSensitivityKey = "cameraSensitivity";
    static constexpr int DefaultCountVehicles = 5;
    static constexpr int DefaultCountPedestrians = 5;

    // The scene's component; raises "QualityManager is not initialized" when
    // none has woken.
    static QualityManager& Instance() { return instance.require(); }

    // The stored values ("QualityLevel" is an engine preset index).
    static int QualityLevel();
    static void SetQualityLevel(int presetIndex);
    static int FarClipPlane();
    static void SetFarClipPlane(int farClip);
    // The setters store the value clamped to 3..10.
    static int CountVehicles();
    static void SetCountVehiclesStored(int count);
    static int CountPedestrians();
    static void SetCountPedestriansStored(int count);
    static float CameraSensitivity();
    static void SetCameraSensitivity(float sensitivity);
    // Set once the player changes a quality setting by hand; never cleared
    // (setting it again stores nothing).
    static bool CustomQualitySettings();
    static void SetCustomQualitySettings(bool custom);

    // The level of the stored preset: 7, 8, 9 give Mid, High, Ultra; any
    // other stored value gives Low.
    static QualityLvls QualityLvl();
    static void ChangeQuality(QualityLvls level, bool setNow);
    // Presets 7 to 9 with their far clip; any other index gives preset 6 with 180.
    static void ChangeQuality(int presetIndex, bool setNow);
    // Applies a preset: with `change` the engine preset and the camera's far
    // clip switch behind the waiting panel (at once when the scene has no
    // panel); otherwise they follow from the stored values at the next scene
    // start. Then the resolution, the population limits, the stored level,
    // the shader level of detail, the camera configuration and the stored far
    // clip; raises UpdateQuality last.
    static void SetQuality(int presetIndex, int farClip, bool change);
    // Store the count clamped to 3..10 and hand the traffic manager the
    // count as given.
    static void SetCountPedestrians(int count);
    static void SetCountVehicles(int count);
    // Preset 6 sets both limits to 3 (and stores 3); any other preset hands on
    // the stored counts.
    static void ChangeTrafficDensity(int presetIndex);
    // The reduced resolution for preset 6, the saved one for any other; full screen.
    static void SetResolution(int presetIndex);
    // 7 → 700, 8 → 800, 9 → 900, anything else → 600, from the stored preset.
    static void ApplyShaderLOD();
    // Two cameras for presets 8 and 9, one otherwise, when a camera manager exists.
    static void ApplyMultiCamerasConfig();
    // Takes the screen's resolution as the default one and three quarters of
    // it as the reduced one.
    static void SaveCurrentResolutionAsDefault();

    // Sets the stacked camera's far clip plane (the value truncated) and
    // stores it; needs the camera manager.
    void ChangeCameraCliping(float farClip);

    // Raised at the end of every SetQuality.
    static inline engine::Event<> UpdateQuality;

    static inline bool resolutionSaved = false;
    static inline engine::Resolution defaultResolution{};
    static inline engine::Resolution reducedResolution{};
    static inline int m_ShaderLod = 900;

    void onWake() override;
    void onStart() override;

private:
    static inline SceneInstance<QualityManager> instance{"QualityManager"};
    static inline bool customQualitySettings = false;
};

}  // namespace Game
