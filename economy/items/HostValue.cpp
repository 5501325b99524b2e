#include "economy/items/HostValue.hpp"

#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game::detail {

bool StillCurrentHost(std::uint64_t& hostKey) {
    // A host is known by its persistent scene; a freed scene's handle never
    // matches a later one.
    const std::uint64_t current =
        engine::Ref<engine::Scene>(&engine::Engine::current().world().persistentScene()).key();
    if (hostKey == current) return true;
    hostKey = current;
    return false;
}

}  // namespace Game::detail
