/*
 * Registers the type with Behaviour as its base; the registration body is empty.
 */
#include "engine/render/PostProcessEffect.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::PostProcessEffect, "engine.PostProcessEffect", engine::Behaviour) {}

}  // namespace engine
