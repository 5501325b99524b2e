#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The scene's sequencer of the hero's death and resurrection.
//
// Here: the instance and the two announcements, which carry the game time.
class PlayerDieManager : public engine::Behaviour {
public:
    using PlayerDied = engine::Event<float>;
    using PlayerResurrect = engine::Event<float>;

    // Raised at the hero's death with the game time.
    PlayerDied PlayerDiedEvent;
    // Raised at the hero's resurrection with the game time.
    PlayerResurrect PlayerResurrectEvent;

    // The cached manager; the first one in the scene is found and cached on
    // first use (nullptr when there is none). Waking sets it.
    static PlayerDieManager* Instance();

    void onWake() override;

private:
    static engine::Ref<PlayerDieManager> instance;
};

}  // namespace Game
