#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"

namespace KX_Library::Common {

// Fits its panel's anchors to the screen's safe area (clear of notches), on
// the sides marked apply*. It applies when it wakes and whenever Refresh is
// called (scene data calls it); it does not watch the screen.
class SafeArea : public engine::Behaviour {
    ENGINE_TYPE(SafeArea)

    engine::Ref<engine::RectTransform> Panel;  // its own rectangle, taken when it wakes
    engine::Rect LastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    bool applyTop = true;
    bool applyBot = true;
    bool applyRight = true;
    bool applyLeft = true;

    // Applies the screen's safe area when it differs from LastSafeArea.
    void Refresh();
    // The screen's safe area in pixels.
    engine::Rect GetSafeArea() const;
    // Stores r in LastSafeArea and moves the panel's anchors onto it (the
    // sides not applied keep their anchors).
    void ApplySafeArea(engine::Rect r);

    // Without a RectTransform on its object: an error log naming the object,
    // and the object destroys itself.
    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override { Panel = map.map(Panel); }
};

}  // namespace KX_Library::Common
