/*
 * Shows a panel with the scene's name at load start and fades it out at the end through two
 * chained tweens. Each path through EndLoad calls onComplete, if set, once the panel is hidden or
 * found missing.
 */
#include "foundation/scenes/AnimLoadSceneDemo.hpp"

#include <utility>

#include "engine/scene/GameObject.hpp"
#include "foundation/common/TweenManager.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::AnimLoadSceneDemo, "KX_Library.Common.AnimLoadSceneDemo",
                     KX_Library::Common::AnimLoadSceneBase) {}

namespace KX_Library::Common {

void AnimLoadSceneDemo::StartLoad(const std::string& sceneName) {
    engine::CanvasGroup* panel = panelCanvas.get();
    if (!panel) return;
    panel->gameObject().setActive(true);
    if (engine::Text* text = sceneText.get()) text->setText(sceneName);
    panel->setAlpha(1.0f);
}

void AnimLoadSceneDemo::EndLoad(const std::string&, std::function<void()> onComplete) {
    if (!panelCanvas) {
        if (onComplete) onComplete();
        return;
    }
    // The callbacks hold this reference instead of the transition itself, and look the panel up
    // again because it may be destroyed during the wait.
    engine::Ref<engine::CanvasGroup> panel = panelCanvas;
    TweenManager::TweenDelay(1.0f, [panel, onComplete = std::move(onComplete)] {
        engine::CanvasGroup* group = panel.get();
        if (!group) {
            if (onComplete) onComplete();
            return;
        }
        TweenManager::TweenChangeAlphaCanvasGroup(*group, 1.0f, 0.0f, 0.5f).onComplete([panel, onComplete] {
            if (engine::CanvasGroup* g = panel.get()) g->gameObject().setActive(false);
            if (onComplete) onComplete();
        });
    });
}

// Points a clone's references at its own copies of the panel and text.
void AnimLoadSceneDemo::remapReferences(const engine::CloneMap& map) {
    panelCanvas = map.map(panelCanvas);
    sceneText = map.map(sceneText);
}

}  // namespace KX_Library::Common
