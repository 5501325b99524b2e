/*
 * Scripts keys, a mouse, touches and focus on a device and checks what `Input` reports in each
 * frame. Scripted events wait in the device until a frame begins, so tests follow one pattern:
 * script, `nextFrame`, read. Edges, deltas and the list of pointer events describe a single frame,
 * whereas held keys and positions carry over. Faulty scripts must be logged and leave the state
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

using namespace engine;

namespace {

// A fresh input driven frame by frame as the engine host drives it.
class InputDevice : public ::testing::Test {
protected:
    // Ends the old frame before beginning the new one, so per-frame state is closed before new
    // events are taken in. The number is raised first, which makes the first frame 1 and keeps the
    // numbers growing as `beginFrame` expects.
    void nextFrame() {
        input.endFrame();
        input.beginFrame(++frame);
    }
    // Returns the device owned by `input` by reference, so scripted events reach the object under
    // test.
    ScriptedInput& device() { return input.device(); }

    Input input;
    std::uint64_t frame = 0;
};

// `Tap` is a press whose release the device supplies by itself in the following frame.
enum class KeyAction { Down, Up, Tap };

struct KeyFrame {
    std::vector<KeyAction> actions;  // scripted before the frame begins
    // The three are independent: a key pressed and released between two frames reads as not held,
    // yet has both edges.
    bool held, down, up;             // what every reader sees during that frame
};

}  // namespace

TEST_F(InputDevice, KeyHeldDownAndUpFollowTheFramesTheDeviceReportsThemIn) {
    // The rows build on each other, since the key's state carries from one to the next. Inserting
    // or moving a row changes what the later ones should expect.
    const std::vector<KeyFrame> frames = {
        {{KeyAction::Down}, true, true, false},
        {{}, true, false, false},
        {{KeyAction::Down}, true, false, false},  // a repeat while held is no second edge
        {{KeyAction::Up}, false, false, true},
        {{}, false, false, false},
        {{KeyAction::Up}, false, false, false},                 // up of a key that is not down: nothing
        {{KeyAction::Down, KeyAction::Up}, false, true, true},  // both in one frame
        {{}, false, false, false},
        {{KeyAction::Tap}, true, true, false},
        {{}, false, false, true},  // the tap's release comes by itself
        {{}, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (KeyAction a : frames[i].actions) {
            if (a == KeyAction::Down) device().keyDown(KeyCode::L);
            if (a == KeyAction::Up) device().keyUp(KeyCode::L);
            if (a == KeyAction::Tap) device().tapKey(KeyCode::L);
        }
        nextFrame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Read twice, as the frame's physics steps and its update would.
        for (int reader = 0; reader < 2; ++reader) {
            // Reading an edge must not use it up: the second reader has to get the same three
            // answers as the first.
            EXPECT_EQ(input.getKey(KeyCode::L), frames[i].held);
            EXPECT_EQ(input.getKeyDown(KeyCode::L), frames[i].down);
            EXPECT_EQ(input.getKeyUp(KeyCode::L), frames[i].up);
        }
        EXPECT_FALSE(input.getKey(KeyCode::O));
        EXPECT_FALSE(input.getKeyDown(KeyCode::O));
    }
}

TEST_F(InputDevice, KeyEventsWaitForTheNextFrame) {
    nextFrame();
    device().keyDown(KeyCode::Escape);
    // The event is queued but the current frame is already fixed, so readers within one frame
    // cannot disagree.
    EXPECT_FALSE(input.getKey(KeyCode::Escape));
    EXPECT_FALSE(input.getKeyDown(kBackKey));
    nextFrame();
    // `kBackKey` is the Escape key under another name, so the press scripted above shows up here.
    EXPECT_TRUE(input.getKeyDown(kBackKey));
}

TEST_F(InputDevice, KillKeyIsNoneUntilSetAndNoneNeverReadsPressed) {
    LogCapture log;
    EXPECT_EQ(input.killKey(), KeyCode::None);
    device().keyDown(KeyCode::None);  // refused: not a key
    // The refusal happens at the call, not at the next frame: nothing is queued and the warning is
    // already logged.
    EXPECT_EQ(device().pendingCount(), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    nextFrame();
    EXPECT_FALSE(input.getKeyDown(input.killKey()));
    // A value cast from outside the enumeration must read as not pressed, whatever number it
    // holds.
    EXPECT_FALSE(input.getKey(static_cast<KeyCode>(250)));  // outside the enumeration

    input.setKillKey(KeyCode::KeypadMinus);
    device().tapKey(KeyCode::KeypadMinus);
    nextFrame();
    EXPECT_TRUE(input.getKeyDown(input.killKey()));
}

TEST(InputKeyCode, EveryKeyRoundTripsThroughItsName) {
    // Walks the numeric values from zero, so a newly added key without a name, or with a name
    // already taken, fails here.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const auto k = static_cast<KeyCode>(i);
        ASSERT_FALSE(keyName(k).empty()) << i;
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyName(KeyCode::KeypadPeriod), "KeypadPeriod");
    EXPECT_EQ(keyName(KeyCode::F12), "F12");
    // Names are matched by case: the lower-case spelling finds nothing and does not fall back to a
    // default key.
    EXPECT_EQ(keyFromName("keypadminus"), std::nullopt);
    EXPECT_EQ(keyName(KeyCode::Count), "");
}

TEST_F(InputDevice, MouseHeldPositionAndDeltaFollowThePointer) {
    device().pointerDown({100.0f, 200.0f});
    nextFrame();
    EXPECT_TRUE(input.pointerHeld());
    // The mouse sets both flags. A finger sets only `pointerHeld`, as the touch test below shows.
    EXPECT_TRUE(input.mouseButtonHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(100.0f, 200.0f));

    device().pointerMove({110.0f, 190.0f});
    device().pointerMove({130.0f, 180.0f});
    nextFrame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(130.0f, 180.0f));
    // Measured from where the last frame ended, over both moves: (130, 180) minus (100, 200) is
    // (30, -20).
    EXPECT_EQ(input.mouseDelta(), Vec2(30.0f, -20.0f));

    device().pointerUp();
    nextFrame();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(input.pointerPosition(), Vec2(130.0f, 180.0f));  // the mouse stays where it was
}

TEST_F(InputDevice, PrimaryPointerIsTheOldestFingerStillDown) {
    // Parks the mouse at a spot of its own, so the last check can tell a return to the mouse from
    // a leftover finger position.
    device().pointerMove({5.0f, 5.0f});
    device().touchBegin(1, {10.0f, 10.0f});
    device().touchBegin(2, {50.0f, 60.0f});
    nextFrame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.mouseButtonHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(10.0f, 10.0f));

    device().touchEnd(1);
    // When the oldest finger lifts, the role passes to the next one at once, so the position jumps
    // from (10, 10) to (50, 60) without any movement.
    nextFrame();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(50.0f, 60.0f));

    device().touchEnd(2);
    nextFrame();
    EXPECT_FALSE(input.pointerHeld());
    // The position stays with the lifted finger for the frame of its release, so code reacting to
    // the release still reads the right place.
    EXPECT_EQ(input.pointerPosition(), Vec2(50.0f, 60.0f));  // where the last finger lifted
    nextFrame();
    EXPECT_EQ(input.pointerPosition(), Vec2(5.0f, 5.0f));  // back to the mouse
}

namespace {
struct TouchFrame {
    const char* label;
    std::function<void(ScriptedInput&)> script;  // what the finger does before the frame
    // A count of zero ends the checks for that row, so its remaining fields are placeholders.
    int count;
    TouchPhase phase;
    Vec2 position, delta;
};
}  // namespace

TEST_F(InputDevice, TouchGoesThroughItsPhasesWithPerFrameDeltas) {
    auto nothing = [](ScriptedInput&) {};
    const std::vector<TouchFrame> frames = {
        {"begin",
         [](ScriptedInput& d) {
             d.touchBegin(7, {10, 10});
         },
         1,
         TouchPhase::Began,
         {10, 10},
         {0, 0}},
        {"rest", nothing, 1, TouchPhase::Stationary, {10, 10}, {0, 0}},
        {"move twice",
         [](ScriptedInput& d) {
             // Two moves in one frame become one: from (10, 10) by way of (15, 12) to (20, 20)
             // gives a delta of (10, 10).
             d.touchMove(7, {15, 12});
             d.touchMove(7, {20, 20});
         },
         1,
         TouchPhase::Moved,
         {20, 20},
         {10, 10}},
        {"rest", nothing, 1, TouchPhase::Stationary, {20, 20}, {0, 0}},
        {"move there and back",
         [](ScriptedInput& d) {
             // The phase follows the net movement. The finger goes to (40, 40) and returns to its
             // start, so the delta is zero and it counts as stationary.
             d.touchMove(7, {40, 40});
             d.touchMove(7, {20, 20});
         },
         1,
         TouchPhase::Stationary,
         {20, 20},
         {0, 0}},
        {"end", [](ScriptedInput& d) { d.touchEnd(7); }, 1, TouchPhase::Ended, {20, 20}, {0, 0}},
        {"gone", nothing, 0, TouchPhase::Began, {}, {}},
    };
    for (const TouchFrame& row : frames) {
        row.script(device());
        nextFrame();
        SCOPED_TRACE(std::string("frame ") + std::to_string(frame) + ": " + row.label);
        ASSERT_EQ(input.touchCount(), row.count);
        // Reading touch 0 while none is listed would be an out-of-range access, which logs an
        // error.
        if (row.count == 0) continue;
        const Touch t = input.touch(0);
        EXPECT_EQ(t.id, 7);
        EXPECT_EQ(t.phase, row.phase);
        EXPECT_EQ(t.position, row.position);
        EXPECT_EQ(t.delta, row.delta);
    }
}

TEST_F(InputDevice, TwoTouchesKeepTheirOrderAndMoveApart) {
    device().touchBegin(3, {100, 100});
    device().touchBegin(8, {200, 100});
    nextFrame();
    device().touchMove(8, {230, 100});
    nextFrame();
    ASSERT_EQ(input.touchCount(), 2);
    const auto touches = input.touches();
    EXPECT_EQ(touches[0].id, 3);
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(touches[1].id, 8);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    // Where the finger stood when the frame began, as a pinch reads it.
    EXPECT_EQ(touches[1].position - touches[1].delta, Vec2(200, 100));

    // A cancelled touch stays listed for one frame with its final phase and is then removed.
    // Finger 8 moves up to index 0, so a finger must be followed by its id and not by its index.
    device().touchCancel(3);
    nextFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    nextFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).id, 8);
}

TEST_F(InputDevice, ATouchThatBeginsAndEndsInOneFrameIsListedOnceAsEnded) {
    device().touchBegin(0, {1, 2});
    device().touchEnd(0);
    nextFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // `Began` is not reported for such a short touch, so code that waits for that phase will miss
    // it.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.pointerHeld());
    nextFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputDevice, InconsistentTouchScriptsAreLoggedAndChangeNothing) {
    LogCapture log;
    device().touchBegin(1, {10, 10});
    device().touchBegin(1, {99, 99});  // already down
    device().touchMove(4, {5, 5});     // never down
    device().touchEnd(5);              // never down
    // This one is refused at the call, while the three faulty events before it are found when the
    // frame begins. Together they make the four warnings.
    device().touchBegin(-2, {0, 0});   // not a touch id: refused at once
    nextFrame();
    EXPECT_EQ(log.count(LogLevel::Warning), 4u);
    ASSERT_EQ(input.touchCount(), 1);
    // The repeated begin did not move the finger to (99, 99); the first one stands.
    EXPECT_EQ(input.touch(0).position, Vec2(10, 10));

    // An index past the end logs an error and returns a default touch. Its id of 0 is also a valid
    // finger id, so check `touchCount` first.
    const Touch none = input.touch(1);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "touch index 1 is out of range"));
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.position, Vec2(0, 0));
}

TEST_F(InputDevice, PointerEventsOfTheFrameAreListedInOrderForTheInterface) {
    device().pointerDown({10, 10});
    device().touchBegin(2, {300, 40});
    device().pointerMove({14, 13});
    device().touchMove(2, {310, 40});
    device().pointerUp();
    device().touchEnd(2);
    nextFrame();

    struct Expected {
        PointerEventKind kind;
        int id;
        Vec2 position, delta;
    };
    // Six scripted calls make seven events, because pressing at (10, 10) first adds a move from
    // the mouse's starting point. Both pointers share one list in scripted order, and each delta
    // belongs to its own event, not to the whole frame.
    const std::vector<Expected> expected = {
        {PointerEventKind::Move, kMousePointerId, {10, 10}, {10, 10}},  // travel to where it goes down
        {PointerEventKind::Down, kMousePointerId, {10, 10}, {0, 0}},   {PointerEventKind::Down, 2, {300, 40}, {0, 0}},
        {PointerEventKind::Move, kMousePointerId, {14, 13}, {4, 3}},   {PointerEventKind::Move, 2, {310, 40}, {10, 0}},
        {PointerEventKind::Up, kMousePointerId, {14, 13}, {0, 0}},     {PointerEventKind::Up, 2, {310, 40}, {0, 0}},
    };
    const auto& events = input.pointerEventsThisFrame();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].pointerId, expected[i].id);
        EXPECT_EQ(events[i].position, expected[i].position);
        EXPECT_EQ(events[i].delta, expected[i].delta);
    }

    nextFrame();
    EXPECT_TRUE(input.pointerEventsThisFrame().empty());
}

TEST_F(InputDevice, FocusChangesAtTheNextFrameAndIsFlaggedForThatFrameOnly) {
    EXPECT_TRUE(input.hasFocus());
    device().setFocus(false);
    // The old value is still read here: focus, like keys, changes only when the next frame begins.
    EXPECT_TRUE(input.hasFocus());
    nextFrame();
    EXPECT_FALSE(input.hasFocus());
    EXPECT_TRUE(input.focusChangedThisFrame());
    nextFrame();
    EXPECT_FALSE(input.focusChangedThisFrame());

    // Setting the state it already has is no change and must not raise the flag.
    device().setFocus(false);  // no change
    nextFrame();
    EXPECT_FALSE(input.focusChangedThisFrame());

    device().setFocus(true);
    nextFrame();
    EXPECT_TRUE(input.hasFocus());
    EXPECT_TRUE(input.focusChangedThisFrame());
}

TEST_F(InputDevice, MousePresenceComesFromTheDeviceAndCursorLockFromTheGame) {
    EXPECT_FALSE(input.mousePresent());
    device().setMousePresent(true);
    nextFrame();
    EXPECT_TRUE(input.mousePresent());

    EXPECT_FALSE(input.cursorLocked());
    input.setCursorLocked(true);
    // The lock is the game's own setting and reads back at once, with no frame in between.
    EXPECT_TRUE(input.cursorLocked());
}

TEST_F(InputDevice, AFrameNumberThatDoesNotGrowIsLogged) {
    LogCapture log;
    // The first number need not be 1; what counts is that each is greater than the one before.
    input.beginFrame(5);
    input.beginFrame(6);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    // Repeating a number is enough for the warning; it does not have to go backwards.
    input.beginFrame(6);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "frame 6 begins after frame 6"));
}
