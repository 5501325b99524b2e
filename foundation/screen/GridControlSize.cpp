/*
 * Computes a grid from the active children and writes it into their anchors and positions.
 * ResetAllItems fixes the grid's own pivot and anchors, derives the values shared by the lines
 * (first anchor, step, last line) and stores them in fields, then calls SetAnchors for each item
 * in order. SetAnchors reads those fields, so calling it alone reuses the results of the last full
 * layout. Both modes follow the same scheme with width and height exchanged.
 */
#include "foundation/screen/GridControlSize.hpp"

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/ComponentCast.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::GridControlSize, "KX_Library.Common.GridControlSize", engine::Behaviour) {
    t.method("ResetAllItems", &KX_Library::Common::GridControlSize::ResetAllItems);
}

namespace KX_Library::Common {
namespace {

// The first anchor of a line: the margin plus half an item as a share of the
// span. A zero span has no share to give, so the margin alone counts.
float FirstAnchor(float margin, float item, float span) {
    if (span == 0.0f) return margin;
    return margin + (item * 0.5f) / span;
}

}  // namespace

void GridControlSize::remapReferences(const engine::CloneMap& map) {
    mainParent = map.map(mainParent);
    rectTrans = map.map(rectTrans);
}

engine::RectTransform* GridControlSize::RectTrans() {
    // Looked up on first use and then kept; a failed lookup is repeated at the next call.
    if (!rectTrans) rectTrans = engine::Ref<engine::RectTransform>(engine::rectTransformOf(gameObject()));
    return rectTrans.get();
}

int GridControlSize::ItemsPerLine() const {
    const int k = isVertical ? numberOfItemInRow : numberOfItemInCol;
    // Callers divide by this value, so it must not fall below 1.
    return k < 1 ? 1 : k;
}

void GridControlSize::ResetAllItems() {
    engine::RectTransform* own = RectTrans();
    if (!own) {
        engine::log::error("GridControlSize " + std::string(gameObject().name()) + " has no RectTransform", this);
        return;
    }
    if ((isVertical ? numberOfItemInRow : numberOfItemInCol) < 1)
        engine::log::error("GridControlSize " + std::string(gameObject().name()) +
                               ": the number of items per line must be at least 1; 1 is used",
                           this);
    // Vertical mode pins the grid to its parent's top edge and stretches it across the width, so
    // added height grows downwards. The other mode does the same from the left edge.
    if (isVertical) {
        own->setPivot({0.5f, 1.0f});
        own->setAnchorMin({0.0f, 1.0f});
        own->setAnchorMax({1.0f, 1.0f});
    } else {
        own->setPivot({0.0f, 0.5f});
        own->setAnchorMin({0.0f, 0.0f});
        own->setAnchorMax({0.0f, 1.0f});
    }

    std::vector<engine::GameObject*> items;
    for (const auto& child : gameObject().children())
        if (child->activeSelf()) items.push_back(child.get());
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        own->setSizeDelta({0.0f, 0.0f});
        return;
    }

    const int k = ItemsPerLine();
    if (!mainParent)
        engine::log::warning(
            "GridControlSize " + std::string(gameObject().name()) + ": mainParent is not set; its size counts as 0",
            this);
    const float parentSize = mainParent ? (isVertical ? mainParent->sizeDelta().x : mainParent->sizeDelta().y) : 0.0f;
    const float content = isVertical ? widthOfContent : heighOfContent;
    const float item = isVertical ? widthItem : heightItem;
    const bool constant = isVertical ? isConstWidth : isConstHeigh;
    // With stretched anchors the size delta is added to the parent's size, so a constant 300 in a
    // parent of 1000 needs 300 - 1000 = -700. Otherwise the content value is itself the delta.
    const float cross = constant ? content - parentSize : content;

    // A single item per line sits in the middle. It also has to skip the step below, which would
    // divide by k - 1 = 0.
    float first = 0.5f, step = 0.0f;
    if (k >= 2) {
        // The last anchor mirrors the first. With no margin, an item of 100, a span of 500 and k =
        // 5, first is 0.1 and step is (1 - 0.2) / 4 = 0.2, giving 0.1, 0.3, 0.5, 0.7 and 0.9.
        first = FirstAnchor(marginAnchor, item, parentSize - content);
        step = (1.0f - 2.0f * first) / static_cast<float>(k - 1);
    }
    const int last = (n - 1) / k;
    // A remainder of 0 means the last line is full. 7 items at 3 per line give last = 2 with 1
    // item in it; 6 items give last = 1 with 3.
    const int inLast = n % k == 0 ? k : n % k;
    // Keeps the normal step and centres the line on 0.5: 3 items at a step of 0.2 start at 0.5 -
    // 0.2 * 2 * 0.5 = 0.3 and end at 0.7.
    const float firstOfLast = inLast < 2 ? 0.5f : 0.5f - step * static_cast<float>(inLast - 1) * 0.5f;

    if (isVertical) {
        realWidth = cross;
        anchorsLeft = first;
        lastRow = last;
        anchorsLeftLastRow = firstOfLast;
    } else {
        realHeigh = cross;
        anchorsTop = first;
        lastCol = last;
        anchorsTopLastCol = firstOfLast;
    }
    anchorsSpace = step;
    for (int i = 0; i < n; ++i) SetAnchors(*items[static_cast<std::size_t>(i)], i);
}

void GridControlSize::SetAnchors(engine::GameObject& item, int order) {
    engine::RectTransform* own = RectTrans();
    engine::RectTransform* rect = engine::rectTransformOf(item);
    if (!own || !rect) {
        engine::log::error("GridControlSize: " + std::string(item.name()) + " is not laid out (no RectTransform)",
                           this);
        return;
    }
    const int k = ItemsPerLine();
    const int line = order / k;
    const float place = static_cast<float>(order % k);
    if (isVertical) {
        // Each call resizes the grid to end at this item's line, so the final size is right only
        // if the last item is placed last. Two lines of height 100 with spacing 10 and no outer
        // distances give 110 * 2 - 10 = 210, as no spacing follows the last line.
        own->setSizeDelta({realWidth, (spaceOfRow + heightItem) * static_cast<float>(line + 1) - spaceOfRow +
                                          static_cast<float>(topDistance) + static_cast<float>(botDistance)});
        // For a full last line both values agree, so centring shifts only an incomplete one.
        const float first = isAlignmentCenter && line == lastRow ? anchorsLeftLastRow : anchorsLeft;
        const float x = anchorsSpace * place + first;
        rect->setAnchorMin({x, 1.0f});
        rect->setAnchorMax({x, 1.0f});
        rect->setAnchoredPosition({0.0f, -0.5f * heightItem - (heightItem + spaceOfRow) * static_cast<float>(line) -
                                             static_cast<float>(topDistance)});
    } else {
        own->setSizeDelta({(spaceOfCol + widthItem) * static_cast<float>(line + 1) - spaceOfCol +
                               static_cast<float>(leftDistance) + static_cast<float>(rightDistance),
                           realHeigh});
        const float first = isAlignmentCenter && line == lastCol ? anchorsTopLastCol : anchorsTop;
        // Vertical anchors count upwards from the bottom, so the subtraction from 1 puts a
        // column's first item at the top.
        const float y = 1.0f - (anchorsSpace * place + first);
        rect->setAnchorMin({0.0f, y});
        rect->setAnchorMax({0.0f, y});
        rect->setAnchoredPosition(
            {0.5f * widthItem + (widthItem + spaceOfCol) * static_cast<float>(line) + static_cast<float>(leftDistance),
             0.0f});
    }
}

}  // namespace KX_Library::Common
