#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class PanelAnimator;
}

namespace Game {

class MenuPanelManager;
class MetroManager;

// The underground panel: while it is shown the game is paused and the player
// chooses where to ride.
class MetroPanel : public engine::Behaviour {
    ENGINE_TYPE(MetroPanel)

public:
    engine::Ref<engine::PanelAnimator> MetroPaneleAnimator;
    engine::Ref<Game::MenuPanelManager> MenuManager;
    engine::Ref<MetroManager> manager;

    MetroPanel() = default;
    MetroPanel(const MetroPanel&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The panel that woke last; nullptr when the scene has none.
    static MetroPanel* Instance() { return instance.get(); }

    // Shows the panel without an advert, unless the player is dead.
    void Open();

    void onWake() override { instance.set(*this); }
    // Pauses the game.
    void onEnable() override;
    // Resumes the game (once the panel has found its manager).
    void onDisable() override;

private:
    static inline SceneInstance<MetroPanel> instance{"MetroPanel"};
};

}  // namespace Game
