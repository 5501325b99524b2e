#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class GameItem;

// The scene-wide keeper of pickups.
//
// Here: the instance and the two shop items whose bought counts are the
// player's stock of health kits and armour plates.
class PickUpManager : public engine::Behaviour {
public:
    engine::Ref<GameItem> HealthKitGameItem;
    engine::Ref<GameItem> BodyArmorGameItem;

    // The manager registered when its object woke (a later one replaces an
    // earlier one); when none has woken, reading it makes a bare manager with
    // no items in the active scene.
    static PickUpManager& Instance();
    // Whether a manager is registered, without making one.
    static bool Exists();

    void onWake() override;

private:
    static engine::Ref<PickUpManager> instance;
};

}  // namespace Game
