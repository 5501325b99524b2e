#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.hpp"

namespace engine {

// The bool names panel animations are driven by.
inline constexpr std::string_view kPanelOpenParameter = "Open";
inline constexpr std::string_view kPanelOpenStateParameter = "OpenPanelState";

// The open/close flags of an interface panel: named bool parameters ("Open",
// "OpenPanelState") that panel code sets and reads. It plays no clips. A panel
// with animated transitions uses the animation module's Animator (whose
// controller declares the same bools) instead; this holder serves panels
// built without a controller.
class PanelAnimator : public Behaviour {
    ENGINE_TYPE(PanelAnimator)
    // An unknown name reads false.
    bool getBool(std::string_view name) const;
    // Sets (creating on first use) the parameter; an empty name is refused with a warning.
    void setBool(std::string_view name, bool value);
    bool hasParameter(std::string_view name) const;

    bool isOpen() const { return getBool(kPanelOpenParameter); }
    void setOpen(bool open) { setBool(kPanelOpenParameter, open); }

    // Parameters in the order they were first set.
    const std::vector<std::pair<std::string, bool>>& parameters() const { return parameters_; }

private:
    std::vector<std::pair<std::string, bool>> parameters_;
};

}  // namespace engine
