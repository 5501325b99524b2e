#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "ui/palette/ColorsPack.hpp"
#include "ui/palette/RelatedEntity.hpp"

namespace Vantrel::CustomizableUI {

// Paints a set of widgets from a colour pack: every widget listed under a kind
// of element takes the pack's colour for that kind; kinds the pack does not
// give stay as they are.
class GraphicsColorizer : public engine::Behaviour {
public:
    engine::Ref<ColorsPack> defaultColors;
    std::vector<RelatedGraphic> graphic;

    // Same as SetColors.
    void Colors(const ColorsPack* pack) { SetColors(pack); }
    // Nothing without a pack. A listed entry without a widget logs "Graphic is empty."
    void SetColors(const ColorsPack* pack);
    void SetDefaultColors() { SetColors(defaultColors.get()); }

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Vantrel::CustomizableUI
