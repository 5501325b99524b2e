/*
 * Hides a native ad view, leaving an already inactive one alone.
 */
#include "services/native/NativeUIManager.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

void NativeUIManager::Deactive() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

}  // namespace Game
