/*
 * Turns the device's queued events into input state that holds still for a frame, and keeps the
 * named virtual axes and buttons. beginFrame sets the clock, clears last frame's results, applies
 * the events in order and then derives touch phases and key axes from the outcome. Key edges are
 * frame stamps compared with the shared clock, so they need no clearing. Virtual controls are
 * written directly by code at any time; getAxis falls back to device values, while button queries
 * do not. Axis storage is recycled, both the objects and their map entries.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Starting room for a usual frame, not a limit: a larger burst makes the vectors grow.
constexpr std::size_t kTouchReserve = 16;
constexpr std::size_t kEventReserve = 32;

// A gone touch may still be listed in touches_ for the rest of its last frame, so code looking for
// a finger that is down must test this.
bool isGone(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

constexpr Vec2 kZero{0.0f, 0.0f};

// Room of freed axes, kept for the next ones (at most kKeptAxes of them).
constexpr std::size_t kKeptAxes = 32;

// Never freed, so that an axis freed late in the process still finds it.
std::vector<void*>& keptAxisRoom() {
    // Room is reserved up front because operator delete pushes into this vector and is noexcept: a
    // reallocation that threw there would end the process.
    static std::vector<void*>* kept = [] {
        auto* v = new std::vector<void*>;
        v->reserve(kKeptAxes);
        return v;
    }();
    return *kept;
}

}  // namespace

Input::Input() {
    applying_.reserve(kEventReserve);
    touches_.reserve(kTouchReserve);
    pointerEvents_.reserve(kEventReserve);
    // This capacity is also the limit that unregisterAxis checks. Without the reserve it would
    // start at zero and no entry would be kept.
    spareAxisEntries_.reserve(kKeptAxes);
}

Input::~Input() = default;

// ---- Frame ---------------------------------------------------------------

void Input::beginFrame(std::uint64_t frame) {
    // started_ lets the first frame carry number 0, which equals the clock's initial value and
    // would otherwise be reported. A repeated or smaller number is logged, but the frame is still
    // processed.
    if (started_ && frame <= clock_.frame) {
        log::warning("Input: frame " + std::to_string(frame) + " begins after frame " + std::to_string(clock_.frame) +
                     "; frame numbers should grow.");
    }
    started_ = true;
    // Must precede the events, because applyKey stamps key changes with this number.
    clock_.frame = frame;
    clock_.inFrame = true;

    // What code did to virtual buttons between frames belongs to this frame.
    for (auto& [name, button] : buttons_) button->resolvePending(frame);

    pointerEvents_.clear();
    focusChanged_ = false;
    mouseDelta_ = kZero;

    // A touch that ended last frame is gone; the others start this frame unmoved.
    std::erase_if(touches_, isGone);
    // Began and Moved from last frame both become Stationary here. finishTouchPhases relies on
    // that to tell older touches from those that begin in this frame.
    for (Touch& t : touches_) {
        t.delta = kZero;
        t.phase = TouchPhase::Stationary;
    }

    // The events are taken into a member vector, which is cleared after use and keeps its storage
    // for later frames.
    device_.takeEvents(applying_);
    for (const DeviceEvent& e : applying_) apply(e);
    applying_.clear();

    finishTouchPhases();
    // Reads the held state left by the last event. A key tapped within one frame therefore leaves
    // its axis at 0, although both its down and up stamps carry this frame.
    updateDeviceAxes();
}

void Input::endFrame() { clock_.inFrame = false; }

void Input::apply(const DeviceEvent& e) {
    using Kind = DeviceEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown: applyKey(e.key, true); break;
        case Kind::KeyUp: applyKey(e.key, false); break;

        case Kind::PointerDown: {
            // The pointer first travels to where it goes down; a down while
            // held is a repeat and changes nothing but the position.
            const Vec2 delta = e.position - mousePosition_;
            // Motion adds up over the frame while each event keeps its own step. Going from x 10
            // to 14 and then to 12 gives Move events of 4 and -2 and a mouseDelta_ of 2.
            mouseDelta_ = mouseDelta_ + delta;
            mousePosition_ = e.position;
            // A press without travel produces just a Down. A PointerMove event, by contrast, is
            // passed on even when its delta is zero.
            if (!(delta == kZero)) {
                pointerEvents_.push_back({PointerEventKind::Move, kMousePointerId, mousePosition_, delta});
            }
            if (mouseHeld_) break;
            mouseHeld_ = true;
            pointerEvents_.push_back({PointerEventKind::Down, kMousePointerId, mousePosition_, kZero});
            break;
        }
        case Kind::PointerMove: {
            const Vec2 delta = e.position - mousePosition_;
            mouseDelta_ = mouseDelta_ + delta;
            mousePosition_ = e.position;
            pointerEvents_.push_back({PointerEventKind::Move, kMousePointerId, mousePosition_, delta});
            break;
        }
        case Kind::PointerUp:
            if (!mouseHeld_) break;  // nothing to lift
            mouseHeld_ = false;
            pointerEvents_.push_back({PointerEventKind::Up, kMousePointerId, mousePosition_, kZero});
            break;

        case Kind::TouchBegin: {
            // Ended touches do not count as active, so an id may end and begin again in one frame.
            // touches_ then lists it twice, once as Ended and once as Began.
            if (activeTouch(e.touchId)) {
                log::warning("Input: touch " + std::to_string(e.touchId) + " began while it is already down; ignored.");
                break;
            }
            touches_.push_back({e.touchId, e.position, kZero, TouchPhase::Began});
            pointerEvents_.push_back({PointerEventKind::Down, e.touchId, e.position, kZero});
            break;
        }
        case Kind::TouchMove: {
            Touch* t = activeTouch(e.touchId);
            if (!t) {
                log::warning("Input: touch " + std::to_string(e.touchId) + " moved but it is not down; ignored.");
                break;
            }
            const Vec2 delta = e.position - t->position;
            // The phase is not touched here: it depends on the sum of the frame's moves, which
            // finishTouchPhases judges once the events are done.
            t->delta = t->delta + delta;
            t->position = e.position;
            pointerEvents_.push_back({PointerEventKind::Move, t->id, t->position, delta});
            break;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            const bool cancel = e.kind == Kind::TouchCancel;
            Touch* t = activeTouch(e.touchId);
            if (!t) {
                log::warning("Input: touch " + std::to_string(e.touchId) + (cancel ? " was canceled" : " ended") +
                             " but it is not down; ignored.");
                break;
            }
            // The entry stays listed until the next beginFrame erases it. A tap that begins and
            // ends in one frame shows up in touches_ as Ended, never as Began, but its pointer
            // events hold both the Down and the Up.
            t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            pointerEvents_.push_back(
                {cancel ? PointerEventKind::Cancel : PointerEventKind::Up, t->id, t->position, kZero});
            break;
        }

        case Kind::Focus:
            // The flag records that a change happened, not a net difference: focus lost and
            // regained in one frame leaves focus_ true and focusChanged_ true.
            if (focus_ != e.flag) {
                focus_ = e.flag;
                focusChanged_ = true;
            }
            break;
        case Kind::MousePresent: mousePresent_ = e.flag; break;
    }
}

// Stamps a key only when its held state really changes, so key repeat makes no new down edge. Down
// and up have separate stamps, so a quick tap keeps both edges. The isKey test also guards the
// array index.
void Input::applyKey(KeyCode key, bool down) {
    if (!isKey(key)) return;  // the scripted device refuses these already
    KeyState& k = keys_[static_cast<std::size_t>(key)];
    if (k.held == down) return;  // key repeat, or an up for a key that is not down
    k.held = down;
    (down ? k.downStamp : k.upStamp) = clock_.frame;
}

// The result points into touches_, so it is good only until a touch is added or erased.
Touch* Input::activeTouch(int id) {
    for (Touch& t : touches_) {
        if (t.id == id && !isGone(t)) return &t;
    }
    return nullptr;
}

void Input::finishTouchPhases() {
    // A touch that began this frame stays Began even if it also moved, so its delta can be
    // nonzero. One that moved and came back to its starting point has a zero delta and stays
    // Stationary.
    for (Touch& t : touches_) {
        if (t.phase == TouchPhase::Stationary && !(t.delta == kZero)) t.phase = TouchPhase::Moved;
    }
}

void Input::updateDeviceAxes() {
    // Either key of a pair counts once, and opposite directions cancel: RightArrow with D gives 1,
    // RightArrow with A gives 1 - 1 = 0.
    auto held = [this](KeyCode a, KeyCode b) { return getKey(a) || getKey(b); };
    keyHorizontal_ =
        (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) - (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    keyVertical_ =
        (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) - (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
}

// ---- Keys ----------------------------------------------------------------

const Input::KeyState* Input::keyState(KeyCode key) const {
    // The null result for a value that is not a key is what makes the three queries below answer
    // false instead of indexing outside keys_.
    return isKey(key) ? &keys_[static_cast<std::size_t>(key)] : nullptr;
}

bool Input::getKey(KeyCode key) const {
    const KeyState* k = keyState(key);
    return k && k->held;
}

bool Input::getKeyDown(KeyCode key) const {
    const KeyState* k = keyState(key);
    return k && clock_.isThisFrame(k->downStamp);
}

bool Input::getKeyUp(KeyCode key) const {
    const KeyState* k = keyState(key);
    return k && clock_.isThisFrame(k->upStamp);
}

// ---- Pointer -------------------------------------------------------------

const Touch* Input::primaryTouch() const {
    // New touches go to the back and erasing keeps the order, so the first one still down is the
    // oldest.
    for (const Touch& t : touches_) {
        if (!isGone(t)) return &t;
    }
    return nullptr;
}

bool Input::pointerHeld() const { return primaryTouch() != nullptr || mouseHeld_; }

Vec2 Input::pointerPosition() const {
    if (const Touch* t = primaryTouch()) return t->position;
    // In the frame the last finger lifts, the pointer is where it lifted.
    if (!touches_.empty()) return touches_.front().position;
    return mousePosition_;
}

Touch Input::touch(int index) const {
    // Negative values are refused before the cast below, which would turn them into huge indexes.
    if (index < 0 || index >= touchCount()) {
        log::error("Input: touch index " + std::to_string(index) + " is out of range; there are " +
                   std::to_string(touchCount()) + " touches.");
        return {};
    }
    return touches_[static_cast<std::size_t>(index)];
}

// ---- Virtual axes --------------------------------------------------------

VirtualAxis* Input::findAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : it->second.get();
}

void* VirtualAxis::operator new(std::size_t size) {
    std::vector<void*>& kept = keptAxisRoom();
    // Kept blocks fit exactly one VirtualAxis, so a request of another size goes to the global
    // allocator. Blocks come from there in the first place, which is why operator delete may hand
    // them back to it.
    if (size != sizeof(VirtualAxis) || kept.empty()) return ::operator new(size);
    void* room = kept.back();
    kept.pop_back();
    return room;
}

void VirtualAxis::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    std::vector<void*>& kept = keptAxisRoom();
    // Pushing only below capacity means no reallocation, as noexcept requires. Once the store is
    // full, the block is really freed.
    if (size == sizeof(VirtualAxis) && kept.size() < kept.capacity()) kept.push_back(p);
    else ::operator delete(p);
}

Ref<VirtualAxis> Input::registerAxis(std::string_view name) {
    if (findAxis(name)) {
        log::error("There is already a virtual axis named " + std::string(name) + " registered.");
        return {};
    }
    auto axis = std::unique_ptr<VirtualAxis>(new VirtualAxis(std::string(name)));
    // The handle is made before ownership moves into the map. Moving the unique_ptr does not move
    // the axis, so the handle still refers to the same object.
    Ref<VirtualAxis> ref(axis.get());
    // The map entry of an unregistered axis is used again when there is one.
    if (!spareAxisEntries_.empty()) {
        NameMap<VirtualAxis>::node_type entry = std::move(spareAxisEntries_.back());
        spareAxisEntries_.pop_back();
        // A key can be changed because the entry is outside the map. Assigning reuses the string's
        // storage, and inserting the entry needs no new node.
        entry.key().assign(name);
        entry.mapped() = std::move(axis);
        axes_.insert(std::move(entry));
    } else {
        axes_.emplace(std::string(name), std::move(axis));
    }
    return ref;
}

bool Input::unregisterAxis(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) return false;
    NameMap<VirtualAxis>::node_type entry = axes_.extract(it);
    // The axis is destroyed now, which empties its handles; the spare entry keeps just the node
    // and the key's storage. The axis's memory goes back through its operator delete above.
    entry.mapped().reset();
    // When the spares are full, the entry is freed as the function returns.
    if (spareAxisEntries_.size() < spareAxisEntries_.capacity()) spareAxisEntries_.push_back(std::move(entry));
    return true;
}

bool Input::axisExists(std::string_view name) const { return findAxis(name) != nullptr; }

Ref<VirtualAxis> Input::virtualAxis(std::string_view name) const { return Ref<VirtualAxis>(findAxis(name)); }

bool Input::setAxis(std::string_view name, float value) {
    VirtualAxis* axis = findAxis(name);
    if (!axis) {
        log::warning("There is no virtual axis named " + std::string(name) + " registered; nothing written.");
        return false;
    }
    axis->update(value);
    return true;
}

float Input::getAxis(std::string_view name) const {
    // A registered axis wins even while it reads 0, so registering "Horizontal" hides the arrow
    // keys until it is unregistered. It is also read when device axes are off.
    if (const VirtualAxis* axis = findAxis(name)) return axis->value();
    if (!deviceAxesEnabled_) return 0.0f;
    if (name == kHorizontalAxisName) return keyHorizontal_;
    if (name == kVerticalAxisName) return keyVertical_;
    // With the default scale of 0.1, a mouse motion of 30 pixels reads as 3. The value is not
    // clamped to the -1 to 1 range of the key axes.
    if (name == kMouseXAxisName) return mouseDelta_.x * mouseAxisScale_;
    if (name == kMouseYAxisName) return mouseDelta_.y * mouseAxisScale_;
    return 0.0f;
}

// ---- Virtual buttons -----------------------------------------------------

VirtualButton* Input::findButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second.get();
}

Ref<VirtualButton> Input::registerButton(std::string_view name) {
    if (findButton(name)) {
        log::error("There is already a virtual button named " + std::string(name) + " registered.");
        return {};
    }
    std::string key(name);
    // The button receives the input clock, by which its edges are tied to frames. The key is used
    // here first and moved into the map afterwards.
    auto button = std::unique_ptr<VirtualButton>(new VirtualButton(key, clock_));
    Ref<VirtualButton> ref(button.get());
    buttons_.emplace(std::move(key), std::move(button));
    return ref;
}

bool Input::unregisterButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    // Erasing destroys the button together with its map entry; unlike axes, buttons keep no
    // spares.
    buttons_.erase(it);
    return true;
}

bool Input::buttonExists(std::string_view name) const { return findButton(name) != nullptr; }

Ref<VirtualButton> Input::virtualButton(std::string_view name) const { return Ref<VirtualButton>(findButton(name)); }

bool Input::pressButton(std::string_view name) {
    VirtualButton* b = findButton(name);
    if (!b) {
        log::warning("There is no virtual button named " + std::string(name) + " registered; nothing pressed.");
        return false;
    }
    // Takes effect on the button at once, without passing through the device queue. A press made
    // between frames is settled by resolvePending in the next beginFrame.
    b->press();
    return true;
}

bool Input::releaseButton(std::string_view name) {
    VirtualButton* b = findButton(name);
    if (!b) {
        log::warning("There is no virtual button named " + std::string(name) + " registered; nothing released.");
        return false;
    }
    b->release();
    return true;
}

bool Input::getButton(std::string_view name) const {
    // Looks at registered buttons alone; no key or mouse button stands in for a missing name.
    const VirtualButton* b = findButton(name);
    return b && b->held();
}

bool Input::getButtonDown(std::string_view name) const {
    const VirtualButton* b = findButton(name);
    return b && b->down();
}

bool Input::getButtonUp(std::string_view name) const {
    const VirtualButton* b = findButton(name);
    return b && b->up();
}

}  // namespace engine
