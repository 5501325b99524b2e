#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/TransformerForm.hpp"

namespace Game {

// The car-robot transformer on a hero body that can turn into a car.
//
// Here: the form it is in and whether it is changing form, which the hero's
// body reads before it falls as a ragdoll, and the two models it switches
// between, which the player set-up tool replaces.
class Transformer : public engine::Behaviour {
    ENGINE_TYPE(Transformer)

    TransformerForm currentForm = TransformerForm::Robot;
    // Changing form now.
    bool transformating = false;
    // The robot's model and the car's model (kept inactive while in robot form).
    engine::Ref<engine::GameObject> robotModel;
    engine::Ref<engine::GameObject> transformationModel;

    Transformer() = default;
    Transformer(const Transformer&) = default;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
