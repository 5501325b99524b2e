/*
 * Registers the cloth component with the engine as a Behaviour type.
 */
#include "engine/render/Cloth.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Cloth, "engine.Cloth", engine::Behaviour) {}

}  // namespace engine
