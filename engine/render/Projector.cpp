/*
 * Registers the type with Behaviour as its base; the registration body is empty.
 */
#include "engine/render/Projector.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Projector, "engine.Projector", engine::Behaviour) {}

}  // namespace engine
