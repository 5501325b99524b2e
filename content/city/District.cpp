/*
 * Registers the component with the engine and answers Find from the current engine's world, giving
 * nullptr when no engine is current.
 */
#include "content/city/District.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(content::city::District, "Content.City.District", engine::Behaviour) {}

namespace content::city {

District* District::Find() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? engine->world().findFirst<District>() : nullptr;
}

}  // namespace content::city
