#pragma once
#include "engine/scene/Behaviour.hpp"
#include "vehicles/TransformerForm.hpp"

namespace Game {

// The car-robot transformer on a hero body that can turn into a car.
//
// Here: the form it is in and whether it is changing form, which the hero's
// body reads before it falls as a ragdoll.
class Transformer : public engine::Behaviour {
    ENGINE_TYPE(Transformer)

    TransformerForm currentForm = TransformerForm::Robot;
    // Changing form now.
    bool transformating = false;

    Transformer() = default;
    Transformer(const Transformer&) = default;
};

}  // namespace Game
