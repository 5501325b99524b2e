#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/tests/UiFixture.hpp"
#include "engine/ui/EventDispatch.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/UiTestHelpers.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {

// Takes presses only (no click handler of its own).
class DownOnly : public Behaviour, public IPointerDownHandler {
public:
    explicit DownOnly(std::vector<std::string>* sink) : sink_(sink) {}
    void onPointerDown(PointerEventData&) override { sink_->push_back(std::string(gameObject().name()) + ":down"); }

private:
    std::vector<std::string>* sink_;
};

// Takes clicks only.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    explicit ClickOnly(std::vector<std::string>* sink) : sink_(sink) {}
    void onPointerClick(PointerEventData&) override { sink_->push_back(std::string(gameObject().name()) + ":click"); }

private:
    std::vector<std::string>* sink_;
};

// An aim area that hands each press to a pad: the pad takes the press and,
// from then on, the drag.
class Forwarder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Forwarder(std::vector<std::string>* sink, GameObject* pad) : sink_(sink), pad_(pad) {}
    void onPointerDown(PointerEventData& data) override {
        sink_->push_back("area:down");
        if (GameObject* took = executePointerEventUpwards(*pad_, PointerEventType::Down, data))
            data.pointerDrag = Ref<GameObject>(took);
    }
    void onPointerUp(PointerEventData&) override { sink_->push_back("area:up"); }

private:
    std::vector<std::string>* sink_;
    GameObject* pad_;
};

class Throws : public Behaviour, public IPointerDownHandler {
public:
    void onPointerDown(PointerEventData&) override { throw std::runtime_error("pad broke"); }
};

class UiEvents : public UiTest {
protected:
    std::vector<std::string> events;

    EventLog& logOn(GameObject& o) { return o.addComponent<EventLog>(&events); }
};

}  // namespace

TEST_F(UiEvents, ATapSendsEnterDownUpClickExitWithItsPointer) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& button = makeBox(canvas, "button", 100, 100, 200, 100);
    EventLog& log = logOn(button);

    EXPECT_TRUE(uitest::tap(engine, button, 3));
    EXPECT_EQ(events,
              (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
    for (const PointerEventData& d : log.seen) {
        EXPECT_EQ(d.pointerId, 3);
        EXPECT_EQ(d.pressPosition, (Vec2{200, 150}));
        EXPECT_EQ(d.delta, (Vec2{0, 0}));
    }
    EXPECT_EQ(log.seen[1].pointerPress.get(), nullptr);  // set once the down handler has run
    EXPECT_EQ(log.seen[3].clickCount, 1);
    EXPECT_EQ(ui->pointer(3), nullptr);  // a lifted finger is forgotten
    EXPECT_EQ(ui->pressedPointerCount(), 0);
}

TEST_F(UiEvents, ADragBeginsPastTheThresholdAndReportsEachMove) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& pad = makeBox(canvas, "pad", 100, 100, 200, 100);
    EventLog& log = logOn(pad);

    // Centre (200, 150); five-pixel steps to the right: the drag begins at the
    // second step, 10 pixels from the press.
    EXPECT_TRUE(uitest::drag(engine, pad, {0, 0}, {30, 0}, 6, 0));
    EXPECT_EQ(events,
              (std::vector<std::string>{"pad:enter", "pad:down", "pad:beginDrag", "pad:drag", "pad:drag", "pad:drag",
                                        "pad:drag", "pad:drag", "pad:up", "pad:click", "pad:endDrag", "pad:exit"}));
    ASSERT_EQ(log.seen.size(), events.size());
    EXPECT_EQ(log.seen[2].position, (Vec2{210, 150}));  // begin drag
    EXPECT_EQ(log.seen[3].delta, (Vec2{5, 0}));         // the move that crossed the threshold
    EXPECT_EQ(log.seen[7].position, (Vec2{230, 150}));
    for (const PointerEventData& d : log.seen) EXPECT_EQ(d.pressPosition, (Vec2{200, 150}));
    EXPECT_TRUE(log.seen[7].dragging);
    EXPECT_FALSE(log.seen[11].dragging);
}

TEST_F(UiEvents, EventsBubbleToTheFirstParentWithAHandler) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& panel = makeBox(canvas, "panel", 0, 0, 400, 400);
    EventLog& log = logOn(panel);
    GameObject& icon = makeBox(panel, "icon", 100, 100, 100, 100);  // an image without handlers

    uitest::tap(engine, icon);
    EXPECT_EQ(events, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
    EXPECT_EQ(log.seen[2].rawPointerPress.get(), &icon);  // what was hit
    EXPECT_EQ(log.seen[2].pointerPress.get(), &panel);    // who took it

    // A down handler on the child takes the press; the parent's click then
    // never fires, since the release goes to the child, which does not click.
    events.clear();
    GameObject& inner = makeBox(canvas, "inner", 500, 0, 100, 100);
    GameObject& child = makeBox(inner, "child", 0, 0, 100, 100);
    inner.addComponent<ClickOnly>(&events);
    child.addComponent<DownOnly>(&events);
    uitest::tap(engine, child);
    EXPECT_EQ(events, (std::vector<std::string>{"child:down"}));
}

TEST_F(UiEvents, ADragTakesTheGestureOverFromThePress) {
    // A button inside a scroll area: dragging scrolls, so the button's press
    // ends without a click.
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& area = makeRect(canvas, "area", 0, 0, 600, 400);
    logOn(area);
    GameObject& button = makeBox(area, "button", 100, 100, 200, 100);
    button.addComponent<DownOnly>(&events);
    button.addComponent<ClickOnly>(&events);

    uitest::drag(engine, button, {0, 0}, {0, 40}, 2);  // stays on the button
    EXPECT_EQ(events, (std::vector<std::string>{"area:enter", "button:down", "area:beginDrag", "area:drag", "area:drag",
                                                "area:drop", "area:endDrag", "area:exit"}));
    EXPECT_EQ(ui->pointer(0), nullptr);

    // Without a drag handler, sliding off the button before lifting gives no click either.
    events.clear();
    world().destroyNow(*area.get<EventLog>());
    uitest::dragScreen(engine, {200, 150}, {500, 350}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"button:down"}));
    uitest::tap(engine, button);
    EXPECT_EQ(events, (std::vector<std::string>{"button:down", "button:down", "button:click"}));
}

TEST_F(UiEvents, EachFingerHasItsOwnPressOnAHeldPad) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& pad = makeBox(canvas, "pad", 0, 0, 400, 400);
    EventLog& log = logOn(pad);

    engine.device().touchBegin(0, {100, 100});
    frame();
    engine.device().touchBegin(1, {300, 300});  // a second finger on the pad already held
    frame();
    engine.device().touchEnd(0);
    frame();
    ASSERT_NE(ui->pointer(1), nullptr);
    EXPECT_TRUE(ui->pointer(1)->pressed);
    EXPECT_EQ(ui->pointer(1)->pressPosition, (Vec2{300, 300}));
    engine.device().touchMove(1, {340, 300});
    frame();
    engine.device().touchEnd(1);
    frame();

    std::vector<std::string> withIds;
    for (std::size_t i = 0; i < events.size(); ++i)
        withIds.push_back(events[i] + "#" + std::to_string(log.seen[i].pointerId));
    EXPECT_EQ(withIds, (std::vector<std::string>{"pad:enter#0", "pad:down#0", "pad:enter#1", "pad:down#1", "pad:up#0",
                                                 "pad:click#0", "pad:exit#0", "pad:beginDrag#1", "pad:drag#1",
                                                 "pad:up#1", "pad:click#1", "pad:endDrag#1", "pad:exit#1"}));
}

TEST_F(UiEvents, LosingFocusReleasesHeldPointersWithoutAClick) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& pad = makeBox(canvas, "pad", 0, 0, 400, 400);
    EventLog& log = logOn(pad);

    // The device's focus event, mid-drag.
    engine.device().touchBegin(0, {100, 100});
    frame();
    engine.device().touchMove(0, {150, 100});
    frame();
    engine.device().setFocus(false);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"pad:enter", "pad:down", "pad:beginDrag", "pad:drag", "pad:up",
                                                "pad:endDrag", "pad:exit"}));
    EXPECT_TRUE(log.seen[4].canceled);
    EXPECT_EQ(ui->pressedPointerCount(), 0);

    // The finger's later moves and lift are ignored; a new press works.
    events.clear();
    engine.device().setFocus(true);
    engine.device().touchMove(0, {200, 100});
    frame();
    engine.device().touchEnd(0);
    frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ui->pointer(0), nullptr);

    // The host's simulated focus loss does the same for the mouse.
    uitest::tap(engine, pad);
    events.clear();
    engine.device().pointerDown({100, 100});
    frame();
    engine.focus(false);
    EXPECT_EQ(events, (std::vector<std::string>{"pad:enter", "pad:down", "pad:up", "pad:exit"}));
    engine.device().pointerUp();
    frame();
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(UiEvents, AWidgetCanForwardThePressAndHandTheDragOver) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& padObject = makeBox(canvas, "pad", 600, 0, 100, 100);  // elsewhere on the screen
    EventLog& pad = logOn(padObject);
    GameObject& area = makeBox(canvas, "area", 0, 0, 300, 300);
    area.addComponent<Forwarder>(&events, &padObject);

    uitest::drag(engine, area, {0, 0}, {40, 0}, 2, 7);
    // Like any drag, the handed-over one takes the gesture: the area's press
    // ends (without a click) when it begins.
    EXPECT_EQ(events, (std::vector<std::string>{"area:down", "pad:down", "pad:beginDrag", "area:up", "pad:drag",
                                                "pad:drag", "pad:endDrag"}));
    EXPECT_EQ(pad.seen[0].pointerId, 7);
    EXPECT_EQ(pad.seen[0].pressPosition, (Vec2{150, 150}));
    EXPECT_EQ(pad.seen[3].position, (Vec2{190, 150}));
}

TEST_F(UiEvents, TapsOutsideEveryWidgetAndBrokenHandlersAreHarmless) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& pad = makeBox(canvas, "pad", 0, 0, 100, 100);
    pad.addComponent<Throws>();
    logOn(pad);

    uitest::dragScreen(engine, {900, 400}, {950, 450}, 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ui->isPointerOverUi(0));

    uitest::tap(engine, pad);
    EXPECT_TRUE(log.has(LogLevel::Exception, "pad broke"));
    EXPECT_EQ(events, (std::vector<std::string>{"pad:enter", "pad:down", "pad:up", "pad:click", "pad:exit"}));
}

TEST_F(UiEvents, TheMouseHoversAndCountsQuickClicks) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& a = makeBox(canvas, "a", 0, 0, 100, 100);
    GameObject& inner = makeBox(a, "inner", 0, 0, 50, 50);
    EventLog& log = logOn(a);
    logOn(inner);
    makeBox(canvas, "b", 200, 0, 100, 100).addComponent<EventLog>(&events);

    engine.device().pointerMove({75, 75});
    frame();
    engine.device().pointerMove({25, 25});  // into the child: the parent stays entered
    frame();
    engine.device().pointerMove({250, 50});
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a:enter", "inner:enter", "inner:exit", "a:exit", "b:enter"}));

    events.clear();
    log.seen.clear();
    for (int i = 0; i < 2; ++i) uitest::tap(engine, a, kMousePointerId);  // 0.04 s apart
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(log.seen.back().clickCount, 2);
}

TEST_F(UiEvents, AnEventTriggerTakesOnlyTheKindsItHasEntriesFor) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& area = makeRect(canvas, "area", 0, 0, 600, 400);
    logOn(area);
    GameObject& icon = makeBox(area, "icon", 100, 100, 200, 100);
    EventTrigger& trigger = icon.addComponent<EventTrigger>();
    std::vector<std::string> fired;
    trigger.entry(PointerEventType::Down).add([&](PointerEventData& d) {
        fired.push_back("down#" + std::to_string(d.pointerId));
    });
    trigger.entry(PointerEventType::Down).add([&](PointerEventData&) { fired.push_back("down again"); });
    EXPECT_EQ(trigger.triggers.size(), 1u);  // the second call found the first entry

    uitest::drag(engine, icon, {0, 0}, {0, 60}, 3, 2);
    EXPECT_EQ(fired, (std::vector<std::string>{"down#2", "down again"}));
    // The drag still reaches the area: the trigger has no drag entry.
    EXPECT_NE(std::find(events.begin(), events.end(), "area:beginDrag"), events.end());
    // Its down entry took the press away from the area.
    EXPECT_EQ(std::find(events.begin(), events.end(), "area:down"), events.end());

    EXPECT_EQ(trigger.removeAll(PointerEventType::Down), 1);
    events.clear();
    uitest::tap(engine, icon);
    EXPECT_NE(std::find(events.begin(), events.end(), "area:down"), events.end());
}
