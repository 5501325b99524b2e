/*
 * Keeps a panel's named bools in a vector searched from the front by every lookup. A write updates
 * the entry that already has the name or else appends one, which keeps names unique and in
 * first-set order.
 */
#include "engine/ui/PanelAnimator.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::PanelAnimator, "engine.PanelAnimator", engine::Behaviour) {
    t.method("setOpen", &PanelAnimator::setOpen);
}

bool PanelAnimator::getBool(std::string_view name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    return false;
}

// Tells a parameter that was set to false from one never set; getBool gives false for both.
bool PanelAnimator::hasParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.first == name) return true;
    return false;
}

void PanelAnimator::setBool(std::string_view name, bool value) {
    if (name.empty()) {
        log::warning("PanelAnimator: a parameter needs a name; ignored", this);
        return;
    }
    for (auto& p : parameters_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    parameters_.emplace_back(std::string(name), value);
}

}  // namespace engine
