#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/input/InputClock.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/input/Touch.hpp"
#include "engine/input/VirtualAxis.hpp"
#include "engine/input/VirtualButton.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

// Names of the axes the device itself feeds (see Input::getAxis).
inline constexpr std::string_view kHorizontalAxisName = "Horizontal";  // Right/D minus Left/A
inline constexpr std::string_view kVerticalAxisName = "Vertical";      // Up/W minus Down/S
inline constexpr std::string_view kMouseXAxisName = "Mouse X";         // mouse motion this frame
inline constexpr std::string_view kMouseYAxisName = "Mouse Y";

// The engine's input: device state (keys, mouse, touches, focus) sampled once
// per frame, and the virtual input layer of named axes and buttons that the
// on-screen controls write and the game reads.
//
// One instance, owned by the engine host, which calls beginFrame in the input
// phase of every frame (before the physics steps) and endFrame at the end of
// it. Device changes arrive only through beginFrame, so device state and its
// "this frame" edges hold still for the whole frame. Virtual buttons and axes
// change whenever code writes them.
//
// Lookups by name take string_view and allocate nothing; neither does a frame
// once the vectors have grown to the largest event burst seen.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- Frame ----------------------------------------------------------

    // Starts frame `frame` (expected to grow by one per frame): drops touches
    // that ended last frame, applies the device's queued events in order,
    // updates touch phases and deltas, the device axes and the edges of this frame.
    void beginFrame(std::uint64_t frame);
    // Ends the current frame: a virtual button pressed or released from now
    // until the next beginFrame counts as an edge of that next frame.
    void endFrame();
    // Number of the current (or last) frame; 0 before the first.
    std::uint64_t frame() const { return clock_.frame; }

    // The scripted device whose events the next beginFrame applies.
    ScriptedInput& device() { return device_; }

    // ---- Keys -----------------------------------------------------------

    bool getKey(KeyCode key) const;      // held
    bool getKeyDown(KeyCode key) const;  // went down this frame
    bool getKeyUp(KeyCode key) const;    // went up this frame

    // The developer kill key; None (the default) means there is none, and
    // every key query for None reads false.
    KeyCode killKey() const { return killKey_; }
    void setKillKey(KeyCode key) { killKey_ = key; }

    // ---- Pointer and touches --------------------------------------------

    // The primary pointer: the oldest finger still down, else the mouse's left
    // button. Held while either is down.
    bool pointerHeld() const;
    // Pixels, origin bottom-left: the oldest finger still down; in the frame
    // the last finger lifts, where it lifted; else the mouse position (which
    // also moves with no button held).
    Vec2 pointerPosition() const;

    bool mouseButtonHeld() const { return mouseHeld_; }
    Vec2 mousePosition() const { return mousePosition_; }
    // Mouse motion during this frame's input phase, pixels.
    Vec2 mouseDelta() const { return mouseDelta_; }
    // Whether a mouse is attached; false until the device says so (the game
    // runs on touch screens).
    bool mousePresent() const { return mousePresent_; }

    // Set by the game (its cursor-locking helper), read by the camera input.
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    // Touches of this frame, oldest first; ended and canceled ones are listed
    // in the frame they ended and gone the frame after.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    std::span<const Touch> touches() const { return touches_; }
    // Touch i of touches(), i in [0, touchCount()). Out of range: an error log
    // and a default Touch.
    Touch touch(int index) const;

    bool hasFocus() const { return focus_; }
    // Whether focus was lost or gained in this frame's input phase.
    bool focusChangedThisFrame() const { return focusChanged_; }

    // Pointer events applied in this frame's input phase, in order (mouse and
    // touches mixed as they happened), for the UI layer to dispatch.
    const std::vector<PointerEvent>& pointerEventsThisFrame() const { return pointerEvents_; }

    // ---- Virtual axes ---------------------------------------------------

    // Registers an axis starting at 0. A name already registered is refused
    // with an error log; the first axis stays and the call returns an empty
    // handle, so a refused caller can neither write nor remove the holder's axis.
    Ref<VirtualAxis> registerAxis(std::string_view name);
    // Removes the axis; handles to it become empty. False when none had that name.
    bool unregisterAxis(std::string_view name);
    bool axisExists(std::string_view name) const;
    // The registered axis, or an empty handle.
    Ref<VirtualAxis> virtualAxis(std::string_view name) const;
    // Writes a registered axis. An unknown name is logged as a warning and
    // writes nothing; returns whether an axis was written.
    bool setAxis(std::string_view name, float value);

    // The value of the named axis: a registered virtual axis wins; otherwise
    // the device axes "Horizontal", "Vertical" (keys, -1, 0 or 1) and
    // "Mouse X", "Mouse Y" (mouseDelta() x mouseAxisScale()) while device axes
    // are on; otherwise 0, silently.
    float getAxis(std::string_view name) const;

    // Device axes on by default; off, only virtual axes are read.
    bool deviceAxesEnabled() const { return deviceAxesEnabled_; }
    void setDeviceAxesEnabled(bool enabled) { deviceAxesEnabled_ = enabled; }
    // Axis units per pixel of mouse motion; default 0.1.
    float mouseAxisScale() const { return mouseAxisScale_; }
    void setMouseAxisScale(float scale) { mouseAxisScale_ = scale; }

    // ---- Virtual buttons ------------------------------------------------

    // Registers a button, not held. A name already registered is refused with
    // an error log; the first stays and the call returns an empty handle.
    Ref<VirtualButton> registerButton(std::string_view name);
    // Removes the button; handles to it become empty. False when none had that name.
    bool unregisterButton(std::string_view name);
    bool buttonExists(std::string_view name) const;
    // The registered button, or an empty handle.
    Ref<VirtualButton> virtualButton(std::string_view name) const;

    // Press / release a registered button (see VirtualButton). An unknown name
    // is logged as a warning; returns whether a button was found.
    bool pressButton(std::string_view name);
    bool releaseButton(std::string_view name);

    // Held / went down this frame / went up this frame; an unknown name reads
    // false, silently.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, std::unique_ptr<T>, NameHash, std::equal_to<>>;

    struct KeyState {
        bool held = false;
        std::uint64_t downStamp = InputClock::kNeverFrame;
        std::uint64_t upStamp = InputClock::kNeverFrame;
    };

    void apply(const DeviceEvent& e);
    void applyKey(KeyCode key, bool down);
    Touch* activeTouch(int id);
    const Touch* primaryTouch() const;  // first touch still down, or nullptr
    void finishTouchPhases();
    void updateDeviceAxes();
    const KeyState* keyState(KeyCode key) const;
    VirtualAxis* findAxis(std::string_view name) const;
    VirtualButton* findButton(std::string_view name) const;

    InputClock clock_;
    bool started_ = false;
    ScriptedInput device_;
    std::vector<DeviceEvent> applying_;  // this frame's events, storage reused

    std::array<KeyState, kKeyCodeCount> keys_{};
    KeyCode killKey_ = KeyCode::None;

    bool mouseHeld_ = false;
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    bool mousePresent_ = false;
    bool cursorLocked_ = false;
    std::vector<Touch> touches_;
    bool focus_ = true;
    bool focusChanged_ = false;
    std::vector<PointerEvent> pointerEvents_;

    float keyHorizontal_ = 0.0f;
    float keyVertical_ = 0.0f;
    bool deviceAxesEnabled_ = true;
    float mouseAxisScale_ = 0.1f;

    NameMap<VirtualAxis> axes_;
    // Map entries of unregistered axes, kept for the next registrations (room
    // made when the input layer is built).
    std::vector<NameMap<VirtualAxis>::node_type> spareAxisEntries_;
    NameMap<VirtualButton> buttons_;
};

}  // namespace engine
