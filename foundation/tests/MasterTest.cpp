/*
 * Checks the static helpers of Master: time texts, rich text, event trigger listeners, hierarchy
 * and canvas lookups, alpha and pivot changes, platform questions, and the check for stored
 * callbacks that cannot be called. The text helpers are pure functions and run without an engine.
 * The others use a fixture with a scene, in which objects are built by hand and a frame is run
 * where the engine has to catch up. CheckedWidget is registered by name so that the listener check
 * has public, non-public, member and static methods to look up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.hpp"
#include "engine/math/Quat.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/Master.hpp"

using engine::PointerEventType;
using KX_Library::Common::Master;

namespace {

// A widget whose by-name methods the listener check looks at.
class CheckedWidget : public engine::Behaviour {
    ENGINE_TYPE(CheckedWidget)
    void Open() {}
    void Hide() {}
    static void Count() {}
    static void Reset() {}
};

class MasterHelpers : public engine::testkit::EngineTest {};

}  // namespace

// Lookups go by these registered strings, not by the C++ names, so Hide is known only as "hide".
// The trailing false registers a method as non-public; all four are public in C++, so this flag
// alone makes the difference.
ENGINE_REGISTER_TYPE(CheckedWidget, "Tests.CheckedWidget", engine::Behaviour) {
    t.method("Open", &CheckedWidget::Open);
    t.method("hide", &CheckedWidget::Hide, false);
    t.method("Count", &CheckedWidget::Count);
    t.method("reset", &CheckedWidget::Reset, false);
}

TEST(TimeTexts, SecondsMinutesHoursAndDaysReadAsTheInterfaceShowsThem) {
    struct Case {
        int value;
        const char* second;
        const char* second2;
        const char* withPara;
        const char* minute;
    };
    // 3725 seconds are 1 h 2 min 5 s: ConvertSecond shows "01:02:05", while ConvertSecond2 leaves
    // out the hours and shows "02:05". Minutes skip parts that are zero: 1441 is 1440 + 1, hence
    // "1d 1m" with no hours, and 1505 adds 65 minutes to a day, hence "1d 1h 5m". A negative value
    // reads as zero.
    const Case cases[] = {
        {0, "00", "00:00", "0s", "0m"},
        {7, "07", "00:07", "7s", "7m"},
        {45, "45", "00:45", "45s", "45m"},
        {59, "59", "00:59", "59s", "59m"},
        {60, "01:00", "01:00", "01m 00s", "1h"},
        {120, "02:00", "02:00", "02m 00s", "2h"},
        {125, "02:05", "02:05", "02m 05s", "2h 5m"},
        {1439, "23:59", "23:59", "23m 59s", "23h 59m"},
        {1440, "24:00", "24:00", "24m 00s", "1d"},
        {1441, "24:01", "24:01", "24m 01s", "1d 1m"},
        {1505, "25:05", "25:05", "25m 05s", "1d 1h 5m"},
        {3599, "59:59", "59:59", "59m 59s", "2d 11h 59m"},
        {3600, "01:00:00", "00:00", "01h 00m 00s", "2d 12h"},
        {3725, "01:02:05", "02:05", "01h 02m 05s", "2d 14h 5m"},
        {86399, "23:59:59", "59:59", "23h 59m 59s", "59d 23h 59m"},
        {86400, "1d 00:00:00", "00:00", "> 2 days", "60d"},
        {90061, "1d 01:01:01", "01:01", "> 2 days", "62d 13h 1m"},
        {-5, "00", "00:00", "0s", "0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Master::ConvertSecond(c.value), c.second) << c.value;
        EXPECT_EQ(Master::ConvertSecond2(c.value), c.second2) << c.value;
        EXPECT_EQ(Master::ConvertSecondWithPara(c.value), c.withPara) << c.value;
        EXPECT_EQ(Master::ConvertMinute(c.value), c.minute) << c.value;
    }
}

TEST(RichText, ColouringWrapsTheTextInAColourTag) {
    EXPECT_EQ(Master::ColorRichText("Win", "ff0000"), "<color=#ff0000>Win</color>");
}

TEST_F(MasterHelpers, TriggerListenersShareTheFirstEntryOfTheirKind) {
    engine::EventTrigger& trigger = object("Pad").addComponent<engine::EventTrigger>();
    int downs = 0;
    engine::ListenerId a = Master::AddEventTriggerListener(trigger, PointerEventType::Down, [&](auto&) { ++downs; });
    Master::AddEventTriggerListener(trigger, PointerEventType::Down, [&](auto&) { downs += 10; });
    Master::AddEventTriggerListener(trigger, PointerEventType::Drag, [](auto&) {});
    // Three listeners but two entries: both Down listeners share one and Drag has its own.
    ASSERT_EQ(trigger.triggers.size(), 2u);
    EXPECT_EQ(trigger.triggers[0]->callback.runtimeCount(), 2u);
    engine::PointerEventData data;
    trigger.onPointerDown(data);
    // The listeners add 1 and 10, so the sum tells which of them ran: 11 means both. After the
    // first is removed, the next event adds only 10 and gives 21.
    EXPECT_EQ(downs, 11);

    EXPECT_TRUE(Master::RemoveEventTriggerListener(trigger, PointerEventType::Down, a));
    EXPECT_FALSE(Master::RemoveEventTriggerListener(trigger, PointerEventType::Click, a)) << "no entry: no effect";
    trigger.onPointerDown(data);
    EXPECT_EQ(downs, 21);
}

TEST_F(MasterHelpers, RemovingAllOfAKindTakesEveryEntryOfItAlsoWiredOnes) {
    engine::EventTrigger& trigger = object("Pad").addComponent<engine::EventTrigger>();
    // The entries are put into the list directly rather than through Master, with the two Click
    // entries apart, so a removal that stops at the first match or skips an element while erasing
    // would fail.
    for (PointerEventType kind : {PointerEventType::Click, PointerEventType::Down, PointerEventType::Click}) {
        auto entry = std::make_shared<engine::EventTrigger::Entry>();
        entry->eventId = kind;  // as scene data may lay them out, duplicates included
        trigger.triggers.push_back(entry);
    }
    Master::RemoveAllEventTriggerListener(trigger, PointerEventType::Click);
    ASSERT_EQ(trigger.triggers.size(), 1u);
    EXPECT_EQ(trigger.triggers[0]->eventId, PointerEventType::Down);
}

TEST_F(MasterHelpers, ChildrenAreFoundByExactNameDepthFirstInactiveOnesIncluded) {
    engine::GameObject& root = object("Root");
    engine::GameObject& a = root.createChild("A");
    // This one lies a level deeper than the other "Target" but in an earlier branch, so
    // depth-first order reaches it first; a search level by level would return the other.
    engine::GameObject& deep = a.createChild("Target");
    root.createChild("Target");
    a.setActive(false);
    EXPECT_EQ(Master::GetChildByName(root, "Root"), &root);
    EXPECT_EQ(Master::GetChildByName(root, "Target"), &deep) << "depth first, under the inactive A";
    EXPECT_EQ(Master::GetChildByName(root, "target"), nullptr);
    // The search covers the given object and what lies below it, and never climbs to a parent.
    EXPECT_EQ(Master::GetChildByName(a, "Root"), nullptr);
}

TEST_F(MasterHelpers, AllObjectsOfATypeComeInRootOrderInactiveOnesIncluded) {
    engine::GameObject& first = object("First");
    engine::GameObject& second = object("Second");
    engine::Image& inner = first.createChild("Inner", true).addComponent<engine::Image>();
    engine::Image& top = second.addComponent<engine::Image>();
    engine::Image& own = first.addComponent<engine::Image>();
    first.setActive(false);
    // The images were added in the order inner, top, own. The result follows the hierarchy
    // instead: the first root's own component, then its child's, then the second root's.
    EXPECT_EQ(Master::FindAllObjectsOfType<engine::Image>(), (std::vector<engine::Image*>{&own, &inner, &top}));
}

TEST_F(MasterHelpers, CanvasLookupsFindTheNearestAndTheRootCanvas) {
    engine::GameObject& outer = scene->createObject("Outer", true);
    engine::Canvas& rootCanvas = outer.addComponent<engine::Canvas>();
    engine::GameObject& inner = outer.createChild("Inner", true);
    engine::Canvas& innerCanvas = inner.addComponent<engine::Canvas>();
    engine::Image& deep = inner.createChild("Icon", true).addComponent<engine::Image>();
    // The icon sits below two canvases, so the two lookups must differ here; with a single canvas
    // they agree, and with none both give null.
    EXPECT_EQ(Master::GetNearestCanvas(deep), &innerCanvas);
    EXPECT_EQ(Master::GetTopmostCanvas(deep), &rootCanvas);
    engine::Image& direct = outer.createChild("Direct", true).addComponent<engine::Image>();
    EXPECT_EQ(Master::GetNearestCanvas(direct), &rootCanvas);
    EXPECT_EQ(Master::GetTopmostCanvas(direct), &rootCanvas) << "one canvas: both the same";
    engine::Image& loose = scene->createObject("Loose", true).addComponent<engine::Image>();
    EXPECT_EQ(Master::GetNearestCanvas(loose), nullptr);
    EXPECT_EQ(Master::GetTopmostCanvas(loose), nullptr);
}

TEST_F(MasterHelpers, AlphaChangesKeepTheColour) {
    engine::GameObject& o = scene->createObject("W", true);
    engine::Image& image = o.addComponent<engine::Image>();
    image.setColor({0.1f, 0.2f, 0.3f, 1.0f});
    // Image, Text and SpriteRenderer are each tried, since the first two hold their colour behind
    // a setter and the last in a plain field. Only the fourth component may change.
    Master::ChangeAlpha(image, 0.5f);
    EXPECT_EQ(image.color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    engine::Text& text = o.createChild("T", true).addComponent<engine::Text>();
    text.setColor({1, 0, 0, 1});
    Master::ChangeAlpha(text, 0.0f);
    EXPECT_EQ(text.color(), (engine::Color{1, 0, 0, 0}));
    engine::SpriteRenderer& sprite = object("S").addComponent<engine::SpriteRenderer>();
    sprite.color = {0, 1, 0, 1};
    Master::ChangeAlpha(sprite, 0.25f);
    EXPECT_EQ(sprite.color, (engine::Color{0, 1, 0, 0.25f}));
}

TEST_F(MasterHelpers, ANewPivotLeavesTheRectangleWhereItWas) {
    engine::GameObject& parent = scene->createObject("Panel", true);
    auto& parentRect = static_cast<engine::RectTransform&>(parent.transform());
    parentRect.setSizeDelta({800, 600});
    engine::GameObject& o = parent.createChild("Box", true);
    auto& rect = static_cast<engine::RectTransform&>(o.transform());
    rect.setSizeDelta({200, 100});
    rect.setAnchoredPosition({30, -20});
    // Uneven scale and a rotation make the test strict, because the position has to be corrected
    // in the parent's space. For example, moving the pivot of this 200 by 100 box from its centre
    // to the top left is a step of (-100, 50), which the scale turns into (-200, 25) before the 30
    // degree rotation applies.
    rect.setLocalScale({2, 0.5f, 1});
    rect.setLocalRotation(engine::Quat::fromEuler({0, 0, 30}));
    engine::Vec3 before[4], after[4];
    rect.worldCorners(before);
    Master::SetPivot(rect, {0.0f, 1.0f});
    rect.worldCorners(after);
    EXPECT_EQ(rect.pivot(), (engine::Vec2{0, 1}));
    // The corners are compared one by one, so a box that covers the same area with its corners
    // swapped would fail too. The tolerance allows for float rounding in the rotation.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
    }
}

TEST_F(MasterHelpers, PlatformQuestionsReadTheScreenTheInputAndTheApp) {
    engine.addModule(std::make_unique<engine::RenderSystem>(engine));
    engine::screen().setResolution(1080, 1920, true);
    EXPECT_TRUE(Master::IsPortrait());
    engine::screen().setResolution(1000, 1000, true);
    EXPECT_FALSE(Master::IsPortrait()) << "a square screen is not portrait";
    engine::screen().setResolution(1920, 1080, true);
    EXPECT_FALSE(Master::IsPortrait());

    EXPECT_FALSE(Master::HasTouchScreen());
    engine.device().touchBegin(1, {10, 10});
    // The scripted touch reaches the input state when a frame runs, so a frame is needed after
    // both the begin and the end. The answer follows the touches currently down and turns false
    // again after the release.
    frame();
    EXPECT_TRUE(Master::HasTouchScreen());
    engine.device().touchEnd(1);
    frame();
    EXPECT_FALSE(Master::HasTouchScreen());

    EXPECT_TRUE(Master::IsAndroid()) << "the project targets Android";
}

TEST_F(MasterHelpers, TheListenerCheckFindsBindingsThatCannotBeCalled) {
    EXPECT_TRUE(Master::ClassExist("Tests.CheckedWidget"));
    EXPECT_FALSE(Master::ClassExist("CheckedWidget")) << "the full name only";
    EXPECT_FALSE(Master::ClassExist("Tests.Missing"));

    CheckedWidget& widget = object("Widget").addComponent<CheckedWidget>();
    EXPECT_TRUE(Master::FunctionExistAsPublicInTarget(widget, "Open"));
    EXPECT_FALSE(Master::FunctionExistAsPublicInTarget(widget, "hide"));
    EXPECT_TRUE(Master::FunctionExistAsPrivateInTarget(widget, "hide"));
    EXPECT_FALSE(Master::FunctionExistAsPrivateInTarget(widget, "Open"));
    // Public statics count as public methods; non-public statics count as neither.
    EXPECT_TRUE(Master::FunctionExistAsPublicInTarget(widget, "Count"));
    EXPECT_FALSE(Master::FunctionExistAsPrivateInTarget(widget, "Count"));
    EXPECT_FALSE(Master::FunctionExistAsPublicInTarget(widget, "reset"));
    EXPECT_FALSE(Master::FunctionExistAsPrivateInTarget(widget, "reset"));

    CheckedWidget& doomed = object("Doomed").addComponent<CheckedWidget>();
    engine::CallbackList<> event;
    // The bindings are numbered from 0 in the order added: "Open" can be called, "Close" does not
    // exist, "hide" is a non-public member, the fourth loses its target, "Count" is a public
    // static and "reset" a non-public static.
    event.addStored(engine::Ref<engine::Component>(&widget), "Open");
    event.addStored(engine::Ref<engine::Component>(&widget), "Close");
    event.addStored(engine::Ref<engine::Component>(&widget), "hide");
    event.addStored(engine::Ref<engine::Component>(&doomed), "Open");
    event.addStored(engine::Ref<engine::Component>(&widget), "Count");
    event.addStored(engine::Ref<engine::Component>(&widget), "reset");
    // The frame lets the destruction take effect, so the stored reference is dead by the time the
    // check looks at it.
    world().destroy(doomed.gameObject());
    frame();
    // Index 2 is absent because a non-public member method still counts as callable. Reported are
    // the missing name (1), the destroyed target (3) and the non-public static (5), which neither
    // lookup finds.
    EXPECT_EQ(Master::DetectEventBindingError(event), (std::vector<int>{1, 3, 5}));
}
