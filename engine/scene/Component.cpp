/*
 * Registers the component base type and answers transform and name from the owning object.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Component, "engine.Component", void) {}

Transform& Component::transform() const { return owner_->transform(); }

// Empty before attachment, whereas transform() requires an owner.
std::string_view Component::name() const { return owner_ ? owner_->name() : std::string_view(); }

}  // namespace engine
