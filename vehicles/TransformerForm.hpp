#pragma once

namespace Game {

// The two forms of the car-robot transformer.
enum class TransformerForm : int { Robot = 0, Car = 1 };

}  // namespace Game
