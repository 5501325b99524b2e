#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Game {

// A horizontal row of panels on a scroll view's content that comes to rest
// on one panel at a time: the panel nearest the centre is the selected one
// and is enlarged (each panel's scale runs between 0.8 and 1.3 by its
// distance), and once the player lets go and the view has slowed to 400
// units a second the content glides to it. Sits on the scroll content.
//
// The caller hands it the panels and their number, then calls Init; DeInit
// stops it. The scroll view's drag start and end are bound to Scrolling.
class SnapScrolling : public engine::Behaviour {
    ENGINE_TYPE(SnapScrolling)

    static constexpr float kSnapVelocity = 400.0f;

    int panCount = 0;
    // Gap between panels, pixels; also the distance scale of the enlargement.
    int panOffset = 0;
    float snapSpeed = 10.0f;
    float scaleOffset = 1.0f;
    float scaleSpeed = 10.0f;
    // Its rectangle's width is the panel width.
    engine::Ref<engine::GameObject> panPrefab;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> instPans;
    // For each panel, the content position that centres it.
    std::vector<engine::Vec2> pansPos;
    // Each panel's current scale.
    std::vector<engine::Vec2> pansScale;
    engine::Ref<engine::RectTransform> contentRect;
    // The content position being written; its y stays 0.
    engine::Vec2 contentVector;
    int selectedPanId = 0;
    bool isScrolling = false;
    bool isInited = false;

    void SetPanCount(int count) { panCount = count; }
    void SetInstPans(std::vector<engine::Ref<engine::GameObject>> pans) { instPans = std::move(pans); }
    const std::vector<engine::Ref<engine::GameObject>>& GetInstPans() const { return instPans; }
    int GetSelectedPanId() const { return selectedPanId; }

    // Lays the panels out in a row, each the panel width plus the gap right
    // of the one before (panel 0 keeps its place), and starts the snapping.
    virtual void Init();
    virtual void DeInit() { isInited = false; }
    // A drag started (true) or ended (false); a start turns the view's inertia on.
    void Scrolling(bool scroll);

    // b * s + a * (1 - s), s = 3u^2 - 2u^3, u = t clamped to [0, 1].
    static float SmoothStep(float a, float b, float t);

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
