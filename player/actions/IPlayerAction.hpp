#pragma once
#include <span>

namespace engine {
class Object;
}

namespace Game {

class IPlayerContext;

// One thing a hero body does when one of its action triggers is pulled.
class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    // The body's context; nullptr when the body has none.
    virtual void Init(IPlayerContext* context) = 0;
    // `theObjects`: what the trigger was pulled with (the vehicle, for the vehicle moments).
    virtual void Act(std::span<engine::Object* const> theObjects) = 0;
};

}  // namespace Game
