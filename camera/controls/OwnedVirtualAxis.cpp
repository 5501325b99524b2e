/*
 * Ties one named axis of the input layer to its holder: axis_ is the live reference for reads and
 * writes, name_ the key for removal. Once the axis is gone, writes do nothing and reads give 0.
 */
#include "camera/controls/OwnedVirtualAxis.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"

namespace Game {

bool OwnedVirtualAxis::Register(std::string_view name) {
    // Drops the axis held so far, so changing names leaves no old one registered.
    Unregister();
    name_ = std::string(name);
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return false;
    axis_ = engine->input().registerAxis(name);
    return axis_.alive();
}

bool OwnedVirtualAxis::Acquire(std::string_view name) {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return false;
    engine::Input& input = engine->input();
    name_ = std::string(name);
    axis_ = input.virtualAxis(name);
    if (!axis_.alive()) axis_ = input.registerAxis(name);
    return axis_.alive();
}

bool OwnedVirtualAxis::Unregister() {
    // If the axis has already been removed, perhaps by another holder, a newer one under the same
    // name is left alone.
    if (!axis_.alive()) return false;
    axis_ = nullptr;
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine && engine->input().unregisterAxis(name_);
}

void OwnedVirtualAxis::Update(float value) {
    if (engine::VirtualAxis* axis = axis_.get()) axis->update(value);
}

float OwnedVirtualAxis::Value() const {
    const engine::VirtualAxis* axis = axis_.get();
    return axis ? axis->value() : 0.0f;
}

}  // namespace Game
