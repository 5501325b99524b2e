#pragma once

namespace engine {
class Transform;
}

namespace Game {

// The inside of a building, in its own scene: where an entering player is put.
class ILocationInterior {
public:
    virtual ~ILocationInterior() = default;
    virtual engine::Transform* GetEnterPoint() = 0;
};

}  // namespace Game
