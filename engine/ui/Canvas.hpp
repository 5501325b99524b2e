#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class GameObject;
class RectTransform;

// How a canvas is shown.
enum class RenderMode : std::uint8_t {
    ScreenSpaceOverlay,  // drawn over everything, laid out in screen pixels
    ScreenSpaceCamera,   // fills a camera's view at planeDistance; laid out like an overlay
    WorldSpace,          // a rectangle in the world, seen through a camera
};

// The root of a piece of user interface. Its object needs a RectTransform.
// A root canvas in a screen-space mode is sized from the screen by the
// interface module: its rectangle covers the screen, scaled by the canvas
// scaler's factor. Canvases nest; a nested canvas draws as part of its
// parent's draw order unless it overrides the sorting.
//
// Enabled canvases register with the interface module (UiSystem), which hit
// tests them by sorting order: overlay canvases above camera ones above world
// ones, then the higher sorting order, then the canvas enabled later.
class Canvas : public Behaviour {
    ENGINE_TYPE(Canvas)
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of camera and world modes: a render-model camera object,
    // resolved to a view through UiSystem::setCameraViews. Empty: camera mode
    // behaves as an overlay, world mode uses the module's event camera.
    Ref<Object> worldCamera;
    // Camera mode: distance of the canvas plane in front of the camera (render model).
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    // Nested canvases: true sorts this canvas on its own sortingOrder instead
    // of drawing it inside the parent's order.
    bool overrideSorting = false;

    // The factor the interface module applied to the root canvas (1 until it
    // has laid the canvas out); nested canvases read their root's.
    float scaleFactor() const;
    // The factor used when the object has no enabled canvas scaler; at least
    // a tiny positive value (zero or negative or NaN is refused with a warning).
    float manualScaleFactor() const { return manualScaleFactor_; }
    void setManualScaleFactor(float factor);

    // No enabled canvas on any ancestor.
    bool isRootCanvas() const;
    // The farthest enabled canvas up the hierarchy (this one when root).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The sorting order this canvas draws at: its own when root or
    // overriding, else the parent canvas's.
    int effectiveSortingOrder() const;
    // The object's RectTransform, or nullptr when it has none.
    RectTransform* rectTransform() const;

    // Lookups on a hierarchy, enabled or not: the first canvas walking up from
    // `object` (itself first), and the farthest one up. nullptr when none.
    static Canvas* nearest(const GameObject& object);
    static Canvas* topmost(const GameObject& object);
    // The nearest enabled canvas walking up from `object` (itself first).
    static Canvas* nearestEnabled(const GameObject& object);

    void onEnable() override;
    void onDisable() override;

    // Set by the interface module when it lays the root out.
    void setAppliedScaleFactor(float factor) { appliedScaleFactor_ = factor; }

private:
    float manualScaleFactor_ = 1.0f;
    float appliedScaleFactor_ = 1.0f;
};

}  // namespace engine
