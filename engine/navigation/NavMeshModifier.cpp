/*
 * Registers the modifier type as a Behaviour; the registration body is empty.
 */
#include "engine/navigation/NavMeshModifier.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::NavMeshModifier, "engine.NavMeshModifier", engine::Behaviour) {}

}  // namespace engine
