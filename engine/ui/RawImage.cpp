/*
 * Registers RawImage as a Graphic, listing no members of its own.
 */
#include "engine/ui/RawImage.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::RawImage, "engine.RawImage", engine::Graphic) {}

}  // namespace engine
