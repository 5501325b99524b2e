/*
 * Adapts the camera, the mini-map and the on-screen controls to a hero body, and swaps the models
 * of such a body. Static initialization stores BindBody in the player manager, which reaches this
 * code through that pointer. The set-up half copies widget references from the default body to the
 * new one and then shows or hides the shared widgets by what the new body can do. The model half
 * creates the new model at the old one's place first and then redirects the references that the
 * driver and the transformer hold. Parts that are not found are mostly passed over, so a partial
 * body or interface still gets the rest.
 */
#include "ui/setup/PlayerSetuper.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "camera/manager/CameraManager.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/Transformer.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game::Tools {
namespace {

constexpr std::string_view kOnGroundTransformation = "Canvas/Game/Controls/Character/OnGroundControls/Transformation";
constexpr std::string_view kOnGroundGetIn = "Canvas/Game/Controls/Character/OnGroundControls/GetInButton";
constexpr std::string_view kRightHand = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
constexpr std::string_view kLeftHand = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";

// A given root wins; otherwise the game interface's object is used. The result is null when there
// is neither, and the lookups below then find nothing.
engine::GameObject* interfaceRoot(engine::GameObject* ui) {
    if (ui) return ui;
    UIGame* root = UIGame::Instance();
    return root ? &root->gameObject() : nullptr;
}

// Accepts null, as do both find overloads, so a lookup and the switch can be chained without a
// check at each step.
void setActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().setActive(active);
}

engine::Transform* find(engine::GameObject* root, std::string_view path) {
    return root ? root->transform().find(path) : nullptr;
}

engine::Transform* find(engine::Transform* root, std::string_view path) { return root ? root->find(path) : nullptr; }

// Shadows cast but not received, no motion vectors, no light or reflection probes.
void setUpRenderers(engine::GameObject& model) {
    for (engine::SkinnedMeshRenderer* r : model.getAllInChildren<engine::SkinnedMeshRenderer>(true)) {
        r->shadowCastingMode = engine::ShadowCastingMode::On;
        r->receiveShadows = false;
        r->motionVectorGenerationMode = engine::MotionVectorGenerationMode::ForceNoMotion;
        r->skinnedMotionVectors = false;
        r->lightProbeUsage = engine::LightProbeUsage::Off;
        r->reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
    }
}

// A copy of `prefab` at `old`'s world placement under `old`'s parent.
engine::GameObject& instantiateInPlaceOf(const engine::GameObject& prefab, engine::GameObject& old) {
    engine::Transform& at = old.transform();
    return old.world().instantiate(prefab, at.position(), at.rotation(), at.parent());
}

// Looks below the helper's own object, so the result is this body's transformer, or null for a
// body that has none.
Transformer* transformerOf(PlayerSetuperHelper& setup) { return setup.gameObject().getInChildren<Transformer>(true); }

// A body's kick, switched on or not.
SuperKick* kickOf(PlayerSetuperHelper& setup) { return setup.gameObject().getInChildren<SuperKick>(true); }

// The installed binding of the player manager.
const bool installed = (PlayerManager::BindBody = &PlayerSetuper::BindBody, true);

}  // namespace

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& setup, engine::GameObject* ui) {
    (void)interfaceRoot(ui);
    // Both targets come from the player, so without one the camera and the mini-map keep following
    // what they followed before.
    Game::Player* player = setup.PlayerScript.get();
    if (!player) {
        engine::log::warning("PlayerSetuper: the set-up has no player; the managers stay as they are");
        return;
    }
    // The camera and the mini-map are looked up separately: a scene that lacks one still gets the
    // other bound.
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(&player->transform());
    if (MiniMap* map = MiniMap::Instance()) map->Target = engine::Ref<engine::GameObject>(&player->gameObject());
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper& setup, PlayerSetuperHelper& defaultSetup, engine::GameObject* ui) {
    ui = interfaceRoot(ui);
    // The number of listed panels doubles as the test for a body that can transform: above 0 it
    // can, at 0 it cannot.
    const std::size_t n = setup.TransformationControlsPanels.size();

    // The interface's widgets are the default body's: the new body takes them over.
    if (WeaponController* weapons = setup.WeaponController.get())
        if (const WeaponController* defaultWeapons = defaultSetup.WeaponController.get()) {
            weapons->AmmoText = defaultWeapons->AmmoText;
            weapons->WeaponImage = defaultWeapons->WeaponImage;
        }
    // Both bodies need a kick for the button to pass over; otherwise the new body's kick keeps the
    // button it has.
    if (SuperKick* kick = kickOf(setup))
        if (const SuperKick* defaultKick = kickOf(defaultSetup)) kick->SuperKickButton = defaultKick->SuperKickButton;
    if (auto* driver = setup.AnimationController.get())
        if (const auto* defaultDriver = defaultSetup.AnimationController.get()) {
            driver->SprintButton = defaultDriver->SprintButton;
            driver->ShootRopeButtons = defaultDriver->ShootRopeButtons;
            driver->FlyInputs = defaultDriver->FlyInputs;
            // These buttons are shared between bodies, so they are switched both ways on each
            // change. Only hiding them would leave them hidden when a body with the rope follows
            // one without it. The flight inputs below work alike.
            for (const engine::Ref<engine::GameObject>& button : driver->ShootRopeButtons)
                if (engine::GameObject* o = button.get()) o->setActive(setup.Rope);
            for (const engine::Ref<engine::GameObject>& input : driver->FlyInputs)
                if (engine::GameObject* o = input.get()) o->setActive(setup.SuperFly);
        }

    Game::Player* player = setup.PlayerScript.get();
    const Game::Player* defaultPlayer = defaultSetup.PlayerScript.get();
    // Health and stamina keep their own values here; only the displays that show them are passed
    // over.
    if (player && defaultPlayer) {
        player->Health.StatDisplay = defaultPlayer->Health.StatDisplay;
        player->stats.stamina.StatDisplay = defaultPlayer->stats.stamina.StatDisplay;
    }

    // Done once before the loop, so the ground button is also hidden for a body that cannot
    // transform; the loop itself only ever shows it.
    setActive(find(ui, kOnGroundTransformation), n > 0);
    ControlsPanelManager* panels = ControlsPanelManager::Instance();
    // With Car and Tank listed, n is 2: those two panels show their transformation button, Moto
    // and Copter hide theirs, every panel found hides its get-out button, and the ground shows
    // transformation instead of get-in. With an empty list, n is 0 and all of this is reversed.
    for (ControlsType type : allControlsPanels) {
        // Without a panel manager, or when no panel is returned, the two panel switches do
        // nothing, while the ground buttons are still set.
        engine::Transform* panel = panels ? panels->GetControlPanel(type) : nullptr;
        const bool listed =
            std::find(setup.TransformationControlsPanels.begin(), setup.TransformationControlsPanels.end(), type) !=
            setup.TransformationControlsPanels.end();
        setActive(find(panel, "Transformation"), n > 0 && listed);
        setActive(find(panel, "GetOutButton"), n == 0);
        if (n > 0) setActive(find(ui, kOnGroundTransformation), true);
        setActive(find(ui, kOnGroundGetIn), n == 0);
    }
}

engine::GameObject* PlayerSetuper::SwitchModel(PlayerSetuperHelper& setup, const engine::GameObject& newModelPrefab,
                                               engine::GameObject& oldModelInstance) {
    // The hands are found by their full bone path, so a model with another skeleton layout gives
    // null. The holders below are then null too and are passed over without a warning.
    engine::Transform* oldRight = oldModelInstance.transform().find(kRightHand);
    engine::Transform* oldLeft = oldModelInstance.transform().find(kLeftHand);
    engine::Transform* weapons = find(oldRight, "WeaponsPlaceholder");
    engine::Transform* hook = find(oldRight, "HookPlaceholder");
    engine::Transform* leftWeapons = find(oldLeft, "LeftWeaponsPlaceholder");

    engine::GameObject& model = instantiateInPlaceOf(newModelPrefab, oldModelInstance);
    engine::Transform* newRight = model.transform().find(kRightHand);
    engine::Transform* newLeft = model.transform().find(kLeftHand);
    const auto move = [](engine::Transform* holder, engine::Transform* hand, const char* name) {
        if (!holder) return;
        // A holder without a new hand stays on the old model, which this method leaves in place;
        // the warning names the holder.
        if (!hand) {
            engine::log::warning(std::string("PlayerSetuper: the new model has no hand for ") + name);
            return;
        }
        holder->setParent(hand, true);
    };
    move(weapons, newRight, "WeaponsPlaceholder");
    move(hook, newRight, "HookPlaceholder");
    move(leftWeapons, newLeft, "LeftWeaponsPlaceholder");

    setUpRenderers(model);

    if (auto* driver = setup.AnimationController.get()) {
        driver->CharacterModel = engine::Ref<engine::GameObject>(&model);
        // The driver keeps its main animator and takes only the avatar from the new model, so that
        // its animation fits the new skeleton. A model without an animator leaves the avatar
        // unchanged.
        const engine::Animator* modelAnimator = model.getInChildren<engine::Animator>(true);
        if (engine::Animator* animator = driver->MainAnimator.get(); animator && modelAnimator)
            animator->setAvatar(modelAnimator->avatar());
    }
    // Only a body that lists transformation panels has its robot model redirected.
    if (!setup.TransformationControlsPanels.empty())
        if (Transformer* transformer = transformerOf(setup))
            transformer->robotModel = engine::Ref<engine::GameObject>(&model);
    return &model;
}

engine::GameObject* PlayerSetuper::SwitchTransformationModel(PlayerSetuperHelper& setup,
                                                             const engine::GameObject& newModel,
                                                             engine::GameObject& oldModel) {
    // The old model must still exist here, since it supplies the world, the placement and the
    // parent of the new one.
    engine::GameObject& model = instantiateInPlaceOf(newModel, oldModel);
    setUpRenderers(model);
    model.setActive(false);
    if (Transformer* transformer = transformerOf(setup))
        transformer->transformationModel = engine::Ref<engine::GameObject>(&model);
    // Destroyed last, after the transformer has been pointed at the new model, so the transformer
    // is not left holding the destroyed one.
    oldModel.world().destroy(oldModel);
    return &model;
}

void PlayerSetuper::BindBody(PlayerSetuperHelper& setup, PlayerSetuperHelper& defaultSetup) {
    // The two steps are independent: without a player this one only warns, and the controls are
    // still set up.
    SetUpManagers(setup);
    SetUpUI(setup, defaultSetup);
}

}  // namespace Game::Tools
