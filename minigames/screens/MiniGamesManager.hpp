#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class GambleManager;
class SnapScrolling;

// The mini-games menu: a snapping row of mini-game entries; the start button
// starts the entry nearest the row's centre and points the game camera at
// its machine. The arrays gambleManager and miniGameButtons go entry by entry.
class MiniGamesManager : public engine::Behaviour {
    ENGINE_TYPE(MiniGamesManager)

    // Where the camera stands to look at a started machine.
    static constexpr float kCameraHeight = 300.0f;

    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<SnapScrolling> miniGamesMenu;
    std::vector<engine::Ref<GambleManager>> gambleManager;
    std::vector<engine::Ref<engine::GameObject>> miniGameButtons;
    int selectedPanId = 0;

    void StartMiniGame();
    void MakeAMove();
    // Shows the list (scale one) or hides it (scale zero).
    void SetScrollViewScale(bool reset);

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // The selected entry's manager; nullptr (with an error log) outside the list.
    GambleManager* Selected() const;
};

}  // namespace Game
