/*
 * Finds the graphic under each pointer and turns raw input into enter, exit, down, up, click, drag
 * and drop events on scene objects. onInput() brings the layout up to date and hands each input
 * event to dispatch(), which hit-tests against a draw list grouped by canvas, then runs press(),
 * dragMove(), release() and updateHover() on that pointer's record. Canvases come in through
 * addCanvas() or a single scan of the world. Dirty flags tell when the layout and the draw list
 * must be rebuilt before the next hit test.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/EventDispatch.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/RaycastFilter.hpp"

namespace engine {
namespace {

// Presses on the same object closer together than this count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;
// Starting capacities, not limits: with more pointers or deeper hover chains the vectors grow.
constexpr std::size_t kPointerReserve = 16;
constexpr std::size_t kHoverReserve = 16;
// Pointer records made up front: the mouse and three fingers press without
// allocating; a further finger makes its record on its first press.
constexpr std::size_t kPointerPrewarm = 4;

// Lower ranks are tested first, so overlay canvases win over the others. Rank 2 is also compared
// as a bare number in rebuildDrawList() and forEachHit() to mean world space, so a change of ranks
// must be carried there too.
int modeRank(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::WorldSpace: return 2;
    }
    return 0;
}

bool isTouch(int pointerId) { return pointerId != kMousePointerId; }

// The lowest object that is `a` or an ancestor of it and also `b` or an ancestor of b.
GameObject* commonAncestor(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbs from a until it meets b or something above b. Two siblings give their parent, a
    // parent and its child give the parent, and objects under different roots give null.
    for (GameObject* x = a; x; x = x->parent())
        if (x == b || b->isChildOf(*x)) return x;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem() {
    pointers_.reserve(kPointerReserve);
    freePointers_.reserve(kPointerReserve);
    for (std::size_t i = 0; i < kPointerPrewarm; ++i) {
        auto state = std::make_unique<PointerState>();
        state->data.hovered.reserve(kHoverReserve);
        freePointers_.push_back(std::move(state));
    }
}

UiSystem::~UiSystem() {
    // The listener captures this, so leaving it registered would let a focus change call into a
    // destroyed object.
    if (engine_ && focusListener_) engine_->appEvents.focused.remove(focusListener_);
}

UiSystem* UiSystem::find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->module<UiSystem>() : nullptr;
}

UiSystem& UiSystem::current() {
    UiSystem* ui = find();
    if (!ui) throw Error("UiSystem is not added to the engine");
    return *ui;
}

// ---- settings

Screen& UiSystem::screen() {
    if (RenderSystem* r = renderOrNull()) return r->screen();
    return ownScreen_;
}

const Screen& UiSystem::screen() const { return const_cast<UiSystem*>(this)->screen(); }

std::optional<CameraView> UiSystem::cameraView(const Ref<Object>& camera) const {
    const Object* c = camera.get();
    if (!c) return std::nullopt;
    // When set, this function answers for every camera object, and its result is final even if
    // empty.
    if (cameraViews_) return cameraViews_(*c);
    if (const auto* cam = dynamic_cast<const Camera*>(c))
        return CameraView{cam->worldToCameraMatrix(), cam->projectionMatrix(), cam->pixelRect()};
    return std::nullopt;
}

// The canvas's own camera comes first, then eventCamera, then the main camera. A reference whose
// object is gone counts as unset, but a live one that yields no view ends the search.
std::optional<CameraView> UiSystem::worldCanvasView(const Canvas& root) const {
    if (root.worldCamera.alive()) return cameraView(root.worldCamera);
    if (eventCamera.alive()) return cameraView(eventCamera);
    if (Camera* main = Camera::main()) return cameraView(Ref<Object>(main));
    return std::nullopt;
}

std::optional<CameraView> UiSystem::viewFor(const GameObject& widget) const {
    const Canvas* canvas = Canvas::nearestEnabled(widget);
    if (!canvas) return std::nullopt;
    const Canvas& root = canvas->rootCanvas();
    // Other modes need no camera, because their world positions are compared directly with screen
    // points.
    if (root.renderMode != RenderMode::WorldSpace) return std::nullopt;
    return worldCanvasView(root);
}

std::optional<Vec2> UiSystem::screenToLocal(const RectTransform& rect, Vec2 screenPoint) {
    std::optional<CameraView> view;
    if (const UiSystem* ui = find()) view = ui->viewFor(rect.gameObject());
    return screenPointToLocalPointInRectangle(rect, screenPoint, view ? &*view : nullptr);
}

// ---- canvases

void UiSystem::addCanvas(Canvas& canvas) {
    for (const CanvasEntry& e : canvases_)
        if (e.canvas.get() == &canvas) return;
    // The number grows with each registration, so a canvas removed and added again comes in front
    // of others of equal rank and sorting order.
    canvases_.push_back({Ref<Canvas>(canvas), nextOrder_++});
    layoutDirty_ = true;
    drawListDirty_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Entries whose canvas is already gone are dropped in the same pass.
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas.get() == &canvas || !e.canvas.alive(); });
    drawListDirty_ = true;
}

void UiSystem::collectCanvases(GameObject& object) {
    // An inactive object rules out its whole subtree, so the walk stops here.
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* canvas = componentAs<Canvas>(c.get()); canvas && canvas->enabled()) addCanvas(*canvas);
    for (const auto& child : object.children()) collectCanvases(*child);
}

// Canvases enabled before the module was added never registered; find them once.
void UiSystem::scanWorld(Engine& engine) {
    World& world = engine.world();
    for (const auto& scene : world.scenes())
        for (const auto& root : scene->roots()) collectCanvases(*root);
    for (const auto& root : world.persistentScene().roots()) collectCanvases(*root);
}

void UiSystem::attach(Engine& engine) {
    // onInput() and onRender() both call this, so the usual case must return at once and not add a
    // second listener. Moving to another engine takes the listener off the old one first.
    if (engine_ == &engine) return;
    if (engine_ && focusListener_) engine_->appEvents.focused.remove(focusListener_);
    engine_ = &engine;
    focusListener_ = engine.appEvents.focused.add([this](bool focused) {
        if (!focused) cancelPointers();
    });
    if (!scanned_) {
        // The scan happens once in the module's life; canvases enabled later have to register
        // through addCanvas().
        scanned_ = true;
        scanWorld(engine);
    }
}

// ---- layout

void UiSystem::sizeRootCanvas(Canvas& canvas) {
    RectTransform* rt = canvas.rectTransform();
    if (!rt) return;
    float scale = canvas.manualScaleFactor();
    // The first enabled scaler on the canvas object replaces the manual factor.
    for (const auto& c : canvas.gameObject().components())
        if (auto* scaler = componentAs<const CanvasScaler>(c.get()); scaler && scaler->enabled()) {
            scale = scaler->scaleFor(screen());
            break;
        }
    canvas.setAppliedScaleFactor(scale);
    const Screen& s = screen();
    const float w = s.width() > 0 ? static_cast<float>(s.width()) : 0.0f;
    const float h = s.height() > 0 ? static_cast<float>(s.height()) : 0.0f;
    const Vec2 zero{}, half{0.5f, 0.5f};
    // On a 1920 x 1080 screen with scale 2 the canvas measures 960 x 540 units, fills the screen
    // once scaled, and is centred at (960, 540).
    const Vec2 size{w / scale, h / scale};
    const Vec3 scale3{scale, scale, scale};
    const Vec3 centre{w * 0.5f, h * 0.5f, 0.0f};
    // Written only when they change, so a steady frame relays nothing out.
    if (!exactlyEqual(rt->anchorMin(), zero)) rt->setAnchorMin(zero);
    if (!exactlyEqual(rt->anchorMax(), zero)) rt->setAnchorMax(zero);
    if (!exactlyEqual(rt->pivot(), half)) rt->setPivot(half);
    if (!exactlyEqual(rt->localScale(), scale3)) rt->setLocalScale(scale3);
    if (!(rt->localRotation() == Quat::identity())) rt->setLocalRotation(Quat::identity());
    if (!exactlyEqual(rt->sizeDelta(), size)) rt->setSizeDelta(size);
    if (!exactlyEqual(rt->position(), centre)) rt->setPosition(centre);
}

void UiSystem::applyLayout() {
    // Cleared before the work, so a canvas that registers during the rebuild can set it again
    // without the request being lost.
    layoutDirty_ = false;
    // Remembered so that layoutIfStale() can notice a resized screen.
    laidOutWidth_ = screen().width();
    laidOutHeight_ = screen().height();
    drawListDirty_ = true;
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i].canvas.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // World-space canvases keep the size they were given; just their contents are laid out.
        if (canvas->renderMode != RenderMode::WorldSpace) sizeRootCanvas(*canvas);
        layout::rebuild(canvas->gameObject());
    }
}

// ---- hit test

void UiSystem::collectGraphics(GameObject& object, bool groupRoot, bool screenSpace) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        // A nested canvas with its own sorting gets a group of its own in rebuildDrawList(); going
        // on here would list its graphics twice. groupRoot exempts the canvas whose group is being
        // filled.
        if (!groupRoot)
            if (auto* canvas = componentAs<const Canvas>(c.get());
                canvas && canvas->enabled() && canvas->overrideSorting)
                return;  // sorted on its own
    }
    for (const auto& c : object.components()) {
        Graphic* g = componentAs<Graphic>(c.get());
        if (!g) continue;
        DrawEntry entry;
        entry.graphic = Ref<Graphic>(g);
        const RectTransform* rt = rectTransformOf(object);
        if (screenSpace && rt) {
            Vec3 corners[4];
            rt->worldCorners(corners);
            // An upright box around the four corners. For a rotated rectangle it is larger than
            // the shape, so it can rule a point out but not confirm a hit.
            float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
            for (const Vec3& p : corners) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            entry.bounds = Rect::minMax(x0, y0, x1, y1);
            entry.hasBounds = true;
        }
        drawList_.push_back(entry);
    }
    // Parents are listed before children and earlier siblings before later ones, so reading the
    // list backwards meets the front graphic first.
    for (const auto& child : object.children()) collectGraphics(*child, false, screenSpace);
}

void UiSystem::rebuildDrawList() {
    drawListDirty_ = false;
    groups_.clear();
    drawList_.clear();
    // Must come before the loop, which uses each canvas pointer without a null test.
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas.alive(); });
    for (const CanvasEntry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        if (!c->isRootCanvas() && !c->overrideSorting) continue;  // drawn inside its parent
        SortGroup g;
        g.canvas = e.canvas;
        g.raw = c;
        g.modeRank = modeRank(c->rootCanvas().renderMode);
        g.sortingOrder = c->effectiveSortingOrder();
        g.order = e.order;
        groups_.push_back(g);
    }
    // Front to back: mode rank first, then the higher sorting order, then the later registration.
    // Of two overlay canvases with sorting orders 0 and 5, the one with 5 is tested first.
    std::sort(groups_.begin(), groups_.end(), [](const SortGroup& a, const SortGroup& b) {
        if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.order > b.order;
    });
    for (SortGroup& g : groups_) {
        // Each group owns the half-open range from begin to end in drawList_.
        g.begin = static_cast<std::uint32_t>(drawList_.size());
        collectGraphics(g.raw->gameObject(), true, g.modeRank != 2);
        g.end = static_cast<std::uint32_t>(drawList_.size());
    }
}

// Climbs from the graphic to the root and lets each canvas group and raycast filter on the way
// veto the hit.
bool UiSystem::ancestorsAllow(const Graphic& graphic, Vec2 screenPoint, const CameraView* camera) const {
    bool groupsIgnored = false;
    for (const GameObject* o = &graphic.gameObject(); o; o = o->parent()) {
        bool ignoreAbove = false;
        bool stopAbove = false;
        for (const auto& c : o->components()) {
            const Component* comp = c.get();
            if (auto* group = componentAs<const CanvasGroup>(comp)) {
                if (!group->enabled() || groupsIgnored) continue;
                if (!group->blocksRaycasts) return false;
                if (group->ignoreParentGroups) ignoreAbove = true;
            } else if (auto* filter = dynamic_cast<const IRaycastFilter*>(comp)) {
                if (auto* b = dynamic_cast<const Behaviour*>(comp); b && !b->enabled()) continue;
                if (!filter->isRaycastLocationValid(screenPoint, camera)) return false;
            } else if (auto* canvas = componentAs<const Canvas>(comp)) {
                if (canvas->enabled() && canvas->overrideSorting) stopAbove = true;
            }
        }
        // Applied once the whole object has been read, so other groups on the same object still
        // count. Raycast filters higher up keep their veto, since the flag concerns groups alone.
        if (ignoreAbove) groupsIgnored = true;
        // A canvas with its own sorting ends the walk, so groups and filters above it have no say.
        if (stopAbove) break;
    }
    return true;
}

template <class Fn>
void UiSystem::forEachHit(Vec2 screenPoint, const Canvas* only, Fn&& fn) {
    if (drawListDirty_) rebuildDrawList();
    int index = 0;
    for (const SortGroup& g : groups_) {
        Canvas* canvas = g.canvas.get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // Roots are compared, so passing a nested canvas searches all canvases under the same
        // root.
        if (only && &canvas->rootCanvas() != &only->rootCanvas()) continue;
        std::optional<CameraView> view;
        if (g.modeRank == 2) {
            view = worldCanvasView(canvas->rootCanvas());
            if (!view) continue;  // no camera to see it through
        }
        const CameraView* camera = view ? &*view : nullptr;
        // Compares before it decrements, which keeps the unsigned index from wrapping: a range
        // from 4 to 7 visits 6, 5, 4, and an empty one nothing.
        for (std::uint32_t i = g.end; i-- > g.begin;) {
            const DrawEntry& entry = drawList_[i];
            // Bounds are closed here so that the exact test below decides the edges.
            if (entry.hasBounds && !(screenPoint.x >= entry.bounds.xMin() && screenPoint.x <= entry.bounds.xMax() &&
                                     screenPoint.y >= entry.bounds.yMin() && screenPoint.y <= entry.bounds.yMax()))
                continue;
            Graphic* graphic = entry.graphic.get();
            if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            const RectTransform* rt = graphic->rectTransform();
            if (!rt) continue;
            const std::optional<Vec3> world = screenPointToWorldPointInRectangle(*rt, screenPoint, camera);
            if (!world) continue;
            const Vec3 local = rt->inverseTransformPoint(*world);
            const Vec2 local2{local.x, local.y};
            if (!rt->rect().contains(local2)) continue;
            const Vec3 scale = rt->lossyScale();
            if (scale.x == 0.0f || scale.y == 0.0f) continue;  // flattened to nothing on the screen
            if (!graphic->isRaycastLocationValid(local2)) continue;
            if (!ancestorsAllow(*graphic, screenPoint, camera)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(graphic->gameObject());
            r.graphic = Ref<Graphic>(graphic);
            r.canvas = g.canvas;
            r.sortingOrder = g.sortingOrder;
            // depth counts from the back of the group, starting at 0 and including graphics that
            // were not hit, whereas index numbers the hits themselves from the front across all
            // groups.
            r.depth = static_cast<int>(i - g.begin);
            r.screenPosition = screenPoint;
            r.worldPosition = *world;
            // Only world-space groups have a camera here, so for the others distance is left as
            // constructed.
            if (camera) {
                const Mat4 cameraToWorld = camera->worldToCamera.inverse();
                r.distance = distance(cameraToWorld.multiplyPoint3x4({}), *world);
            }
            r.index = index++;
            if (!fn(r)) return;
        }
    }
}

void UiSystem::layoutIfStale() {
    if (screen().width() != laidOutWidth_ || screen().height() != laidOutHeight_) layoutDirty_ = true;
    if (layoutDirty_) applyLayout();
}

std::optional<RaycastResult> UiSystem::raycast(Vec2 screenPoint) {
    layoutIfStale();
    drawListDirty_ = true;  // callers may have changed the interface since the last test
    std::optional<RaycastResult> hit;
    // Returning false ends the search, so the first hit reported, the front one, is kept.
    forEachHit(screenPoint, nullptr, [&](RaycastResult& r) {
        hit = r;
        return false;
    });
    return hit;
}

int UiSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out, const Canvas* canvas) {
    layoutIfStale();
    drawListDirty_ = true;
    out.clear();
    forEachHit(screenPoint, canvas, [&](RaycastResult& r) {
        out.push_back(r);
        return true;
    });
    return static_cast<int>(out.size());
}

// Relies on onInput() having refreshed the layout and marked the draw list dirty, so the events of
// a frame need not rebuild it one by one. A miss returns a result with just the screen position
// filled in.
RaycastResult UiSystem::hitAt(Vec2 screenPoint) {
    RaycastResult hit;
    hit.screenPosition = screenPoint;
    forEachHit(screenPoint, nullptr, [&](RaycastResult& r) {
        hit = r;
        return false;
    });
    return hit;
}

// ---- pointers

UiSystem::PointerState* UiSystem::findPointer(int id) {
    for (const auto& p : pointers_)
        if (p->data.pointerId == id) return p.get();
    return nullptr;
}

const PointerEventData* UiSystem::pointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool UiSystem::isPointerOverUi(int pointerId) const {
    const PointerEventData* d = pointer(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

int UiSystem::pressedPointerCount() const {
    int n = 0;
    for (const auto& p : pointers_)
        if (p->data.pressed) ++n;
    return n;
}

UiSystem::PointerState& UiSystem::acquirePointer(int id) {
    std::unique_ptr<PointerState> state;
    if (!freePointers_.empty()) {
        state = std::move(freePointers_.back());
        freePointers_.pop_back();
        // Fresh fields, but keep the hover list's storage.
        std::vector<Ref<GameObject>> hovered = std::move(state->data.hovered);
        hovered.clear();
        *state = PointerState{};
        state->data.hovered = std::move(hovered);
    } else {
        state = std::make_unique<PointerState>();
        state->data.hovered.reserve(kHoverReserve);
    }
    state->data.pointerId = id;
    pointers_.push_back(std::move(state));
    // Records are held by pointer, so this reference stays good when pointers_ grows or its
    // entries shift.
    return *pointers_.back();
}

void UiSystem::releasePointerRecord(int id) {
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i]->data.pointerId == id) {
            // Kept for reuse by acquirePointer(), together with the storage of its hover list.
            freePointers_.push_back(std::move(pointers_[i]));
            pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

float UiSystem::unscaledNow() const { return engine_ ? engine_->time().unscaledNow() : 0.0f; }

// Sends Exit and Enter along the parent chains, sparing the shared part. With B and C both
// children of A, moving from B to C sends Exit to B and Enter to C while A hears nothing. If there
// was no live old object, the whole chain of the new one is entered.
void UiSystem::updateHover(PointerEventData& d, GameObject* newEnter) {
    GameObject* old = d.pointerEnter.get();
    if (!newEnter || !old) {
        // Leave everything (the old object may be gone while its parents are still hovered).
        for (std::size_t i = 0; i < d.hovered.size(); ++i)
            if (GameObject* h = d.hovered[i].get()) executePointerEvent(*h, PointerEventType::Exit, d);
        d.hovered.clear();
        old = nullptr;
        if (!newEnter) {
            d.pointerEnter = {};
            return;
        }
    }
    if (old == newEnter) return;
    GameObject* root = commonAncestor(old, newEnter);
    for (GameObject* t = old; t && t != root; t = t->parent()) {
        executePointerEvent(*t, PointerEventType::Exit, d);
        std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.get() == t || !h.alive(); });
    }
    d.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != root; t = t->parent()) {
        executePointerEvent(*t, PointerEventType::Enter, d);
        d.hovered.push_back(Ref<GameObject>(t));
    }
}

void UiSystem::press(PointerEventData& d) {
    d.pressed = true;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.canceled = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Emptied before Down is sent, so whatever stands in pointerPress or pointerDrag afterwards
    // was put there by a handler.
    d.pointerPress = {};
    d.rawPointerPress = {};
    d.pointerDrag = {};

    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    updateHover(d, over);
    GameObject* pressed = over ? executePointerEventUpwards(*over, PointerEventType::Down, d) : nullptr;
    // An object that handles clicks but not Down still has to be remembered, or release() would
    // have nothing to click.
    if (!pressed && over) pressed = findPointerHandler(*over, PointerEventType::Click);
    // A down handler that forwarded the press may have handed the release or the drag over.
    const Ref<GameObject> handedPress = d.pointerPress;
    const Ref<GameObject> handedDrag = d.pointerDrag;

    const float now = unscaledNow();
    // Each press is measured from the one before: presses on one object at 1.0, 1.2 and 1.45
    // seconds count 1, 2, 3, and another at 1.8 starts again at 1.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kMultiClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = handedPress.alive() ? handedPress : Ref<GameObject>(pressed);
    d.rawPointerPress = Ref<GameObject>(over);
    d.lastPress = Ref<GameObject>(pressed);
    GameObject* drag = handedDrag.get();
    if (!drag && over) drag = findPointerHandler(*over, PointerEventType::Drag);
    d.pointerDrag = Ref<GameObject>(drag);
    // Sent after useDragThreshold was set to true, so the handler can switch it off for this
    // gesture, as Slider does.
    if (drag) executePointerEvent(*drag, PointerEventType::InitializePotentialDrag, d);
}

void UiSystem::dragMove(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins.
        if (d.useDragThreshold && moved.sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        executePointerEvent(*drag, PointerEventType::BeginDrag, d);
        d.dragging = true;
    }
    // When one object handles both press and drag, this is skipped: the press stays held and its
    // Up waits for release().
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        // The drag takes the gesture over: the press ends without a click.
        if (GameObject* pressed = d.pointerPress.get()) executePointerEvent(*pressed, PointerEventType::Up, d);
        d.eligibleForClick = false;
        d.pointerPress = {};
        d.rawPointerPress = {};
    }
    // Looked up again, because the handlers called above may have destroyed or replaced the drag
    // object.
    if (GameObject* target = d.pointerDrag.get()) executePointerEvent(*target, PointerEventType::Drag, d);
}

// Ends a press in a fixed order: Up, then Click or Drop, then EndDrag. A cancelled press skips the
// middle step, and canceled stays true during Up and EndDrag so that handlers can tell.
void UiSystem::release(PointerEventData& d, bool cancel) {
    d.canceled = cancel;
    d.delta = {};
    GameObject* pressed = d.pointerPress.get();
    if (pressed) executePointerEvent(*pressed, PointerEventType::Up, d);
    if (!cancel) {
        GameObject* over = d.pointerCurrentRaycast.gameObject.get();
        GameObject* clickHandler = over ? findPointerHandler(*over, PointerEventType::Click) : nullptr;
        // The click handler under the pointer must still be the pressed object, so pressing a
        // button and letting go elsewhere gives no click. The alive() test covers an Up handler
        // that destroyed it.
        if (pressed && pressed == clickHandler && d.eligibleForClick && d.pointerPress.alive())
            executePointerEvent(*pressed, PointerEventType::Click, d);
        else if (d.dragging && d.pointerDrag.alive() && over)
            executePointerEventUpwards(*over, PointerEventType::Drop, d);
    }
    d.eligibleForClick = false;
    d.pointerPress = {};
    d.rawPointerPress = {};
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get()) executePointerEvent(*drag, PointerEventType::EndDrag, d);
    // Cleared this late so that Drop and EndDrag handlers can still read dragging and pointerDrag.
    d.dragging = false;
    d.pointerDrag = {};
    d.pressed = false;
    d.canceled = false;
}

void UiSystem::dispatch(const PointerEvent& e) {
    PointerState* s = findPointer(e.pointerId);
    switch (e.kind) {
        case PointerEventKind::Down: {
            if (!s) s = &acquirePointer(e.pointerId);
            PointerEventData& d = s->data;
            if (d.pressed) return;  // a repeated press
            s->suspended = false;
            d.used = false;
            d.position = e.position;
            d.pointerCurrentRaycast = hitAt(e.position);
            press(d);
            return;
        }
        case PointerEventKind::Move: {
            if (!s) {
                if (isTouch(e.pointerId)) return;  // a finger the module never saw go down
                s = &acquirePointer(e.pointerId);
            }
            PointerEventData& d = s->data;
            d.used = false;
            d.position = e.position;
            d.delta = e.delta;
            // The press was cancelled by cancelPointers(). Until an Up or a new Down, moves update
            // the position and delta but reach no object.
            if (s->suspended) return;
            d.pointerCurrentRaycast = hitAt(e.position);
            updateHover(d, d.pointerCurrentRaycast.gameObject.get());
            if (d.pressed) dragMove(d);
            return;
        }
        case PointerEventKind::Up:
        case PointerEventKind::Cancel: {
            if (!s) return;
            PointerEventData& d = s->data;
            d.used = false;
            d.position = e.position;
            const bool wasSuspended = s->suspended;
            s->suspended = false;
            if (d.pressed && !wasSuspended) {
                d.pointerCurrentRaycast = hitAt(e.position);
                release(d, e.kind == PointerEventKind::Cancel);
            }
            // A lifted finger hovers over nothing, so it leaves its objects and gives its record
            // back. The mouse keeps its record and goes on hovering.
            if (isTouch(e.pointerId)) {
                updateHover(d, nullptr);
                releasePointerRecord(e.pointerId);
            } else if (!wasSuspended) {
                updateHover(d, d.pointerCurrentRaycast.gameObject.get());
            }
            return;
        }
    }
}

// Ends presses and hovers without clicks. A second call in a row changes nothing, since release()
// has cleared pressed and the hover list is empty; this matters because both the focus listener
// and onInput() may call it.
void UiSystem::cancelPointers() {
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& s = *pointers_[i];
        if (s.data.pressed && !s.suspended) {
            release(s.data, true);
            s.suspended = true;
        }
        updateHover(s.data, nullptr);
    }
}

// ---- frame

void UiSystem::onInput(Engine& engine) {
    attach(engine);
    const Input& input = engine.input();
    const std::vector<PointerEvent>& events = input.pointerEventsThisFrame();
    // Done before dispatching, so that events are tested against rectangles that fit the current
    // screen size.
    layoutIfStale();
    if (!events.empty()) {
        // Marked once per frame with events; the first hit test rebuilds the list and later ones
        // share it unless a canvas is added or removed.
        drawListDirty_ = true;
        // By index: a handler may script more input, which only lands next frame.
        for (std::size_t i = 0; i < events.size(); ++i) dispatch(events[i]);
    }
    if (input.focusChangedThisFrame() && !input.hasFocus()) cancelPointers();
}

void UiSystem::onRender(Engine& engine) {
    attach(engine);
    // Runs whether or not the dirty flag is set, so changes made since the input step are laid out
    // before drawing.
    applyLayout();
    devGui_.beginPass();
}

// Closes the pass that onRender() began.
void UiSystem::onEndOfFrame(Engine&) { devGui_.endPass(); }

}  // namespace engine
