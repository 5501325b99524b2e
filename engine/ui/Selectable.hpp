#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class Graphic;

// The state colours of a selectable, laid over its target graphic's colour
// (times colorMultiplier).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

// Base of the widgets the player operates (buttons, toggles, sliders,
// drop-downs): an interactable flag, the state the pointers put it in, and
// the state colour it shows on its target graphic. It is interactable when
// its own flag is on and no canvas group above it says otherwise.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_TYPE(Selectable)
    ColorBlock colors;
    // The graphic that shows the state colour; empty: none.
    Ref<Graphic> targetGraphic;

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // interactable() and every canvas group above allows interaction.
    bool isInteractable() const;
    // Disabled when not interactable; else pressed while a pointer holds it,
    // highlighted while one is over it, else normal.
    SelectionState currentState() const;
    bool isPointerInside() const { return pointersInside_ > 0; }
    bool isPointerDown() const { return pointersDown_ > 0; }
    // The tint currentState() puts on the target graphic.
    Color stateColor() const;

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

protected:
    // Shows the state on the target graphic; selectables call it after changes.
    void applyState();

private:
    bool interactable_ = true;
    int pointersDown_ = 0;
    int pointersInside_ = 0;
};

}  // namespace engine
