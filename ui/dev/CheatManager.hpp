#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class MiniMap;
class MultiCamerasConfig;
class Player;

// The developer panel of the game scene: buttons that grant experience,
// health, money and gems, refill stamina, switch between two stacked-camera
// configurations, finish the current task of the marked quest and teleport the
// hero to the map mark. The panel shows only in development builds, and in a
// release build every action does nothing, so a panel left in a scene by
// mistake cannot be used.
class CheatManager : public engine::Behaviour {
    ENGINE_TYPE(CheatManager)

    engine::Ref<engine::GameObject> cheatPanel;
    int expForAdd = 1'000'000;
    int healthForAdd = 1'000'000;
    int moneyForAdd = 1'000'000;
    int GemsForAdd = 10'000;
    engine::Ref<MultiCamerasConfig> FirstConfig;
    engine::Ref<MultiCamerasConfig> SecondConfig;
    engine::Ref<Player> player;
    engine::Ref<MiniMap> miniMap;
    bool config = false;  // the second configuration is applied

    // Experience through the level manager, without the VIP bonus.
    void AddExperience();
    // The hero's health maximum and value both become healthForAdd.
    void AddHealth();
    // The hero's stamina refilled.
    void ResetStamina();
    // Money and gems raised in 64 bits, then clamped to their ranges.
    void AddMoney();
    void AddGems();
    // The other configuration than the current one, then the flag toggled.
    void ChangeCameraConfig();
    // The second configuration for true, else the first.
    void ChangeCameraConfig(bool value);
    // The marked quest moves to the task after its current one.
    void CompleteTask();
    // The hero to the ground under the map mark (nothing when the ray down finds nothing).
    void Teleport();

    // Whether the actions work: only in a development build.
    static bool Available();

    void onWake() override;
    void onStart() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
