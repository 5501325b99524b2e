/*
 * Turns a scroll view into a row of equally sized pages and glides the content to one of them.
 * Refreshing sizes the pages to the view and sets the content's width; a page request then stores
 * a target, and the per-frame update moves the content towards it. Ending a drag picks a page from
 * position and speed and goes through the same request. The moving flag decides who positions the
 * content: while it is set, the glide does, and a new drag clears it. The page change is announced
 * when a glide starts, the end of the snap when it arrives.
 */
#include "engine/ui/PageSnapView.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::PageSnapView, "engine.PageSnapView", engine::Behaviour) {
    t.method("goToPage", &PageSnapView::goToPage);
    t.method("nextPage", &PageSnapView::nextPage);
    t.method("previousPage", &PageSnapView::previousPage);
}

namespace {
constexpr float kArrived = 0.25f;  // canvas units from the page at which the glide ends
}  // namespace

RectTransform* PageSnapView::contentRect() const {
    const ScrollRect* s = scrollRect.get();
    return s ? s->content.get() : nullptr;
}

// Without a viewport, the scroll view's own rectangle is the page size. The result is 0 when
// nothing can be measured, so callers that divide by it must check.
float PageSnapView::pageWidth() const {
    const ScrollRect* s = scrollRect.get();
    if (!s) return 0.0f;
    const RectTransform* view = s->viewport.get();
    if (!view) view = componentAs<const RectTransform>(&s->transform());
    return view ? view->rect().width : 0.0f;
}

int PageSnapView::pageCount() const {
    const RectTransform* c = contentRect();
    if (!c) return 0;
    int n = 0;
    for (const auto& child : c->gameObject().children())
        if (layout::takesPartInLayout(*child)) ++n;
    return n;
}

// Indexes count only children taking part in layout, the same filter as in pageCount() and
// refresh(), so an inactive child shifts the numbers of those after it.
GameObject* PageSnapView::page(int index) const {
    const RectTransform* c = contentRect();
    if (!c || index < 0) return nullptr;
    int n = 0;
    for (const auto& child : c->gameObject().children()) {
        if (!layout::takesPartInLayout(*child)) continue;
        if (n++ == index) return child.get();
    }
    return nullptr;
}

void PageSnapView::refresh() {
    RectTransform* c = contentRect();
    if (!c) return;
    const float width = pageWidth();
    const ScrollRect* s = scrollRect.get();
    const RectTransform* view =
        s->viewport.get() ? s->viewport.get() : componentAs<const RectTransform>(&s->transform());
    const float height = view ? view->rect().height : 0.0f;
    int i = 0;
    for (const auto& child : c->gameObject().children()) {
        if (!layout::takesPartInLayout(*child)) continue;
        auto& rt = static_cast<RectTransform&>(child->transform());
        rt.setAnchorMin({0.0f, 0.5f});
        rt.setAnchorMax({0.0f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta({width, height});
        // The pivot is in the middle, hence the half page: at width 400, page 2 is centred at 1000
        // and covers 800 to 1200.
        rt.setAnchoredPosition({(static_cast<float>(i) + 0.5f) * width, 0.0f});
        ++i;
    }
    c->setAnchorMin({0.0f, 0.5f});
    c->setAnchorMax({0.0f, 0.5f});
    c->setPivot({0.0f, 0.5f});
    c->setSizeDelta({static_cast<float>(i) * width, height});
    const int last = i > 0 ? i - 1 : 0;
    // Pages may have gone since the last refresh. The index is corrected without an event, and
    // with no pages it becomes 0.
    if (currentPage_ > last) currentPage_ = last;
    if (currentPage_ < 0) currentPage_ = 0;
    // A running glide keeps control of the position; otherwise the content jumps to its page,
    // which also corrects it after a change of width.
    if (!moving_) c->setAnchoredPosition({pagePosition(currentPage_), 0.0f});
}

// The index is stored before the event, so a listener already sees the new page. Choosing the
// current page again raises nothing.
void PageSnapView::changePage(int index) {
    if (index == currentPage_) return;
    currentPage_ = index;
    onPageChanged.invoke(index);
}

void PageSnapView::goToPage(int index) {
    const int n = pageCount();
    if (index < 0 || index >= n) {
        log::warning("PageSnapView: there is no page " + std::to_string(index) + " of " + std::to_string(n), this);
        return;
    }
    // Target and flag are set before changePage(), so a listener that asks for another page from
    // the event is not overwritten. Asking for the current page still glides, which is how a short
    // drag returns to its place.
    target_ = pagePosition(index);
    moving_ = true;
    if (ScrollRect* s = scrollRect.get()) s->stopMovement();
    changePage(index);
}

// Jumps without a glide: a running one is dropped and its onSnapEnded is not raised. The vertical
// position is kept.
void PageSnapView::setPage(int index) {
    const int n = pageCount();
    if (index < 0 || index >= n) {
        log::warning("PageSnapView: there is no page " + std::to_string(index) + " of " + std::to_string(n), this);
        return;
    }
    moving_ = false;
    if (ScrollRect* s = scrollRect.get()) s->stopMovement();
    if (RectTransform* c = contentRect()) c->setAnchoredPosition({pagePosition(index), c->anchoredPosition().y});
    changePage(index);
}

void PageSnapView::onWake() {
    // A reference that is already alive is kept; the lookup is only a fallback.
    if (!scrollRect.alive()) scrollRect = Ref<ScrollRect>(get<ScrollRect>());
    if (!scrollRect.alive()) log::error("PageSnapView: no ScrollRect to snap; add one to the object", this);
}

void PageSnapView::onStart() {
    // Written directly, so the first page raises no event; refresh() brings it into range when
    // there is content.
    currentPage_ = startingPage;
    refresh();
}

void PageSnapView::onPostUpdate() {
    if (!moving_) return;
    RectTransform* c = contentRect();
    if (!c) {
        moving_ = false;
        return;
    }
    const Engine* e = Engine::currentOrNull();
    // Uses unscaled time, so a glide goes on while the game's time scale is zero. With no engine
    // the step is 0 and the content stays put.
    const float dt = e ? e->time().unscaledDelta() : 0.0f;
    if (ScrollRect* s = scrollRect.get()) s->stopMovement();  // the glide, not inertia, moves it now
    const Vec2 position = c->anchoredPosition();
    // Covers a fraction of the remaining distance each frame, so it slows near the end: at speed
    // 10 and 0.02 seconds, 400 units left become 320, then 256. Such steps need not land exactly
    // on the target, hence the arrival distance.
    float x = mathf::lerp(position.x, target_, transitionSpeed * dt);
    const bool arrived = std::fabs(x - target_) < kArrived;
    if (arrived) x = target_;
    c->setAnchoredPosition({x, position.y});
    if (arrived) {
        // Cleared before the event, so a listener may start the next glide from it.
        moving_ = false;
        onSnapEnded.invoke(currentPage_);
    }
}

void PageSnapView::onBeginDrag(PointerEventData& data) {
    // The value -2 stands for no drag. The first pointer owns the drag, and others are ignored
    // until it ends.
    if (dragPointer_ != -2) return;
    dragPointer_ = data.pointerId;
    moving_ = false;
}

void PageSnapView::onEndDrag(PointerEventData& data) {
    if (data.pointerId != dragPointer_) return;
    // Released before the early return below, so the next drag can start even when there is no
    // page to snap to.
    dragPointer_ = -2;
    const RectTransform* c = contentRect();
    const float width = pageWidth();
    const int n = pageCount();
    if (!c || !(width > 0.0f) || n == 0) return;
    const float x = c->anchoredPosition().x;
    // The content moves left as pages advance: x = -500 at width 400 gives 1.25, so page 1.
    int nearest = mathf::roundToInt(-x / width);  // NaN or out of range reads as INT32_MIN, clamped below
    if (nearest < 0) nearest = 0;
    if (nearest > n - 1) nearest = n - 1;
    const ScrollRect* s = scrollRect.get();
    // Has to be read before goToPage(), which stops the scroll view's movement.
    const float speed = s ? s->velocity().x : 0.0f;
    int target = nearest;
    // Speed counts only if the drag has not already brought another page nearest, so one swipe
    // does not add a further page to that. At either end the clamp leads back to the same page.
    if (nearest == currentPage_ && std::fabs(speed) > swipeVelocityThreshold) {
        // A fast swipe turns the page: content moving left shows the next one.
        target = speed < 0.0f ? currentPage_ + 1 : currentPage_ - 1;
        if (target < 0) target = 0;
        if (target > n - 1) target = n - 1;
    }
    goToPage(target);
}

// References added to this class later need a line here too, or they are left out of the
// remapping.
void PageSnapView::remapReferences(const CloneMap& map) {
    scrollRect = map.map(scrollRect);
    onPageChanged.remapReferences(map);
    onSnapEnded.remapReferences(map);
}

}  // namespace engine
