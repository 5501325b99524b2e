#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Text;
}

namespace Game::Character::Extras {

// The demo's score display: how many zombies and how many cave worms have
// died in this scene, each shown in its own text widget of the interface
// ("Zombies: 2", "Worms: 1"). The enemies add to it as they die.
class ZombieHUD : public engine::Behaviour {
    ENGINE_TYPE(ZombieHUD)

    engine::Ref<engine::Text> ZombieText;
    engine::Ref<engine::Text> WormText;
    int zombies = 0;
    int worms = 0;

    // The display of the scene; nullptr before one wakes (the enemies then
    // count nothing).
    static ZombieHUD* Instance() { return instance.get(); }

    // One more dead zombie, or worm; the texts show the new counts at once.
    void AddZombie();
    void AddWorm();

    // What the two widgets read for the current counts.
    std::string ZombieLine() const { return "Zombies: " + std::to_string(zombies); }
    std::string WormLine() const { return "Worms: " + std::to_string(worms); }

    // Becomes the scene's display and shows the counts it starts with.
    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void Refresh();
    static inline SceneInstance<ZombieHUD> instance{"ZombieHUD"};
};

}  // namespace Game::Character::Extras
