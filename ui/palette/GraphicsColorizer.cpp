/*
 * Matches a pack's effective colours with the listed widgets by kind, so one colour may paint
 * several widgets.
 */
#include "ui/palette/GraphicsColorizer.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"

namespace Vantrel::CustomizableUI {

void GraphicsColorizer::SetColors(const ColorsPack* pack) {
    if (!pack) return;
    for (const RelatedColor& entry : pack->Colors()) {
        for (const RelatedGraphic& target : graphic) {
            if (target.Type() != entry.Type()) continue;
            if (target.IsEmpty()) {
                engine::log::error("Graphic is empty.", this);
                continue;
            }
            // Without this check the widget would get the default colour that Color() returns for
            // an empty entry; skipping it leaves the widget as it is.
            if (!entry.paletteColor) {
                engine::log::error("GraphicsColorizer: the pack's colour for element kind " +
                                       std::to_string(static_cast<int>(entry.Type())) + " is empty",
                                   this);
                continue;
            }
            target.SetColor(entry.Color());
        }
    }
}

void GraphicsColorizer::remapReferences(const engine::CloneMap& map) {
    // Only the widgets are mapped for a clone; the default pack is not.
    for (RelatedGraphic& g : graphic) g.graphic = map.map(g.graphic);
}

}  // namespace Vantrel::CustomizableUI
