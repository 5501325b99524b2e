#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "player/actions/PlayerActionTriggerTypes.hpp"

namespace engine {
class Object;
}

namespace Game {

class BasePlayerAction;
class IPlayerContext;

// A named moment with the actions that run when it is pulled.
class IPlayerActionTrigger {
public:
    virtual ~IPlayerActionTrigger() = default;
    virtual PlayerActionTriggerTypes GetType() const = 0;
    virtual void Init(IPlayerContext* context) = 0;
    virtual void Pull(std::span<engine::Object* const> theObjects) = 0;
    // Appends actions after the built ones.
    virtual void AddActions(const std::vector<engine::Ref<BasePlayerAction>>& incActions) = 0;
    virtual const std::vector<engine::Ref<BasePlayerAction>>& GetActions() const = 0;
};

}  // namespace Game
