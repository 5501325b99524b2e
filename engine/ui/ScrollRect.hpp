#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport
// (the own rectangle when none is set). After a drag the content glides on by
// inertia, and is pulled back (elastic) or held (clamped) at the edges. Moves
// are applied to the content's anchored position; the content is expected to
// be a child of the viewport without scale between them. Runs on real time,
// in the late update.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_TYPE(ScrollRect)
    enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Elastic: the smoothing time of the pull back, seconds.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Called with normalizedPosition() whenever the content or the bounds moved.
    CallbackList<Vec2> onValueChanged;

    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // Where the view is over the content: (0, 0) at the left and bottom ends,
    // (1, 1) at the right and top. An axis whose content fits the view reads
    // 0 or 1 by the side it sticks out of.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPositionOnAxis(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPositionOnAxis(v, 1); }

    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onPostUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Box& o) const { return exactlyEqual(min, o.min) && exactlyEqual(max, o.max); }
    };

    RectTransform* viewRect() const;
    void updateBounds();
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 position);
    void setNormalizedPositionOnAxis(float value, int axis);
    void updatePrevious();

    Box viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_;
    bool hasPrevious_ = false;
    Vec2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
};

}  // namespace engine
