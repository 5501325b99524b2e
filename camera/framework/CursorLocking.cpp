/*
 * Forwards the cursor lock to the engine's input and keeps no copy of it. Without a current
 * engine, setting the lock does nothing.
 */
#include "camera/framework/CursorLocking.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"

namespace Game {

bool CursorLocking::IsLocked() {
    const engine::Engine* engine = engine::Engine::currentOrNull();
    return engine && engine->input().cursorLocked();
}

void CursorLocking::SetIsLocked(bool locked) {
    if (engine::Engine* engine = engine::Engine::currentOrNull()) engine->input().setCursorLocked(locked);
}

}  // namespace Game
