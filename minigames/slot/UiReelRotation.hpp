#pragma once
#include <array>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec2.hpp"
#include "minigames/slot/SlotReel.hpp"

namespace engine {
class RectTransform;
}

namespace Game {

// An on-screen reel: a strip of six symbol pictures moved up by a fixed step
// each frame while it spins; stopped, the strip sits at (0, -target id) and
// the pictures are back where they were on the reel's first frame.
class UiReelRotation : public SlotReel {
    ENGINE_TYPE(UiReelRotation)

    engine::Ref<engine::RectTransform> scrollingPanel;
    engine::Ref<engine::RectTransform> diamondUi, cherryUi, sevenUi, lemonUi, horseshoeUi, heartUi;
    engine::Vec2 defaultDiamondUi, defaultCherryUi, defaultSevenUi, defaultLemonUi, defaultHorseshoeUi, defaultHeartUi;

    void onStart() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    void Spin(float dt) override;
    void ShowTarget() override;

private:
    std::array<engine::Ref<engine::RectTransform>*, 6> Symbols();
    std::array<engine::Vec2*, 6> Defaults();
};

}  // namespace Game
