/*
 * Exercises BrelmSerializier by turning values into JSON text with a "$type" tag and reading such
 * text back. The probe enums and structs at the top describe their own names and fields, and the
 * registration macros make some of them buildable from their tag. One group of tests pins the
 * written text character by character, and another sends values through expectRoundTrip. The rest
 * feed in hand-written text, to fix what is an error, what becomes null and what is skipped with a
 * warning. The fixture sets the clock offset before each test body, because local dates depend on
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

using engine::DateKind;
using engine::DateTime;
using Game::OrderedMap;
using Game::GlobalComponent::AnyList;
using Game::GlobalComponent::AnyTable;
using Game::GlobalComponent::AnyValue;
using Game::GlobalComponent::BrelmSerializier;
using Game::GlobalComponent::BrelmTypes;

namespace SerializerProbe {

// The values are neither consecutive nor in ascending order, so a lookup that used the value as an
// index into the name list would fail on Gloomy.
enum class Mood : int { Calm = 0, Angry = 1, Gloomy = -3 };
// The parameter has no name because its type alone selects the description. The 3 is the number of
// name and value pairs listed, and the false marks an enum whose values are not combined, unlike
// Powers below.
constexpr auto DescribeEnum(Mood) {
    return Game::GlobalComponent::EnumDescription<Mood, 3>{
        "Game.Probe.Mood", false, {{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Gloomy", Mood::Gloomy}}}};
}

// Each named power except None is a separate bit, so a combination can be split back into names:
// Fly | Kick is 1 + 4 = 5 and is written as "Fly,Kick". None is written by its name, not as an
// empty list.
enum class Powers : int { None = 0, Fly = 1, Rope = 2, Kick = 4 };
// A scoped enum has no built-in |, so both sides go through int. The result may be a value with no
// enumerator of its own, such as 5.
constexpr Powers operator|(Powers a, Powers b) {
    return static_cast<Powers>(static_cast<int>(a) | static_cast<int>(b));
}
// The true is what sets this apart from the description of Mood: values are written as a
// comma-separated list of names. The "+" in the type name is the .NET spelling for a type nested
// in another.
constexpr auto DescribeEnum(Powers) {
    return Game::GlobalComponent::EnumDescription<Powers, 4>{
        "Game.Probe.Outer+Powers",
        true,
        {{{"None", Powers::None}, {"Fly", Powers::Fly}, {"Rope", Powers::Rope}, {"Kick", Powers::Kick}}}};
}

// Has no registration below, unlike Outer. It is reached as a field of Outer, whose declaration
// already gives the type, so it is written as a plain object without a "$type".
struct Inner {
    int id = 0;
    std::string label;
    static constexpr std::string_view TypeFullName = "Game.Probe.Outer+Inner";
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Inner, id), ENGINE_FIELD(Inner, label)}; }
    bool operator==(const Inner&) const = default;
};

// Gathers one field of each shape the serializer has to handle: numbers, text, a flag, an array, a
// dictionary, a nested record, an enum and an untyped value. Several defaults are deliberately not
// zero or empty, so a test can tell a field that kept its default from one that was reset.
struct Outer {
    int count = 3;
    float speed = 1.5f;
    std::string name = "outer";
    bool on = true;
    std::vector<int> slots{0, 0, 0};
    OrderedMap<std::string, int> weapons;
    Inner inner;
    Mood mood = Mood::Calm;
    // The declared type says nothing about the content, so this field carries its own wrapper
    // inside the record, for example {"$content":2.5,"$type":"System.Single"}. The other fields
    // are written bare.
    AnyValue extra;
    static constexpr std::string_view TypeFullName = "Game.Probe.Outer";
    // The order here is the order of the members in the written text, which the exact comparison
    // in the first test relies on. A new field has to be added here too, or it is neither written
    // nor read.
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Outer, count), ENGINE_FIELD(Outer, speed), ENGINE_FIELD(Outer, name),
                          ENGINE_FIELD(Outer, on),    ENGINE_FIELD(Outer, slots), ENGINE_FIELD(Outer, weapons),
                          ENGINE_FIELD(Outer, inner), ENGINE_FIELD(Outer, mood),  ENGINE_FIELD(Outer, extra)};
    }
    // Compares all fields, including any left out of fields(), so the round trip of a record also
    // reveals a field that was changed but not serialized.
    bool operator==(const Outer&) const = default;
};

}  // namespace SerializerProbe

// The macros stand outside the namespace and take qualified names. Registration is what lets a
// "$type" in the text be turned into a value when the caller names no C++ type, as read() does.
BRELM_REGISTER_TYPE(SerializerProbe::Outer);
BRELM_REGISTER_TYPE(SerializerProbe::Mood);
BRELM_REGISTER_TYPE(SerializerProbe::Powers);
BRELM_REGISTER_TYPE(std::vector<int>);

namespace {

using namespace SerializerProbe;

// The writer must produce the full name with its assembly details, so the exact rows need it
// whole. The reader is more lenient, as the test on generic names shows.
constexpr const char* kIntIntDictionary =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr const char* kTextBoolDictionary =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Dates need the engine's clock for the local offset: UTC+3 here.
class Brelm : public engine::testkit::EngineTest {
protected:
    // Runs before each test body, so the expected "+03:00" and the converted local hours do not
    // depend on the machine's time zone.
    Brelm() { wallClock.setOffsetMinutes(180); }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. A "$type" that is not registered still counts as ok here and yields a null
    // value.
    AnyValue read(const std::string& text) {
        const auto r = BrelmSerializier::TryJSONDeserialize(text);
        EXPECT_TRUE(r.ok) << text << ": " << r.error;
        return r.value;
    }

    // Writes, reads back untyped, checks the value and that writing it again
    // gives the same text.
    template <class T>
    void expectRoundTrip(const T& value, const char* label) {
        const std::string text = BrelmSerializier::JSONSerialize(value);
        const AnyValue back = read(text);
        // As gives a null pointer when the value holds another type, so this also proves that the
        // tag restored the exact type, such as int32 and not int64. The ASSERT that follows leaves
        // just this helper; the calling test goes on with its next value.
        const T* got = back.As<T>();
        ASSERT_NE(got, nullptr) << label << ": " << text;
        if constexpr (std::is_floating_point_v<T>) {
            // NaN is unequal to itself, so the plain comparison in the other branch could never
            // pass for it.
            if (std::isnan(value)) {
                EXPECT_TRUE(std::isnan(*got)) << label;
            } else {
                EXPECT_EQ(*got, value) << label << ": " << text;
                // Needed on top of the equality check, because -0.0 == 0.0 holds. For an input of
                // -0.0f the value read back must be positive zero.
                EXPECT_FALSE(std::signbit(*got) && *got == 0) << label << ": zero is written without its sign";
            }
        } else {
            EXPECT_TRUE(*got == value) << label << ": " << text;
        }
        // Writes the value that was read, not the original, so a difference that equality does not
        // show, as with NaN, would still appear in the text.
        EXPECT_EQ(BrelmSerializier::JSONSerialize(*got), text) << label;
    }
};

TEST_F(Brelm, TheStoredKindsAreWrittenExactly) {
    Outer outer;
    outer.weapons["WeaponSlot0"] = 12;
    outer.inner = {7, "seven"};
    outer.mood = Mood::Gloomy;
    outer.extra = AnyValue::Of(2.5f);
    // Key 3 goes in before key 1 and is expected first in the text, which shows that insertion
    // order is kept and keys are not sorted.
    OrderedMap<int, int> counts{{3, 4}, {1, 2}};
    OrderedMap<std::string, bool> quests{{"First steps", true}, {"Bank job", true}};
    // The last element is an empty value. It is written as a bare null with no wrapper, while its
    // neighbours each carry a type.
    AnyList list{AnyValue::Of(1), AnyValue::Of(std::string("Range")), AnyValue()};

    const std::vector<std::pair<std::string, std::string>> rows = {
        {BrelmSerializier::JSONSerialize(5), R"({"$content":5,"$type":"System.Int32"})"},
        {BrelmSerializier::JSONSerialize(1), R"({"$content":1,"$type":"System.Int32"})"},
        {BrelmSerializier::JSONSerialize(-2147483647 - 1), R"({"$content":-2147483648,"$type":"System.Int32"})"},
        {BrelmSerializier::JSONSerialize(std::int64_t{1} << 40),
         R"({"$content":1099511627776,"$type":"System.Int64"})"},
        {BrelmSerializier::JSONSerialize(0.5f), R"({"$content":0.5,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(1.0f), R"({"$content":1.0,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(0.1f), R"({"$content":0.1,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(1e-7f), R"({"$content":1E-07,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(-123.456f), R"({"$content":-123.456,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(std::numeric_limits<float>::max()),
         R"({"$content":3.40282346638529E+38,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(-std::numeric_limits<float>::infinity()),
         R"({"$content":-Infinity,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(std::numeric_limits<float>::quiet_NaN()),
         R"({"$content":NaN,"$type":"System.Single"})"},
        {BrelmSerializier::JSONSerialize(static_cast<double>(0.8f)),
         R"({"$content":0.800000011920929,"$type":"System.Double"})"},
        {BrelmSerializier::JSONSerialize(2.0), R"({"$content":2.0,"$type":"System.Double"})"},
        {BrelmSerializier::JSONSerialize(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {BrelmSerializier::JSONSerialize(std::string("say \"hi\"")),
         R"({"$content":"say \"hi\"","$type":"System.String"})"},
        {BrelmSerializier::JSONSerialize("Привет"),
         "{\"$content\":\"\\u041f \\u0440 \\u0438 \\u0432 \\u0435 \\u0442 \",\"$type\":\"System.String\"}"},
        {BrelmSerializier::JSONSerialize(DateTime::fromParts(2025, 1, 2, 3, 4, 5, 678, DateKind::Utc)),
         R"({"$content":"2025-01-02T03:04:05.6780000Z","$type":"System.DateTime"})"},
        {BrelmSerializier::JSONSerialize(DateTime::fromParts(2025, 1, 2, 3, 4, 5, 0, DateKind::Local)),
         R"({"$content":"2025-01-02T03:04:05.0000000+03:00","$type":"System.DateTime"})"},
        {BrelmSerializier::JSONSerialize(DateTime::fromParts(2025, 1, 2, 3, 4, 5, 0, DateKind::Unspecified)),
         R"({"$content":"2025-01-02T03:04:05.0000000","$type":"System.DateTime"})"},
        {BrelmSerializier::JSONSerialize(Mood::Angry), R"({"$content":"Angry","$type":"Game.Probe.Mood"})"},
        {BrelmSerializier::JSONSerialize(Powers::Fly | Powers::Kick),
         R"({"$content":"Fly,Kick","$type":"Game.Probe.Outer+Powers"})"},
        {BrelmSerializier::JSONSerialize(Powers::None), R"({"$content":"None","$type":"Game.Probe.Outer+Powers"})"},
        {BrelmSerializier::JSONSerialize(outer),
         R"({"count":3,"speed":1.5,"name":"outer","on":true,"slots":[0,0,0],"weapons":{"WeaponSlot0":12},)"
         R"("inner":{"id":7,"label":"seven"},"mood":"Gloomy","extra":{"$content":2.5,"$type":"System.Single"},)"
         R"("$type":"Game.Probe.Outer"})"},
        {BrelmSerializier::JSONSerialize(counts),
         std::string(R"({"$content":[{"Key":3,"Value":4},{"Key":1,"Value":2}],"$type":")") + kIntIntDictionary + "\"}"},
        {BrelmSerializier::JSONSerialize(quests),
         std::string(R"({"First steps":true,"Bank job":true,"$type":")") + kTextBoolDictionary + "\"}"},
        {BrelmSerializier::JSONSerialize(std::vector<int>{1, 2}), R"({"$content":[1,2],"$type":"System.Int32[]"})"},
        {BrelmSerializier::JSONSerialize(list),
         R"({"$content":[{"$content":1,"$type":"System.Int32"},{"$content":"Range","$type":"System.String"},null],)"
         R"("$type":"System.Collections.Generic.List`1[[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]"})"},
        {BrelmSerializier::JSONSerialize(AnyValue()), "null"},
        {BrelmSerializier::JSONSerialize(std::optional<int>()), "null"},
        {BrelmSerializier::JSONSerialize(std::optional<int>(4)), R"({"$content":4,"$type":"System.Int32"})"},
    };
    // EXPECT lets the loop continue, so one run reports all rows that differ.
    for (const auto& [written, expected] : rows) EXPECT_EQ(written, expected);
}

TEST_F(Brelm, EveryStoredKindRoundTrips) {
    for (std::int32_t v :
         {0, -1, 1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        expectRoundTrip(v, "int32");
    for (std::int64_t v :
         {std::int64_t{0}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
        expectRoundTrip(v, "int64");
    // The largest float needs more than seven digits: 3.402823E+38 would read back as a slightly
    // smaller number. That is why its expected text above is longer than that of other floats.
    const float fmax = std::numeric_limits<float>::max();
    const float finf = std::numeric_limits<float>::infinity();
    // Apart from the special values, these floats survive being cut to seven significant digits;
    // 1234567.0f uses exactly seven. Values that do not survive are in the test on significant
    // digits.
    for (float v : {0.0f, -0.0f, 0.1f, 1.0f, 1e-7f, 0.8f, -123.456f, 3.4028e38f, fmax, -fmax, finf, -finf,
                    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(), 1234567.0f})
        expectRoundTrip(v, "float");
    const double dinf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, 0.1, 1.0, static_cast<double>(0.8f), 1e-300, 1e300, std::numeric_limits<double>::max(),
                     -std::numeric_limits<double>::max(), dinf, -dinf, std::numeric_limits<double>::quiet_NaN()})
        expectRoundTrip(v, "double");
    for (bool v : {true, false}) expectRoundTrip(v, "bool");
    // The explicit length 3 keeps the leading NUL, at which the constructor would otherwise stop.
    // The Cyrillic text ends in a real space, which must not be lost among the spaces that follow
    // the escapes. The last two strings cover characters of four and three UTF-8 bytes, and bytes
    // that are not valid UTF-8 but must still come back unchanged.
    for (const std::string& v :
         {std::string(), std::string("say \"hi\" \\ / \t\n\r\b\f\a"), std::string("\0\x01\x1f", 3),
          std::string("Привет, мир "), std::string("\xf0\x9f\x98\x80\xe2\x82\xac"), std::string("\xff not utf-8 \xc3")})
        expectRoundTrip(v, "text");
    // A tick is 100 nanoseconds, so a second has 10,000,000 of them. Adding 9,999,999 gives the
    // last tick of the year, which uses all seven fraction digits.
    expectRoundTrip(
        DateTime{DateTime::fromParts(2031, 12, 31, 23, 59, 59, 0, DateKind::Utc).ticks + 9'999'999, DateKind::Utc},
        "utc date");
    expectRoundTrip(DateTime::fromParts(1999, 6, 1, 0, 30, 0, 5, DateKind::Local), "local date");
    expectRoundTrip(DateTime::fromParts(1, 1, 1, 0, 0, 0, 0, DateKind::Unspecified), "unspecified date");
    expectRoundTrip(Mood::Gloomy, "enum");
    expectRoundTrip(Powers::Fly | Powers::Rope | Powers::Kick, "flags");
    // 8 matches none of the bits in Powers, so there is no name to write, yet the number must
    // still come back.
    expectRoundTrip(static_cast<Powers>(8), "flags without a name");
    Outer outer;
    outer.weapons["WeaponSlot2"] = 5;
    outer.inner = {9, "nine \"quoted\""};
    outer.extra = AnyValue::Of(std::vector<int>{4, 5});
    expectRoundTrip(outer, "record");
    expectRoundTrip(OrderedMap<int, int>{{5, 1}, {-2, 7}}, "int dictionary");
    expectRoundTrip(OrderedMap<std::string, bool>{{"Bank job", true}, {"Ride", false}}, "text dictionary");
    expectRoundTrip(AnyList{AnyValue::Of(std::string("Range")), AnyValue::Of(60.0f), AnyValue()}, "list");
    // The inner table and its 60.0f are untyped values, so each must bring its own tag through two
    // levels of nesting to return as a table and a float.
    expectRoundTrip(AnyTable{{"Default", AnyValue::Of(AnyTable{{"fov", AnyValue::Of(60.0f)}})}}, "table");
}

TEST_F(Brelm, FloatsKeepSevenSignificantDigitsAsTheFormatDoes) {
    // 1.0000001f lies closer to 1 than a seventh digit can tell.
    EXPECT_EQ(BrelmSerializier::JSONSerialize(1.0000001f), R"({"$content":1.0,"$type":"System.Single"})");
    // The float next above 1 is about 1.00000012, which seven digits round to 1.000000. The value
    // read back is therefore exactly 1, and this input could not pass expectRoundTrip.
    EXPECT_EQ(*read(BrelmSerializier::JSONSerialize(1.0000001f)).As<float>(), 1.0f);
    // The nearest float is 123456792. Seven significant digits make it 1234568, and the remaining
    // places are filled with zeros instead of switching to an exponent.
    EXPECT_EQ(BrelmSerializier::JSONSerialize(123456789.0f), R"({"$content":123456800.0,"$type":"System.Single"})");
}

TEST_F(Brelm, UntaggedTextReadsAsWhatItIs) {
    // Without a tag the spelling decides the type: a whole number becomes int64, and one with a
    // decimal point becomes double, even when its value is whole.
    EXPECT_EQ(*read("5").As<std::int64_t>(), 5);
    EXPECT_EQ(*read("5.0").As<double>(), 5.0);
    EXPECT_EQ(*read("\"x\"").As<std::string>(), "x");
    EXPECT_EQ(*read("false").As<bool>(), false);
    EXPECT_TRUE(read("null").IsNull());
    // Tagged and untagged elements may be mixed. The bare 1 follows the untagged rule and becomes
    // int64, while the wrapped 2 takes the int32 its tag names.
    const AnyValue list = read("[1, \"a\", {\"$content\":2,\"$type\":\"System.Int32\"}]");
    ASSERT_TRUE(list.Is<AnyList>());
    const AnyList& items = *list.As<AnyList>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(*items[0].As<std::int64_t>(), 1);
    EXPECT_EQ(*items[1].As<std::string>(), "a");
    EXPECT_EQ(*items[2].As<std::int32_t>(), 2);
    const AnyValue table = read("{\"Default\":{\"fov\":[\"Range\",60,1,179]},\"Transitions\":{\"Aim\":0.25}}");
    ASSERT_TRUE(table.Is<AnyTable>());
    const AnyTable& t = *table.As<AnyTable>();
    ASSERT_NE(t.Find("Transitions"), nullptr);
    EXPECT_EQ(*t.Find("Transitions")->As<AnyTable>()->Find("Aim")->As<double>(), 0.25);
    EXPECT_TRUE(t.Find("Default")->As<AnyTable>()->Find("fov")->Is<AnyList>());
    // A wrapper with "$content" but no "$type" is opened, and its content follows the untagged
    // rules. It does not become a table with one entry.
    EXPECT_EQ(*read("{\"$content\":7}").As<std::int64_t>(), 7);
}

// An unregistered type is not a failure: ok stays true, the value is null and the name is reported
// in unknownType. A caller who must tell this from a real null has to look at that field.
TEST_F(Brelm, AnUnknownTypeReadsAsNullAndRaisesNothing) {
    const auto r = BrelmSerializier::TryJSONDeserialize(R"({"$content":5,"$type":"Game.NoSuchThing"})");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.value.IsNull());
    EXPECT_EQ(r.unknownType, "Game.NoSuchThing");
    EXPECT_NO_THROW(BrelmSerializier::JSONDeserialize(R"({"a":1,"$type":"Game.NoSuchThing"})"));
    // The unknown element leaves a null in its place, so the elements after it keep their
    // positions.
    const AnyValue list = read(R"([{"$type":"Game.NoSuchThing"},{"$content":1,"$type":"System.Int32"}])");
    EXPECT_TRUE(list.As<AnyList>()->at(0).IsNull());
    EXPECT_EQ(*list.As<AnyList>()->at(1).As<std::int32_t>(), 1);
    // Only registered types are built by name: a short name does not do.
    EXPECT_TRUE(read(R"({"$content":5,"$type":"Int32"})").IsNull());
}

TEST_F(Brelm, ContentThatDoesNotFitItsTypeFails) {
    struct Row {
        const char* text;
        const char* errorPart;
    };
    // Just a part of each message is compared. 2147483648 is one more than an int32 can hold, and
    // February 30 has the right form but is no calendar day. In the last row a wrapper stands
    // inside a wrapper: the inner one is not opened when the outer type is a plain integer.
    const std::vector<Row> rows = {
        {R"({"$content":"abc","$type":"System.Int32"})", "System.Int32 expects"},
        {R"({"$content":2147483648,"$type":"System.Int32"})", "System.Int32 expects"},
        {R"({"$content":1e400,"$type":"System.Double"})", "Bad double format with 1e400"},
        {R"({"$content":99999999999999999999,"$type":"System.Int64"})", "Bad Int64 format with 99999999999999999999"},
        {R"({"$content":1,"$type":"System.Boolean"})", "System.Boolean expects"},
        {R"({"$content":5,"$type":"System.String"})", "System.String expects"},
        {R"({"$content":"yesterday","$type":"System.DateTime"})", "System.DateTime expects"},
        {R"({"$content":"2025-02-30T00:00:00.0000000Z","$type":"System.DateTime"})", "System.DateTime expects"},
        {R"({"$content":"Furious","$type":"Game.Probe.Mood"})", "Game.Probe.Mood has no member"},
        {R"({"$content":5,"$type":"Game.Probe.Outer"})", "Game.Probe.Outer expects an object"},
        {R"({"$content":5,"$type":7})", "\"$type\" holds 7"},
        {R"({"$content":"x","$type":"System.Int32[]"})", "expects an array"},
        {R"({"$content":{"$content":1,"$type":"System.Int32"},"$type":"System.Int32"})", "System.Int32 expects"},
    };
    for (const Row& row : rows) {
        const auto r = BrelmSerializier::TryJSONDeserialize(row.text);
        EXPECT_FALSE(r.ok) << row.text;
        EXPECT_NE(r.error.find(row.errorPart), std::string::npos) << row.text << " -> " << r.error;
        EXPECT_TRUE(r.value.IsNull());
    }
    EXPECT_THROW(BrelmSerializier::JSONDeserialize(""), engine::Error);
    // Repeats the call to check the wording. This block alone would pass if nothing were thrown,
    // so the EXPECT_THROW before it is needed.
    try {
        BrelmSerializier::JSONDeserialize("");
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No input");
    }
}

TEST_F(Brelm, IntegersAcceptIntegralDoublesRoundedHalfToEven) {
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; 3.5 goes to the even 4. A fraction
    // is thus rounded, not refused.
    EXPECT_EQ(*read(R"({"$content":2.5,"$type":"System.Int32"})").As<std::int32_t>(), 2);
    EXPECT_EQ(*read(R"({"$content":3.5,"$type":"System.Int32"})").As<std::int32_t>(), 4);
    EXPECT_EQ(*read(R"({"$content":7,"$type":"System.Single"})").As<float>(), 7.0f);
    // 1e39 is above the float maximum of about 3.4e38 and becomes infinity, whereas 1e400 for a
    // double is an error in the test before this one.
    EXPECT_EQ(*read(R"({"$content":1e39,"$type":"System.Single"})").As<float>(),
              std::numeric_limits<float>::infinity());
}

TEST_F(Brelm, GenericNamesMatchWhateverAssemblyDetailsTheyCarry) {
    // Differs from the name the writer uses in the version of the first argument, and gives no
    // version at all for the second.
    const std::string other =
        "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089],[System.Int32, netstandard]]";
    const AnyValue v = read(R"({"$content":[{"Key":1,"Value":10}],"$type":")" + other + "\"}");
    using Counts = OrderedMap<std::int32_t, std::int32_t>;
    ASSERT_TRUE(v.Is<Counts>());
    EXPECT_EQ(*v.As<Counts>()->Find(1), 10);
    EXPECT_EQ(BrelmTypes::CanonicalName(other),
              "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]]");
    // The ", x" after C and the ", y" after the inner generic are dropped at their own levels,
    // while the closing [] of the array type stays.
    EXPECT_EQ(BrelmTypes::CanonicalName("A`1[[B`1[[C, x]], y]][]"), "A`1[[B`1[[C]]]][]");
    // In order: a missing closing bracket, one bracket too many, an argument in single brackets,
    // and a comma with no argument after it.
    for (const char* bad : {"A`1[[B, x]", "A[[B, x]]]", "A`1[x]", "A`1[[B, x],]"})
        EXPECT_EQ(BrelmTypes::CanonicalName(bad), "") << bad;
    // Opens 5000 nested arguments and closes none. Such a name has to be turned down normally at
    // this depth, and read() then treats it like any other type it does not know.
    std::string deep = "A";
    for (int i = 0; i < 5000; ++i) deep += "`1[[A";
    EXPECT_EQ(BrelmTypes::CanonicalName(deep), "");
    EXPECT_TRUE(read(R"({"$type":")" + deep + "\"}").IsNull());
}

TEST_F(Brelm, RecordsMatchMembersByNameAndKeepWhatDoesNotFit) {
    // "three" does not fit the int field, and "x" does not fit an int element, yet the record as a
    // whole is still read. The array keeps its length, with 0 where the element failed.
    const auto r = BrelmSerializier::TryJSONDeserialize(
        R"({"name":"renamed","unknown":[1,2],"count":"three","slots":[1,"x",3],"inner":{"label":"L"},)"
        R"("mood":"Angry","$type":"Game.Probe.Outer"})");
    ASSERT_TRUE(r.ok) << r.error;
    const Outer* o = r.value.As<Outer>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "renamed");
    EXPECT_EQ(o->count, 3) << "a member of the wrong kind keeps the field's value";
    EXPECT_EQ(o->speed, 1.5f) << "a missing member keeps the default";
    EXPECT_EQ(o->slots, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(o->inner, (Inner{0, "L"}));
    EXPECT_EQ(o->mood, Mood::Angry);
    // One warning is for count and one for the array element. The unknown member and the missing
    // ones, such as speed, raise none.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_NE(r.warnings[0].find("Game.Probe.Outer.count keeps its value"), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[1].find("System.Int32[] element 1"), std::string::npos) << r.warnings[1];
}

TEST_F(Brelm, DictionariesReadEitherFormAndSkipEntriesThatDoNotFit) {
    // Entry 0 sets 1 to 2. Entry 1 has a text key, entry 2 has no key and entry 3 is not an
    // object, so these three are skipped. Entry 4 repeats key 1 and its 9 replaces the 2, and
    // entry 5 adds 6 with 7.
    const auto ints = BrelmSerializier::JSONDeserialize<OrderedMap<std::int32_t, std::int32_t>>(
        R"([{"Key":1,"Value":2},{"Key":"x","Value":3},{"Value":4},5,{"Key":1,"Value":9},{"Key":6,"Value":7}])");
    ASSERT_TRUE(ints.has_value());
    EXPECT_EQ(*ints, (OrderedMap<std::int32_t, std::int32_t>{{1, 9}, {6, 7}}));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "skips entry 1"));
    // The writer uses object members for text keys, but the list of pairs is accepted for them as
    // well.
    const auto texts =
        BrelmSerializier::JSONDeserialize<OrderedMap<std::string, bool>>(R"([{"Key":"a","Value":true}])");
    EXPECT_EQ(*texts, (OrderedMap<std::string, bool>{{"a", true}}));
    const auto fromObject =
        BrelmSerializier::JSONDeserialize<OrderedMap<std::string, bool>>(R"({"a":true,"b":1,"c":false})");
    EXPECT_EQ(*fromObject, (OrderedMap<std::string, bool>{{"a", true}, {"c", false}}));
}

TEST_F(Brelm, TheTypedReadTakesUntaggedTextAndRefusesOtherTypes) {
    // The requested type takes over when there is no tag: the same "5" read untyped gives an
    // int64.
    EXPECT_EQ(BrelmSerializier::JSONDeserialize<int>("5"), 5);
    EXPECT_EQ(BrelmSerializier::JSONDeserialize<int>(R"({"$content":5,"$type":"System.Int32"})"), 5);
    const auto outer = BrelmSerializier::JSONDeserialize<Outer>(R"({"count":8})");
    ASSERT_TRUE(outer.has_value());
    EXPECT_EQ(outer->count, 8);
    // Both a null and an unknown type give an empty optional. A known tag of a different type and
    // malformed text throw instead.
    EXPECT_EQ(BrelmSerializier::JSONDeserialize<Outer>("null"), std::nullopt);
    EXPECT_EQ(BrelmSerializier::JSONDeserialize<Outer>(R"({"$type":"Game.NoSuchThing"})"), std::nullopt);
    EXPECT_THROW(BrelmSerializier::JSONDeserialize<int>(R"({"$content":"5","$type":"System.String"})"), engine::Error);
    EXPECT_THROW(BrelmSerializier::JSONDeserialize<int>("{"), engine::Error);
    // With true as the second argument the bare 5 is not taken as an int. That is no error either:
    // ok holds, the value is empty and otherType says what was found.
    const auto strict = BrelmSerializier::TryJSONDeserializeAs<int>("5", true);
    EXPECT_TRUE(strict.ok);
    EXPECT_FALSE(strict.value.has_value());
    EXPECT_EQ(strict.otherType, "untagged number");
}

TEST_F(Brelm, DatesKeepTheirKindAndOffsetsBecomeLocalTime) {
    // The seven fraction digits are ticks, so .1234567 adds 1,234,567 of them to the whole second.
    const auto utc = read(R"({"$content":"2025-03-04T05:06:07.1234567Z","$type":"System.DateTime"})");
    const DateTime expectedUtc{DateTime::fromParts(2025, 3, 4, 5, 6, 7, 0, DateKind::Utc).ticks + 1'234'567,
                               DateKind::Utc};
    EXPECT_EQ(*utc.As<DateTime>(), expectedUtc);
    EXPECT_EQ(utc.As<DateTime>()->kind, DateKind::Utc);
    // Written in UTC+1, read on a device in UTC+3: the same instant, two hours later on the clock.
    const auto local = read(R"({"$content":"2025-03-04T05:06:07.5+01:00","$type":"System.DateTime"})");
    EXPECT_EQ(local.As<DateTime>()->kind, DateKind::Local);
    // 05:06:07.5 at +01:00 is 04:06:07.5 in UTC and 07:06:07.5 at +03:00. The single fraction
    // digit means 500 milliseconds.
    EXPECT_EQ(*local.As<DateTime>(),
              (DateTime{DateTime::fromParts(2025, 3, 4, 7, 6, 7, 500, DateKind::Local).ticks, DateKind::Local}));
    // With neither a Z nor an offset there is nothing to convert, so the clock reading stays as it
    // is and the kind says so. The fraction may be left out.
    const auto plain = read(R"({"$content":"2025-03-04T05:06:07","$type":"System.DateTime"})");
    EXPECT_EQ(plain.As<DateTime>()->kind, DateKind::Unspecified);
    // In order: no time part, month 13, hour 24, eight fraction digits, an offset of 15 hours, an
    // instant that falls in the year 10000 once converted to UTC, and text after the Z.
    for (const char* bad :
         {"2025-03-04", "2025-13-01T00:00:00Z", "2025-03-04T24:00:00Z", "2025-03-04T05:06:07.12345678Z",
          "2025-03-04T05:06:07+15:00", "9999-12-31T23:00:00-05:00", "2025-03-04T05:06:07Zjunk"})
        EXPECT_FALSE(BrelmSerializier::TryJSONDeserialize(std::string(R"({"$content":")") + bad +
                                                          R"(","$type":"System.DateTime"})")
                         .ok)
            << bad;
}

}  // namespace
