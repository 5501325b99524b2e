/*
 * Flattens a pack and its ancestors into one list in which a kind of element appears once. The
 * walk starts at the pack itself, so the entry nearest to it wins, and every call builds the list
 * anew.
 */
#include "ui/palette/ColorsPack.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace Vantrel::CustomizableUI {

std::vector<RelatedColor> ColorsPack::Colors() const {
    std::vector<RelatedColor> out;
    const auto has = [&](CUIElementType type) {
        return std::any_of(out.begin(), out.end(), [&](const RelatedColor& c) { return c.Type() == type; });
    };
    std::vector<const ColorsPack*> visited;
    for (const ColorsPack* pack = this; pack; pack = pack->ancestor.get()) {
        if (std::find(visited.begin(), visited.end(), pack) != visited.end()) {
            engine::log::error("ColorsPack: the ancestors of " + std::string(name()) + " come back to " +
                               std::string(pack->name()) + "; the chain stops there");
            break;
        }
        visited.push_back(pack);
        // Entries from this index on come from the pack being read. If the first pack gave Text
        // and Icon, it is 2 for the ancestor: an Icon there is dropped silently as overridden,
        // while a second Mask there is logged.
        const std::size_t inherited = out.size();
        for (const RelatedColor& entry : pack->colors) {
            const bool ownDuplicate = std::any_of(out.begin() + static_cast<std::ptrdiff_t>(inherited), out.end(),
                                                  [&](const RelatedColor& c) { return c.Type() == entry.Type(); });
            if (ownDuplicate) {
                engine::log::error("ColorsPack: " + std::string(pack->name()) + " gives the element kind " +
                                   std::to_string(static_cast<int>(entry.Type())) + " twice; the first stays");
                continue;
            }
            if (!has(entry.Type())) out.push_back(entry);
        }
    }
    return out;
}

}  // namespace Vantrel::CustomizableUI
