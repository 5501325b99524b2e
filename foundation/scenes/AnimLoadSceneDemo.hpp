#pragma once
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/scenes/AnimLoadSceneBase.hpp"

namespace KX_Library::Common {

// The library's sample transition: a panel that shows the scene's name while
// it loads, then fades out.
class AnimLoadSceneDemo : public AnimLoadSceneBase {
    ENGINE_TYPE(AnimLoadSceneDemo)
    engine::Ref<engine::CanvasGroup> panelCanvas;
    engine::Ref<engine::Text> sceneText;

    AnimLoadSceneDemo() = default;
    AnimLoadSceneDemo(const AnimLoadSceneDemo&) = default;

    // Shows the panel at full alpha with the scene's name.
    void StartLoad(const std::string& sceneName) override;
    // After 1 s of scaled time, fades the panel from 1 to 0 in 0.5 s, hides it,
    // then calls onComplete. Without a panel it continues at once.
    void EndLoad(const std::string& sceneName, std::function<void()> onComplete = {}) override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace KX_Library::Common
