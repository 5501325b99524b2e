#pragma once

namespace engine {
class Transform;
}

namespace Game {

// The outside of a building with an interior: where a leaving player is put.
class ILocationExterior {
public:
    virtual ~ILocationExterior() = default;
    virtual engine::Transform* GetExitPoint() = 0;
};

}  // namespace Game
