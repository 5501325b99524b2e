#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Game {

class GambleManager;

// A mini-game as the world reaches it: the shared button that starts it,
// its game manager, and the picture the button shows for it.
struct MiniGame {
    engine::Ref<engine::GameObject> miniGameButton;
    engine::Ref<GambleManager> gamble;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> sprite;

    engine::GameObject* MiniGameButton() const { return miniGameButton.get(); }
    GambleManager* GetGamble() const { return gamble.get(); }
    engine::Image* GetImage() const { return image.get(); }
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite; }
};

// The scene's list of mini-games, for the world triggers that offer them.
class MinigameManager : public engine::Behaviour {
    ENGINE_TYPE(MinigameManager)

    std::vector<MiniGame> miniGames;

    // The live list; engine::Error("MinigameManager is not initialized") without one.
    static MinigameManager& Instance();
    // The mini-game at the index; nullptr outside the list.
    const MiniGame* GetMiniGameByIndex(int index) const;

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<MinigameManager> instance{"MinigameManager"};
};

}  // namespace Game
