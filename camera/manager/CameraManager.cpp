/*
 * Keeps a table of camera modes indexed by Type, runs the current one and smooths the jump when
 * another takes over. Waking fills the table and activates the starting mode; from then on a frame
 * goes input first, then the mode's update, its post-update, the blend and the effects. The order
 * matters because the blend takes the pose the mode has just given the camera as its goal and
 * overwrites it with the blended one. SetMode is the one place that changes the current mode, and
 * it starts a blend when it replaces a mode.
 */
#include "camera/manager/CameraManager.hpp"

#include "camera/config/Config.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/manager/MultiCamerasConfig.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Frustum.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::CameraManager, "Game.CameraManager", engine::Behaviour) {
    t.method("ResetCameraMode", &Game::CameraManager::ResetCameraMode);
}

namespace Game {

engine::Ref<CameraManager> CameraManager::instance;

std::string CameraManager::TypeName(Type type) {
    switch (type) {
        case Type::ThirdPerson: return "ThirdPerson";
        case Type::ThirdPersonVehicle: return "ThirdPersonVehicle";
        case Type::RTS: return "RTS";
        case Type::RPG: return "RPG";
        case Type::LookAt: return "LookAt";
        case Type::Orbit: return "Orbit";
        case Type::Dead: return "Dead";
        case Type::FPS: return "FPS";
        case Type::Debug: return "Debug";
        case Type::None: return "None";
        case Type::Shop: return "Shop";
        case Type::Fly: return "Fly";
        case Type::ThirdPersonBig: return "ThirdPersonBig";
    }
    // Error messages also name rejected types, so a number outside the enum must not fail here: 42
    // comes out as "42".
    return std::to_string(static_cast<int>(type));
}

namespace {
// Guards the array index: 0 to 12 pass, while -1 would turn into a huge std::size_t.
bool validType(CameraManager::Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < CameraManager::kTypeCount;
}
}  // namespace

CameraManager* CameraManager::Instance() {
    if (CameraManager* live = instance.get()) return live;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return nullptr;
    // Nothing found leaves the reference empty, so the next call searches the world again.
    CameraManager* found = engine->world().findFirst<CameraManager>();
    instance = engine::Ref<CameraManager>(found);
    return found;
}

void CameraManager::remapReferences(const engine::CloneMap& map) {
    ViewCamera = map.map(ViewCamera);
    ActivateModeOnStart = map.map(ActivateModeOnStart);
    CameraTarget = map.map(CameraTarget);
}

void CameraManager::onWake() {
    if (!CameraTarget) {
        engine::log::warning("Empty CameraTarget! Creating dummy one...", this);
        engine::Scene* scene = gameObject().scene();
        engine::GameObject& dummy =
            scene ? scene->createObject("DummyTarget") : gameObject().createChild("DummyTarget");
        CameraTarget = engine::Ref<engine::Transform>(dummy.transform());
    }
    instance = engine::Ref<CameraManager>(this);
    // Emptied first, since a mode left in its slot would make RegisterMode throw for a duplicate.
    cameraModes = {};
    if (!ViewCamera) ViewCamera = engine::Ref<MultiCamera>(get<MultiCamera>());
    if (!ViewCamera) engine::log::error("CameraManager has no MultiCamera to move", this);

    // The modes sit on the manager's siblings (and itself): the children of its parent.
    if (engine::GameObject* parent = gameObject().parent()) {
        for (const auto& child : parent->children())
            if (CameraMode* mode = child->get<CameraMode>()) RegisterMode(*mode);
    } else if (engine::Scene* scene = gameObject().scene()) {
        for (const auto& root : scene->roots())
            if (CameraMode* mode = root->get<CameraMode>()) RegisterMode(*mode);
    }
    // Has to follow the registration, which deactivates the object of each mode it adds: SetMode
    // turns the starting one back on.
    SetMode(ActivateModeOnStart.get(), false);
}

void CameraManager::onDestroy() {
    // A manager that woke later has put itself here, and must not be cleared by an older one going
    // away.
    if (instance.get() == this) instance = nullptr;
}

void CameraManager::RegisterMode(CameraMode& mode) {
    const Type type = mode.Type();
    if (!validType(type)) throw engine::Error("Camera mode type " + TypeName(type) + " is not a mode type");
    engine::Ref<CameraMode>& slot = cameraModes[static_cast<std::size_t>(type)];
    // Thrown before the slot or the object is touched, so the mode registered first stays in
    // place.
    if (slot) throw engine::Error("An item with the same key has already been added. Key: " + TypeName(type));
    slot = engine::Ref<CameraMode>(mode);
    mode.gameObject().setActive(false);
    // The mode's object is put away before it wakes, so its configurations
    // load here, with the scene, and not at the mode's first activation in
    // the middle of play; their own wake-up then finds them loaded.
    for (const auto& component : mode.gameObject().components())
        if (auto* config = dynamic_cast<Config*>(component.get())) config->LoadDefault();
}

CameraMode* CameraManager::SetMode(CameraMode* mode, bool fastTranslation) {
    CameraMode* current = currMode_.get();
    // Leaves FastTranslation alone too, so a blend in progress keeps its speed.
    if (mode == current) return current;
    FastTranslation = fastTranslation;
    if (current) {
        current->OnDeactivate();
        current->gameObject().setActive(false);
        if (MultiCamera* camera = ViewCamera.get()) {
            // Taken before the new mode is set up, so the blend starts at the pose the camera has
            // now, even halfway through an earlier blend; the fresh CameraTransform also restarts
            // the velocities and the timer. With no previous mode, no blend is started.
            oldModeTransform = CameraTransform(*camera);
            transition = true;
        }
    }
    currMode_ = engine::Ref<CameraMode>(mode);
    // A null mode ends here with nothing current, and onUpdate then skips the input as well.
    if (!mode) return nullptr;
    mode->SetCameraTarget(CameraTarget.get());
    mode->Init();
    mode->gameObject().setActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

CameraMode* CameraManager::SetMode(Type type, bool fastTranslation) {
    // The lookup throws for a missing type before the current mode is touched.
    return SetMode(&GetCameraModeByType(type), fastTranslation);
}

CameraMode& CameraManager::GetCameraModeByType(Type type) const {
    CameraMode* mode = validType(type) ? cameraModes[static_cast<std::size_t>(type)].get() : nullptr;
    if (!mode) throw engine::Error("Camera Manager not contains moode for '" + TypeName(type) + "' mode type.");
    return *mode;
}

CameraMode* CameraManager::GetCurrentCameraMode() const { return currMode_.get(); }
CameraMode* CameraManager::currMode() const { return currMode_.get(); }

// Does nothing while the starting mode is already current, as SetMode returns early; an empty
// ActivateModeOnStart switches the current mode off.
void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.get(), false); }

void CameraManager::SetCameraStatus(bool active) {
    if (MultiCamera* camera = ViewCamera.get()) camera->gameObject().setActive(active);
}

void CameraManager::SetDefaultConfiguration(Type type, std::string_view configuration) {
    CameraMode* mode = validType(type) ? cameraModes[static_cast<std::size_t>(type)].get() : nullptr;
    if (!mode) throw engine::Error("The given key '" + TypeName(type) + "' was not present in the dictionary.");
    mode->DefaultConfiguration = std::string(configuration);
}

void CameraManager::SetCameraTarget(engine::Transform* target) {
    CameraTarget = engine::Ref<engine::Transform>(target);
    // The other modes get the target from SetMode when they become current.
    if (CameraMode* current = currMode_.get()) current->SetCameraTarget(target);
}

bool CameraManager::IsInCameraFrustrum(engine::Vec3 point) const {
    const MultiCamera* camera = ViewCamera.get();
    if (!camera) return false;
    return engine::testPlanesAABB(camera->CalculateFrustumPlanes(), engine::Bounds(point, PointBounds));
}

void CameraManager::SetMultiCamerasConfig(const MultiCamerasConfig* config) {
    if (MultiCamera* camera = ViewCamera.get()) camera->SetMultiCamerasConfig(config);
}

void CameraManager::SetMultiCamerasConfig(bool enableTwoCameras) {
    // An unset reference arrives as nullptr, which MultiCamera logs and ignores.
    SetMultiCamerasConfig(enableTwoCameras ? TwoCamerasConfig.get() : OneCameraConfig.get());
}

void CameraManager::onUpdate() {
    CameraMode* current = currMode_.get();
    if (!current) return;
    // Comes before the mode runs, so that the mode works with this frame's input.
    Character::Input::InputManager::Instance().GameUpdate();
    current->GameUpdate();
}

void CameraManager::onPhysicsStep() {
    if (CameraMode* current = currMode_.get()) current->FixedStepUpdate();
}

void CameraManager::onPostUpdate() {
    CameraMode* current = currMode_.get();
    // A zero delta, such as a paused clock, skips the mode's post-update; the effects below still
    // run.
    if (current && engine::Engine::current().time().delta() > 0.0f) current->PostUpdate();
    if (transition) {
        if (MultiCamera* camera = ViewCamera.get()) {
            transition = oldModeTransform.Interpolate(*camera, TransitionSpeed(), TransitionTimeMax());
            // transition is already false here, so a listener that switches modes starts a new
            // blend that stays on.
            if (!transition) finishedCallbak.raise();
        } else {
            transition = false;
        }
    }
    if (EffectManager* effects = EffectManager::Instance()) effects->PostUpdate();
}

}  // namespace Game
