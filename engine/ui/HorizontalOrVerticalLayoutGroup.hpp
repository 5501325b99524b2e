#pragma once
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Places the children in one row (horizontal) or one column (vertical), in
// child order: from the left, or from the top.
//
// Along the row, each child gets between its minimum and preferred size as
// the space allows, plus its share of any space beyond the preferred sizes by
// flexible size; with no flexible child the row is aligned by childAlignment.
// Across the row, a child gets the inner size within its minimum and
// preferred size (or the whole inner size when flexible). A child whose size
// the group does not control keeps its size and is aligned in its cell.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(HorizontalOrVerticalLayoutGroup)
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Children count as flexible (at least 1) along that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes sizes(int axis) const override;
    void setLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LayoutSizes childSizes(const RectTransform& child, int axis) const;
    void setChildrenAlongAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(VerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
