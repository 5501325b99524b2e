#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "ui/palette/CUIElementType.hpp"
#include "ui/palette/PaletteColor.hpp"

namespace Vantrel::CustomizableUI {

// One entry of a colour pack or of a colorizer, for one kind of element.
struct RelatedEntity {
    CUIElementType type = CUIElementType::Background;

    virtual ~RelatedEntity() = default;
    CUIElementType Type() const { return type; }
    virtual bool IsEmpty() const { return true; }
};

// A pack's colour for one kind of element.
struct RelatedColor : RelatedEntity {
    engine::Ref<PaletteColor> paletteColor;

    RelatedColor() = default;
    RelatedColor(CUIElementType t, engine::Ref<PaletteColor> colour) : paletteColor(colour) { type = t; }
    // The palette colour's value; the default colour when none is set.
    engine::Color Color() const { return paletteColor ? paletteColor->Color() : engine::Color(); }
};

// A widget that a colorizer paints as one kind of element.
struct RelatedGraphic : RelatedEntity {
    engine::Ref<engine::Graphic> graphic;

    RelatedGraphic() = default;
    RelatedGraphic(CUIElementType t, engine::Ref<engine::Graphic> widget) : graphic(widget) { type = t; }
    engine::Graphic* Graphic() const { return graphic.get(); }
    engine::Color Color() const { return graphic ? graphic->color() : engine::Color(); }
    void SetColor(engine::Color c) const {
        if (graphic) graphic->setColor(c);
    }
    bool IsEmpty() const override { return !graphic; }
};

}  // namespace Vantrel::CustomizableUI
