#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Game {

class GambleManager;
struct MiniGame;

// A place in the world that offers a mini-game: while the player stands in
// its trigger, the shared mini-game button shows the game's picture and
// starts that game.
class EnterGambleButton : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(EnterGambleButton)

    int miniGameIndex = 0;
    engine::Ref<engine::GameObject> UIbutton;
    engine::Ref<GambleManager> gamble;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    // The mini-game found at miniGameIndex on the first frame; nullptr before or when there is none.
    const MiniGame* miniGame = nullptr;

    void StartMiniGame();

    void onStart() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool offered_ = false;
};

}  // namespace Game
