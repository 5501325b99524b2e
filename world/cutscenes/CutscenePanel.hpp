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

// The game scene's cutscene panel, shown in place of the game screen while
// a cutscene plays.
class CutscenePanel : public engine::Behaviour {
    ENGINE_TYPE(CutscenePanel)

public:
    engine::Ref<engine::PanelAnimator> CutsceneAnimator;
    engine::Ref<engine::PanelAnimator> mainAnimator;
    engine::Ref<Game::MenuPanelManager> MenuManager;

    CutscenePanel() = default;
    CutscenePanel(const CutscenePanel&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The panel that woke last; nullptr when the scene has none.
    static CutscenePanel* Instance() { return instance.get(); }

    // Both without an advert.
    void Open();
    void Close();

    void onWake() override { instance.set(*this); }

private:
    static inline SceneInstance<CutscenePanel> instance{"CutscenePanel"};
};

}  // namespace Game
