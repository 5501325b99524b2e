#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/ListenerId.hpp"
#include "engine/host/EngineModule.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectUtility.hpp"

namespace engine {

class Engine;
class GameObject;
class Graphic;

// The user-interface module: lays out the canvases, hit-tests them and
// dispatches the frame's pointer events to widgets, and runs the developer
// GUI's pass. Add it to the host (Engine::addModule); widgets find it through
// UiSystem::find().
//
// Input phase: each pointer event of the frame (Input::pointerEventsThisFrame)
// is dispatched in order. A press goes to the first object from the hit
// upwards with a down handler (else a click handler); the release goes to that
// same object, followed by a click when the pointer is still over it and no
// drag took over; moving a pressed pointer past the drag threshold begins a
// drag on the first drag handler upwards from the press. Every pointer (the
// mouse, each finger) has its own record, so a second finger on a widget that
// is already held gets its own press with its own id. When the application
// loses focus (the device's focus event or Engine::focus), every pressed
// pointer is released without a click (up, end of drag, exit) and its further
// events are ignored until it lifts.
//
// The events of one frame are hit-tested against the interface as it stood
// when the input phase began: widgets a handler adds, shows or moves take
// part from the next frame on (ones it hides or disables drop out at once).
//
// Hit test: canvases by sorting order (overlay above camera above world,
// higher sorting order first, later-enabled first on ties; a camera-mode
// canvas fills its camera's view, so it is tested in screen pixels like an
// overlay, and a world canvas through its camera's view), inside a canvas
// the graphic drawn last (hierarchy pre-order) first. A graphic counts when
// it is active and enabled, a raycast target, the point lies in its rectangle,
// its own pixels accept the point (an image's alpha threshold), no canvas
// group above it has blocksRaycasts off (up to a group ignoring its parents),
// and every raycast filter above it (masks) lets the point through.
class UiSystem final : public EngineModule {
public:
    // A camera's view for world-space canvases, from the render model.
    using CameraViews = std::function<std::optional<CameraView>(const Object& camera)>;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The module of the current engine, or nullptr.
    static UiSystem* find();
    // The module of the current engine; throws Error when there is none.
    static UiSystem& current();

    // ---- screen and settings ------------------------------------------------

    // The screen canvases are laid out on: the render system's when the
    // engine has one, else the module's own (set it in tests and tools). A
    // change takes effect at the next layout, at the latest the next frame.
    Screen& screen();
    const Screen& screen() const;
    // Pixels a pressed pointer moves before a drag begins (default 10; negative reads 0).
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels > 0.0f ? pixels : 0.0f; }
    // How camera objects become views. By default a render-model Camera gives
    // its own view and anything else none; a canvas whose camera gives no view
    // is not hit-tested in world space.
    void setCameraViews(CameraViews views) { cameraViews_ = std::move(views); }
    std::optional<CameraView> cameraView(const Ref<Object>& camera) const;
    // The view a widget's canvas is seen through: nullopt for screen-space
    // canvases; for world-space ones the canvas's camera, else the event
    // camera, else the main camera.
    std::optional<CameraView> viewFor(const GameObject& widget) const;
    // A screen point in the rectangle's local space, seen through its
    // canvas's view; works without a module too (screen space then).
    static std::optional<Vec2> screenToLocal(const RectTransform& rect, Vec2 screenPoint);
    // The camera of world-space canvases that name none (empty: the main camera).
    Ref<Object> eventCamera;

    // ---- hit test --------------------------------------------------------------

    // The topmost graphic under the point, or nullopt.
    std::optional<RaycastResult> raycast(Vec2 screenPoint);
    // Every graphic under the point, topmost first, into `out` (cleared first);
    // returns how many. With `canvas`, only graphics of that canvas's root.
    int raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out, const Canvas* canvas = nullptr);

    // ---- pointers --------------------------------------------------------------

    // The record of a pointer the module knows (a finger that is down, the
    // mouse once it was seen), or nullptr.
    const PointerEventData* pointer(int pointerId) const;
    // Whether that pointer was over a graphic at its last event.
    bool isPointerOverUi(int pointerId) const;
    int pressedPointerCount() const;
    // Releases every pressed pointer without a click, as a focus loss does.
    void cancelPointers();

    // ---- layout and parts ------------------------------------------------------

    // Sizes the root screen-space canvases from the screen and runs the layout
    // of every canvas now (also done every frame in the render phase).
    void applyLayout();
    DevGui& devGui() { return devGui_; }
    FontRegistry& fonts() { return fonts_; }

    // ---- canvases (called by Canvas on enable and disable) ---------------------

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Registered canvases, nested ones included.
    int canvasCount() const { return static_cast<int>(canvases_.size()); }

    // ---- frame hooks -------------------------------------------------------------

    void onInput(Engine& engine) override;
    void onRender(Engine& engine) override;
    void onEndOfFrame(Engine& engine) override;

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t order = 0;  // registration order: later canvases win ties
    };
    // A canvas sorted on its own, with its graphics in draw order.
    struct SortGroup {
        Ref<Canvas> canvas;
        Canvas* raw = nullptr;
        int modeRank = 0;  // overlay 0, camera 1, world 2
        int sortingOrder = 0;
        std::uint64_t order = 0;
        std::uint32_t begin = 0, end = 0;  // range of drawList_
    };
    // A graphic in draw order, with its rectangle's screen bounds when the
    // canvas is in screen space (a quick first test for each point).
    struct DrawEntry {
        Ref<Graphic> graphic;
        Rect bounds;
        bool hasBounds = false;
    };
    struct PointerState {
        PointerEventData data;
        bool suspended = false;  // cancelled by a focus loss: ignored until it lifts
    };

    void attach(Engine& engine);
    void scanWorld(Engine& engine);
    void collectCanvases(GameObject& object);
    void rebuildDrawList();
    void collectGraphics(GameObject& object, bool groupRoot, bool screenSpace);
    // Calls fn(RaycastResult&) for each hit, topmost first, while it returns true.
    template <class Fn>
    void forEachHit(Vec2 screenPoint, const Canvas* only, Fn&& fn);
    bool ancestorsAllow(const Graphic& graphic, Vec2 screenPoint, const CameraView* camera) const;
    RaycastResult hitAt(Vec2 screenPoint);

    PointerState* findPointer(int id);
    PointerState& acquirePointer(int id);
    void releasePointerRecord(int id);
    void dispatch(const PointerEvent& e);
    void press(PointerEventData& d);
    void dragMove(PointerEventData& d);
    void release(PointerEventData& d, bool cancel);
    void updateHover(PointerEventData& d, GameObject* newEnter);
    float unscaledNow() const;
    void sizeRootCanvas(Canvas& canvas);
    // Lays out when something registered or the screen changed since the last layout.
    void layoutIfStale();
    std::optional<CameraView> worldCanvasView(const Canvas& root) const;

    Engine* engine_ = nullptr;
    ListenerId focusListener_;
    bool scanned_ = false;
    Screen ownScreen_;
    int laidOutWidth_ = -1, laidOutHeight_ = -1;  // the screen the canvases were last laid out on
    bool layoutDirty_ = true;
    bool drawListDirty_ = true;
    float dragThreshold_ = 10.0f;
    CameraViews cameraViews_;

    std::vector<CanvasEntry> canvases_;
    std::uint64_t nextOrder_ = 1;
    std::vector<SortGroup> groups_;
    std::vector<DrawEntry> drawList_;

    std::vector<std::unique_ptr<PointerState>> pointers_;  // live records
    std::vector<std::unique_ptr<PointerState>> freePointers_;

    DevGui devGui_;
    FontRegistry fonts_;
};

}  // namespace engine
