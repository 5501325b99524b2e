/*
 * Supplies the default behaviour of a scene transition: no cover, no progress display, and a way
 * to hide its object.
 */
#include "foundation/scenes/AnimLoadSceneBase.hpp"

#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::AnimLoadSceneBase, "KX_Library.Common.AnimLoadSceneBase", engine::Behaviour) {
    t.method("SetupDefault", &KX_Library::Common::AnimLoadSceneBase::SetupDefault);
}

namespace KX_Library::Common {

// An override must also call onComplete, or the loader never gets to continue.
void AnimLoadSceneBase::BeforeLoad(const std::string&, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void AnimLoadSceneBase::UpdateLoad(float) {}

void AnimLoadSceneBase::SetupDefault() { gameObject().setActive(false); }

}  // namespace KX_Library::Common
