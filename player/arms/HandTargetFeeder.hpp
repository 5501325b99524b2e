#pragma once
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace Game {

// A grip point that feeds a left-hand IK handler of kind H (a component
// with DoIKAnimation, leftIKHandTarget and leftIKHandHint): while enabled it
// switches the handler's IK on and moves its hand target to the grip point,
// and its elbow hint to the weapon's hint point when both exist, every frame.
// Disabling it switches the handler's IK off.
template <class H>
class HandTargetFeeder : public engine::Behaviour {
public:
    // The handler, found in the scene when enabled.
    engine::Ref<H> IKHandler;
    // The handler's hand target.
    engine::Ref<engine::Transform> LeftHandTargetOnPlayer;
    // Optional elbow-hint point on the weapon (scene data).
    engine::Ref<engine::Transform> LeftHandHintOnWeapon;
    // The handler's elbow hint.
    engine::Ref<engine::Transform> LeftHandHintOnPlayer;

    void onEnable() override {
        H* handler = engine::Engine::current().world().template findFirst<H>();
        IKHandler = engine::Ref<H>(handler);
        if (!handler) {
            engine::log::warning("No left-hand IK handler in the scene", this);
            return;
        }
        handler->DoIKAnimation = true;
        LeftHandTargetOnPlayer = handler->leftIKHandTarget;
        LeftHandHintOnPlayer = handler->leftIKHandHint;
    }

    void onUpdate() override {
        if (engine::Transform* target = LeftHandTargetOnPlayer.get()) target->setPosition(transform().position());
        engine::Transform* hint = LeftHandHintOnPlayer.get();
        const engine::Transform* weaponHint = LeftHandHintOnWeapon.get();
        if (hint && weaponHint) hint->setPosition(weaponHint->position());
    }

    void onDisable() override {
        if (H* handler = IKHandler.get()) handler->DoIKAnimation = false;
    }

    void remapReferences(const engine::CloneMap& map) override {
        IKHandler = map.map(IKHandler);
        LeftHandTargetOnPlayer = map.map(LeftHandTargetOnPlayer);
        LeftHandHintOnWeapon = map.map(LeftHandHintOnWeapon);
        LeftHandHintOnPlayer = map.map(LeftHandHintOnPlayer);
    }

protected:
    HandTargetFeeder() = default;
    HandTargetFeeder(const HandTargetFeeder&) = default;
};

}  // namespace Game
