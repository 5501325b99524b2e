#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "ui/palette/RelatedEntity.hpp"

namespace Vantrel::CustomizableUI {

// A colour pack (a settings asset): a palette colour per kind of element,
// inheriting the kinds it does not define from its ancestor, and from the
// ancestor's ancestor, and so on.
class ColorsPack : public engine::SettingsAsset {
public:
    engine::Ref<ColorsPack> ancestor;
    std::vector<RelatedColor> colors;

    // The effective entries: the pack's own in order, then the inherited ones
    // whose kind it does not define, in the ancestor's order. A kind given
    // twice in one pack keeps its first entry, and an ancestor chain that
    // comes back to a pack stops there; both are logged as errors.
    std::vector<RelatedColor> Colors() const;
};

}  // namespace Vantrel::CustomizableUI
