#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class Player;

// The scene's holder of the current hero body; everything that asks for the
// current player asks here.
//
// Here: the instance and the default body found in the scene.
class PlayerManager : public engine::Behaviour {
public:
    // The current body.
    engine::Ref<Game::Player> Player;
    engine::Ref<engine::GameObject> defaultPlayerInstance;
    engine::Ref<engine::GameObject> currPlayerInstance;

    // The cached manager; when none is cached, the first one found in the
    // scene is cached and returned (nullptr when there is none).
    static PlayerManager* Instance();

    // The default body: the first Player found in the scene.
    engine::Ref<Game::Player> DefaulPlayer() const { return defaultPlayer; }

    // Becomes the instance, then takes the default body.
    void onWake() override;
    // The current body becomes the first Player found in the scene.
    void SetDefualtPlayer();

private:
    engine::Ref<Game::Player> defaultPlayer;
    static engine::Ref<PlayerManager> instance;
};

}  // namespace Game
