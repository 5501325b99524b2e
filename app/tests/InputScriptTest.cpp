/*
 * Checks the parser that turns script text into a scene name, an optional end time and a list of
 * events sorted by time. Parsing needs no engine or scene, so names are accepted here without any
 * object behind them. A refused text gives an empty result and fills a fault with the line, the
 * path of the member and the problem, which the table below checks for one malformed script after
 * another.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.hpp"

using app::InputScript;
using app::InputScriptEvent;
using app::InputScriptFault;
using app::parseInputScript;

TEST(InputScript, AScriptReadsEveryKindOfEventInTimeOrder) {
    const char* text = R"({
  "scene": "Game",
  "end": 12.5,
  "events": [
    { "at": 3, "button": "Jump", "hold": 0.25 },
    { "at": 1.0, "touch": "UI/Controls/MoveStick", "drag": [0, 80], "hold": 2 },
    { "at": 1.0, "axis": "Horizontal_R", "value": -0.5 },
    { "at": 0, "touch": "FireButton" }
  ]
})";
    InputScriptFault fault;
    const std::optional<InputScript> script = parseInputScript(text, fault);
    ASSERT_TRUE(script) << fault.text();
    EXPECT_EQ(script->scene, "Game");
    ASSERT_TRUE(script->end);
    EXPECT_FLOAT_EQ(*script->end, 12.5f);
    // Ends the test on a wrong count, which keeps the indexing below in range.
    ASSERT_EQ(script->events.size(), 4u);

    const InputScriptEvent& tap = script->events[0];
    EXPECT_EQ(tap.kind, InputScriptEvent::Kind::Touch);
    EXPECT_EQ(tap.name, "FireButton");
    // A hold that is not given stays empty and is not turned into 0.
    EXPECT_FALSE(tap.hold);
    EXPECT_EQ(tap.line, 8);
    EXPECT_EQ(tap.member, "events[3].touch");

    const InputScriptEvent& drag = script->events[1];  // equal times keep the script's order
    EXPECT_EQ(drag.name, "UI/Controls/MoveStick");
    ASSERT_TRUE(drag.drag);
    EXPECT_FLOAT_EQ(drag.drag->y, 80.0f);
    EXPECT_FLOAT_EQ(*drag.hold, 2.0f);
    EXPECT_EQ(drag.line, 6);

    const InputScriptEvent& axis = script->events[2];
    EXPECT_EQ(axis.kind, InputScriptEvent::Kind::Axis);
    EXPECT_FLOAT_EQ(axis.value, -0.5f);
    EXPECT_FALSE(axis.hold) << "an axis keeps its value";

    const InputScriptEvent& button = script->events[3];
    EXPECT_EQ(button.kind, InputScriptEvent::Kind::Button);
    EXPECT_FLOAT_EQ(button.at, 3.0f);
    EXPECT_EQ(button.line, 5);
}

TEST(InputScript, TheSceneDefaultsToTheGameAndABomIsSkipped) {
    InputScriptFault fault;
    // The three leading bytes are the UTF-8 byte order mark. The empty list is valid, whereas
    // leaving `events` out is a fault.
    const auto script = parseInputScript("\xEF\xBB\xBF{\"events\": []}", fault);
    ASSERT_TRUE(script) << fault.text();
    EXPECT_EQ(script->scene, "Game");
    EXPECT_FALSE(script->end);
    EXPECT_TRUE(script->events.empty());
}

// Each kind of fault names the line and the member at fault.
struct Fault {
    // Becomes the test's name suffix, which must be unique and hold only letters, digits or
    // underscores.
    const char* what;
    const char* text;
    // Counted from 1.
    int line;
    // Path of the member, empty when the text is not JSON or its top level is not an object.
    const char* member;
    const char* problem;  // a part of the message
};

class InputScriptFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(InputScriptFaults, AreRefusedWithTheLineAndMember) {
    const Fault& f = GetParam();
    InputScriptFault fault;
    EXPECT_FALSE(parseInputScript(f.text, fault));
    EXPECT_EQ(fault.line, f.line) << fault.text();
    EXPECT_EQ(fault.member, f.member) << fault.text();
    // Line and member must match exactly, but only a part of the message is compared, so its
    // wording can grow without breaking the table.
    EXPECT_NE(fault.problem.find(f.problem), std::string::npos) << fault.text();
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptFaults,
    ::testing::Values(
        Fault{"NotJson", "{\n  \"events\": [\n    { \"at\": 1, }\n  ]\n}", 3, "", "not valid JSON"},
        Fault{"Empty", "", 1, "", "not valid JSON"}, Fault{"CutShort", "{\n  \"events\": [\n", 3, "", "not valid JSON"},
        Fault{"NotAnObject", "\n[1, 2]", 2, "", "must be an object"},
        Fault{"NoEvents", "{\n  \"scene\": \"Game\"\n}", 1, "events", "is missing"},
        Fault{"EventsNotAList", "{\n  \"events\": {}\n}", 2, "events", "must be a list"},
        Fault{"UnknownTopMember", "{\n  \"events\": [],\n  \"speed\": 2\n}", 3, "speed",
              "is not a member of the script"},
        Fault{"SceneNotAName", "{\n  \"scene\": 3,\n  \"events\": []\n}", 2, "scene", "must be a name"},
        Fault{"NegativeEnd", "{\n  \"end\": -1,\n  \"events\": []\n}", 2, "end", "from 0 to 1000000"},
        Fault{"EventNotAnObject", "{\n  \"events\": [\n    {\"at\": 0, \"button\": \"Jump\"},\n    7\n  ]\n}", 4,
              "events[1]", "must be an object"},
        Fault{"MissingAt", "{\n  \"events\": [\n    { \"button\": \"Jump\" }\n  ]\n}", 3, "events[0].at", "is missing"},
        Fault{"AtNotANumber",
              "{\n  \"events\": [\n    {\n      \"at\": \"soon\",\n      \"button\": \"Jump\"\n    }\n  ]\n}", 4,
              "events[0].at", "must be a number of seconds"},
        Fault{"AtNegative", "{\"events\": [\n{\"at\": -0.5, \"button\": \"Jump\"}]}", 2, "events[0].at", "from 0 to"},
        Fault{"AtHuge", "{\"events\": [\n{\"at\": 1e300, \"button\": \"Jump\"}]}", 2, "events[0].at", "from 0 to"},
        Fault{"NoKind", "{\"events\": [\n  {\"at\": 1}\n]}", 2, "events[0]", "needs one of"},
        Fault{"TwoKinds", "{\"events\": [\n  {\"at\": 1, \"touch\": \"A\",\n   \"button\": \"Jump\"}\n]}", 3,
              "events[0].button", "cannot be given together"},
        Fault{"EmptyName", "{\"events\": [\n  {\"at\": 1, \"button\": \"\"}\n]}", 2, "events[0].button",
              "must not be empty"},
        Fault{"NameNotText", "{\"events\": [\n  {\"at\": 1, \"axis\": 4, \"value\": 1}\n]}", 2, "events[0].axis",
              "must be a name"},
        Fault{"UnknownEventMember", "{\"events\": [\n  {\"at\": 1,\n   \"button\": \"Jump\",\n   \"duration\": 2}\n]}",
              4, "events[0].duration", "is not a member of an event"},
        Fault{"NegativeHold", "{\"events\": [\n  {\"at\": 1, \"button\": \"Jump\", \"hold\": -1}\n]}", 2,
              "events[0].hold", "from 0 to"},
        Fault{"DragOnAButton", "{\"events\": [\n  {\"at\": 1, \"button\": \"Jump\", \"drag\": [1, 2]}\n]}", 2,
              "events[0].drag", "touches only"},
        Fault{"DragNotAPair", "{\"events\": [\n  {\"at\": 1, \"touch\": \"Stick\", \"drag\": [1]}\n]}", 2,
              "events[0].drag", "two numbers"},
        Fault{"AxisWithoutValue", "{\"events\": [\n  {\"at\": 1,\n   \"axis\": \"Vertical\"}\n]}", 2, "events[0].value",
              "is missing"},
        Fault{"AxisValueOutOfRange", "{\"events\": [\n  {\"at\": 1, \"axis\": \"Vertical\",\n   \"value\": 1.5}\n]}", 3,
              "events[0].value", "from -1 to 1"},
        Fault{"ValueOnATouch", "{\"events\": [\n  {\"at\": 1, \"touch\": \"Stick\", \"value\": 1}\n]}", 2,
              "events[0].value", "axis events only"},
        Fault{"MemberGivenTwice", "{\"events\": [\n  {\"at\": 1, \"button\": \"Jump\",\n   \"at\": 2}\n]}", 3,
              "events[0].at", "given twice"},
        Fault{"TooDeep", "{\"events\": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]}", 1, "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

TEST(InputScript, AFaultReadsAsLineMemberAndProblem) {
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments. An empty member drops its whole part of the sentence, as the second case
    // shows.
    EXPECT_EQ((InputScriptFault{7, "events[2].at", "is missing"}.text()), "line 7, member 'events[2].at': is missing");
    EXPECT_EQ((InputScriptFault{3, "", "not valid JSON: x"}.text()), "line 3: not valid JSON: x");
}

// Lines of a text count from 1, so 0 cannot be mistaken for a place in the script.
TEST(InputScript, AFileThatCannotBeReadIsAFaultOfLineZero) {
    InputScriptFault fault;
    EXPECT_FALSE(app::loadInputScript("/nonexistent/script.json", fault));
    EXPECT_EQ(fault.line, 0);
    EXPECT_EQ(fault.problem, "there is no such file");
}
