#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/scenes/AnimLoadSceneDemo.hpp"
#include "foundation/scenes/LoadSceneManager.hpp"

namespace content {
namespace {

engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// The scene loader, spawned under the persistent root, with its canvas; the
// transitions are spawned under the canvas. (A template's root has a plain
// transform, so the canvas, which needs a rectangle, is its child.)
void buildLoadSceneCanvas(engine::GameObject& root) {
    root.addComponent<KX_Library::Common::LoadSceneManager>();
    root.createChild("Canvas", true).addComponent<engine::Canvas>();
}

// The default transition: a full-screen black panel with the name of the
// scene being loaded, which fades out once the scene is in.
void buildLoadSceneTransition(engine::GameObject& root) {
    auto& anim = root.addComponent<KX_Library::Common::AnimLoadSceneDemo>();
    anim.panelCanvas = &root.addComponent<engine::CanvasGroup>();

    // The root is a plain transform, so its rectangle is empty: the cover is
    // sized to outgrow any screen rather than stretched to its parent.
    engine::GameObject& cover = root.createChild("Cover", true);
    rectOf(cover).setSizeDelta({8192.0f, 8192.0f});
    cover.addComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, 1.0f});

    engine::GameObject& name = cover.createChild("SceneName", true);
    rectOf(name).setSizeDelta({800.0f, 100.0f});
    engine::Text& text = name.addComponent<engine::Text>();
    text.fontSize = 48;
    text.raycastTarget = false;
    anim.sceneText = &text;
}

const bool canvas = engine::Templates::add(KX_Library::Common::LoadSceneManager::kCanvasTemplate, buildLoadSceneCanvas);
const bool transition = engine::Templates::add("Load scene transition", buildLoadSceneTransition);

}  // namespace
}  // namespace content
