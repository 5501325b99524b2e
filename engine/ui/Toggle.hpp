#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Graphic;

// An on/off switch: a click flips it while it is interactable. Its graphic
// (the check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Toggle)
    Ref<Graphic> graphic;
    // Called with the new state whenever it changes (not by setIsOnWithoutNotify).
    CallbackList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEventData& data) override;
    void onEnable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace engine
