#pragma once
#include <tuple>

#include "engine/io/JsonFields.hpp"

namespace Game {

// The five weights handed to the animator's head look-at, in this order.
struct LookAtWeights {
    float weight = 1.0f;
    float bodyWeight = 0.2f;
    float headWeight = 2.5f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(LookAtWeights, weight), ENGINE_FIELD(LookAtWeights, bodyWeight),
                          ENGINE_FIELD(LookAtWeights, headWeight), ENGINE_FIELD(LookAtWeights, eyesWeight),
                          ENGINE_FIELD(LookAtWeights, clampWeight)};
    }
};

}  // namespace Game
