#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "camera/manager/CameraTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

class CameraMode;
class MultiCamera;
class MultiCamerasConfig;

// The scene component that owns the game camera: one camera mode per mode
// Type, exactly one of them current; it forwards the frame, physics-step and
// after-frame calls to that mode and blends the camera from the old mode's
// pose into the new one when the mode changes. Gameplay never moves the
// camera itself: it switches modes, changes the followed target, hides the
// camera, picks a stacked-camera configuration or asks what is on screen.
//
// The modes are components on the children of the manager's parent (its
// siblings), registered when it wakes.
class CameraManager : public engine::Behaviour {
    ENGINE_TYPE(CameraManager)

    // The kinds of camera mode.
    enum class Type : int {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12,
    };
    static constexpr int kTypeCount = 13;
    // The member's name ("ThirdPerson", "Dead" ...); the number as text for other values.
    static std::string TypeName(Type type);

    // The camera every mode moves; taken from the manager's own object when not set.
    engine::Ref<Game::MultiCamera> ViewCamera;
    // Smoothing time and maximum length of a mode-change blend, normal and fast.
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    // Whether the blend now running is a fast one (set by every mode switch).
    bool FastTranslation = false;
    // The mode made current at wake-up and on every reset.
    engine::Ref<CameraMode> ActivateModeOnStart;
    // What the camera follows; handed to every mode on activation.
    engine::Ref<engine::Transform> CameraTarget;
    // The two stacked-camera configurations.
    engine::Ref<MultiCamerasConfig> TwoCamerasConfig;
    engine::Ref<MultiCamerasConfig> OneCameraConfig;
    // Size of the box the visibility test puts around a point.
    static inline engine::Vec3 PointBounds{0.1f, 0.1f, 0.1f};

    // The manager: the one that woke last while it lives, else the first
    // found in the scene (then kept); nullptr when the scene has none.
    static CameraManager* Instance();

    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }

    // Adds the mode under its Type, deactivates its object and loads the
    // configurations on it. A second mode of a Type already registered raises
    // engine::Error.
    void RegisterMode(CameraMode& mode);
    // Makes `mode` current (see the .cpp); the same mode again changes
    // nothing. Returns the current mode (nullptr for none).
    CameraMode* SetMode(CameraMode* mode, bool fastTranslation);
    CameraMode* SetMode(Type type, bool fastTranslation);
    // The registered mode of `type`; raises engine::Error "Camera Manager not
    // contains moode for '<name>' mode type." when there is none.
    CameraMode& GetCameraModeByType(Type type) const;
    // SetMode(ActivateModeOnStart, false).
    void ResetCameraMode();
    // Shows or hides the camera's object.
    void SetCameraStatus(bool active);
    // The configuration mode that mode activates when it becomes current; a
    // Type without a mode raises engine::Error.
    void SetDefaultConfiguration(Type type, std::string_view configuration);
    // Stores the target and hands it to the current mode.
    void SetCameraTarget(engine::Transform* target);
    CameraMode* GetCurrentCameraMode() const;
    CameraMode* currMode() const;
    // Whether a mode-change blend is running.
    bool InTransition() const { return transition; }

    // Listeners of the end of a blend (any form engine::Event::add takes).
    template <class... L>
    engine::ListenerId RegisterTransitionCallback(L&&... listener) {
        return finishedCallbak.add(std::forward<L>(listener)...);
    }
    template <class... L>
    bool UnregisterTransitionCallback(L&&... listener) {
        return finishedCallbak.remove(std::forward<L>(listener)...);
    }
    void Initialize() {}

    // True when a box of PointBounds around the point is at least partly in
    // the camera's view volume.
    bool IsInCameraFrustrum(engine::Vec3 point) const;
    // Hands the configuration to the camera; true picks TwoCamerasConfig,
    // false OneCameraConfig.
    void SetMultiCamerasConfig(const MultiCamerasConfig* config);
    void SetMultiCamerasConfig(bool enableTwoCameras);

    void onWake() override;
    void onDestroy() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onPostUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<CameraManager> instance;

    std::array<engine::Ref<CameraMode>, kTypeCount> cameraModes;
    bool transition = false;
    engine::Ref<CameraMode> currMode_;
    CameraTransform oldModeTransform;
    engine::Event<> finishedCallbak;
};

}  // namespace Game
