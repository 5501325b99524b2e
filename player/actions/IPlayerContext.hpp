#pragma once

namespace Game {

class StuffHelper;

// What a player action may reach of its body.
class IPlayerContext {
public:
    virtual ~IPlayerContext() = default;
    // The body's equipment component (attachment points and region renderers); nullptr when it has none.
    virtual StuffHelper* GetStuffHelper() = 0;
};

}  // namespace Game
