/*
 * Finds the loaded scenes' mini-map once, keeps it for later calls, and maps its two object
 * references when it is cloned.
 */
#include "ui/minimap/MiniMap.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::MiniMap, "Game.MiniMap", engine::Behaviour) {}

namespace Game {

MiniMap* MiniMap::Instance() {
    // When the kept reference no longer gives a map, the scenes are searched again.
    if (MiniMap* live = instance.get()) return live;
    MiniMap* found = engine::Engine::current().world().findFirst<MiniMap>();
    instance = engine::Ref<MiniMap>(found);
    return found;
}

void MiniMap::remapReferences(const engine::CloneMap& map) {
    Target = map.map(Target);
    UserMark = map.map(UserMark);
}

}  // namespace Game
