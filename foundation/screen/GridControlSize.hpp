#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"

namespace KX_Library::Common {

// Lays out the active children of its rectangle in a grid by anchors and
// sizes itself to them: vertically, rows of numberOfItemInRow items growing
// downwards; horizontally, columns of numberOfItemInCol items growing to the
// right. Scene data binds ResetAllItems to a control or an event; enabling
// does nothing.
class GridControlSize : public engine::Behaviour {
    ENGINE_TYPE(GridControlSize)

    bool isVertical = false;
    int numberOfItemInRow = 0;  // vertical mode, at least 1 (less counts as 1, with an error log)
    int numberOfItemInCol = 0;  // horizontal mode, at least 1
    float spaceOfRow = 0.0f;
    float spaceOfCol = 0.0f;
    float marginAnchor = 0.0f;  // extra anchor margin at a line's first and last item
    int topDistance = 0, leftDistance = 0, botDistance = 0, rightDistance = 0;
    float heightItem = 0.0f, widthItem = 0.0f;
    engine::Ref<engine::RectTransform> mainParent;  // whose size delta is the reference
    bool isConstWidth = false;
    float widthOfContent = 0.0f;
    bool isConstHeigh = false;
    float heighOfContent = 0.0f;
    bool isAlignmentCenter = false;  // centre the items of an incomplete last line

    // Computed by ResetAllItems.
    float realWidth = 0.0f, realHeigh = 0.0f;
    float anchorsLeft = 0.0f, anchorsTop = 0.0f;
    float anchorsLeftLastRow = 0.0f, anchorsTopLastCol = 0.0f;
    float anchorsSpace = 0.0f;
    int lastRow = 0, lastCol = 0;

    // Lays out every active child in child order (order numbers 0, 1, ...);
    // with none, the grid's size delta becomes (0, 0).
    void ResetAllItems();
    // Places one item by its order number and sets the grid's size to fit
    // the lines up to that item's.
    void SetAnchors(engine::GameObject& item, int order);

    engine::RectTransform* RectTrans();

    void remapReferences(const engine::CloneMap& map) override;

private:
    int ItemsPerLine() const;

    engine::Ref<engine::RectTransform> rectTrans;
};

}  // namespace KX_Library::Common
