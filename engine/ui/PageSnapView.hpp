#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

// A horizontal scroll view that comes to rest on one page at a time. It sits
// beside a ScrollRect (found on its object when not set); the pages are the
// active children of the scroll view's content, one viewport wide each, laid
// out side by side by refresh(). When a drag ends the view glides to the
// nearest page, or to the next one in the swipe's direction when the swipe
// was fast; goToPage glides there from code. Runs on real time, in the late
// update.
class PageSnapView : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
    ENGINE_TYPE(PageSnapView)
    Ref<ScrollRect> scrollRect;
    // How quickly the view glides to a page (share of the way per second, times dt).
    float transitionSpeed = 7.5f;
    // Swipes faster than this (canvas units per second) turn the page even
    // when the nearest page is the current one.
    float swipeVelocityThreshold = 200.0f;
    int startingPage = 0;
    // Called with the new page whenever the current page changes.
    CallbackList<int> onPageChanged;
    // Called with the page when the view has come to rest on it.
    CallbackList<int> onSnapEnded;

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    // Page `index` (in [0, pageCount())), or nullptr.
    GameObject* page(int index) const;
    // Glides to the page; an index outside [0, pageCount()) is refused with a warning.
    void goToPage(int index);
    void nextPage() { goToPage(currentPage_ + 1); }
    void previousPage() { goToPage(currentPage_ - 1); }
    // Jumps there at once, without gliding.
    void setPage(int index);
    // Lays the pages out again (after pages were added or removed) and keeps
    // the current page in range.
    void refresh();
    bool isMoving() const { return moving_; }

    void onWake() override;
    void onStart() override;
    void onPostUpdate() override;
    void onBeginDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void remapReferences(const CloneMap& map) override;

private:
    float pageWidth() const;
    float pagePosition(int index) const { return -static_cast<float>(index) * pageWidth(); }
    void changePage(int index);
    RectTransform* contentRect() const;

    int currentPage_ = 0;
    bool moving_ = false;
    float target_ = 0.0f;
    int dragPointer_ = -2;
};

}  // namespace engine
