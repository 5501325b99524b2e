#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/TransformerForm.hpp"

namespace Game {

// The car-robot transformer on a hero body that can turn into a car.
//
// Here: the form it is in and whether it is changing form, which the hero's
// body reads before it falls as a ragdoll, the two models it switches
// between, which the player set-up tool replaces, and its set-up and
// shutdown at the hero's resurrection and death. The transformation itself
// (its routines, collider, animators and driving) is still to come.
class Transformer : public engine::Behaviour {
    ENGINE_TYPE(Transformer)

    TransformerForm currentForm = TransformerForm::Robot;
    // Changing form now.
    bool transformating = false;
    // The robot's model and the car's model (kept inactive while in robot form).
    engine::Ref<engine::GameObject> robotModel;
    engine::Ref<engine::GameObject> transformationModel;

    // Init has run (and DeInit has not since).
    bool inited = false;

    Transformer() = default;
    Transformer(const Transformer&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Once until DeInit: the robot model shown, the form taken, the
    // transformation model hidden.
    void Init(TransformerForm form);
    // Stops a transformation under way and hides the transformation model;
    // the next Init sets it up again.
    void DeInit();
};

}  // namespace Game
