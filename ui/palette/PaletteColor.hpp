#pragma once
#include "engine/io/SettingsAsset.hpp"
#include "engine/math/Color.hpp"

namespace Vantrel::CustomizableUI {

// A named colour of the interface palette (a settings asset), so that a skin
// changes in one place. Converts to a plain colour wherever one is needed.
class PaletteColor : public engine::SettingsAsset {
public:
    engine::Color color;

    PaletteColor() = default;
    explicit PaletteColor(engine::Color c) : color(c) {}

    engine::Color Color() const { return color; }
    operator engine::Color() const { return color; }
};

}  // namespace Vantrel::CustomizableUI
