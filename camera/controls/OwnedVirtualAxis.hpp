#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/input/VirtualAxis.hpp"

namespace Game {

// A virtual axis that an on-screen widget holds while it is enabled.
//
// Removing it removes the engine's axis only when this holder has it, so a
// widget whose registration was refused (another enabled widget holds the
// name) never removes the other widget's axis. Copies start empty: a copied
// widget registers its own axis when it is enabled.
class OwnedVirtualAxis {
public:
    OwnedVirtualAxis() = default;
    OwnedVirtualAxis(const OwnedVirtualAxis&) {}
    OwnedVirtualAxis& operator=(const OwnedVirtualAxis&) { return *this; }

    // Registers a new axis (value 0). False when the name is taken (the engine
    // logs "There is already a virtual axis named X registered.") or there is
    // no engine; this holder then has no axis.
    bool Register(std::string_view name);
    // Takes the axis already registered under the name, or registers it.
    bool Acquire(std::string_view name);
    // Removes the axis from the engine when this holder has it; true when it did.
    bool Unregister();

    bool IsHeld() const { return axis_.alive(); }
    // Writes the value when held; ignored otherwise.
    void Update(float value);
    // The value; 0 when not held.
    float Value() const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    engine::Ref<engine::VirtualAxis> axis_;
};

}  // namespace Game
