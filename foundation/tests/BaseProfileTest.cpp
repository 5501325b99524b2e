/*
 * Stores typed values and arrays through BaseProfile and checks both what reads back and the exact
 * text left in the engine's preferences. A value becomes one annotated JSON entry under a prefixed
 * key, and an array becomes a count plus one entry per element. The Profile fixture adds helpers
 * that reach beneath the profile, so a test can inspect stored text or plant damaged text before
 * reading it. BaseProfile is called without an object and works on the running engine, so an
 * engine has to exist first.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/Preferences.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using engine::DateKind;
using engine::DateTime;
using engine::LogLevel;
using Game::BaseProfile;
using Game::OrderedMap;
using Game::GlobalComponent::AnyValue;

namespace ProfileProbe {

enum class Lang : int { English = 0, Russian = 1 };
// Gives the tag the enumeration is stored under and the text of each value: Lang::Russian is
// stored as `Russian` under `Game.ProfileProbe.Lang`. Renaming either would leave existing entries
// unreadable.
constexpr auto DescribeEnum(Lang) {
    return Game::GlobalComponent::EnumDescription<Lang, 2>{
        "Game.ProfileProbe.Lang", false, {{{"English", Lang::English}, {"Russian", Lang::Russian}}}};
}

// Registered nowhere: only the reads below make it known.
enum class Season : int { Spring = 0, Winter = 1 };
constexpr auto DescribeEnum(Season) {
    return Game::GlobalComponent::EnumDescription<Season, 2>{
        "Game.ProfileProbe.Season", false, {{{"Spring", Season::Spring}, {"Winter", Season::Winter}}}};
}

// Left out of the registrations below, like Season, so that a record too is read by a type that
// nothing has announced beforehand.
struct Unregistered {
    int x = 0;
    static constexpr std::string_view TypeFullName = "Game.ProfileProbe.Unregistered";
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Unregistered, x)}; }
};

struct Kit {
    // Starts with three zeros, so a Kit returned as the default can be told from one that was read
    // from the store.
    std::vector<int> slots{0, 0, 0};
    OrderedMap<std::string, int> skins;
    static constexpr std::string_view TypeFullName = "Game.ProfileProbe.Kit";
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Kit, slots), ENGINE_FIELD(Kit, skins)}; }
    bool operator==(const Kit&) const = default;
};

// A second record type, stored where a Kit or an int is expected. It is registered, so its tag is
// known and the read fails for the mismatch, not for an unknown type.
struct Other {
    int x = 0;
    static constexpr std::string_view TypeFullName = "Game.ProfileProbe.Other";
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Other, x)}; }
};

}  // namespace ProfileProbe

BRELM_REGISTER_TYPE(ProfileProbe::Lang);
BRELM_REGISTER_TYPE(ProfileProbe::Kit);
BRELM_REGISTER_TYPE(ProfileProbe::Other);

namespace {

using namespace ProfileProbe;

class Profile : public engine::testkit::EngineTest {
protected:
    // The prefix is spelled out here instead of being taken from PreferencesKey, so a changed
    // prefix makes the tests that use these helpers fail. Entries stored under the old prefix
    // would no longer be found.
    std::string raw(const std::string& key) { return engine.prefs().getString("v1_3_" + key); }
    void setRaw(const std::string& key, const std::string& text) { engine.prefs().setString("v1_3_" + key, text); }
    bool has(const std::string& key) { return engine.prefs().has("v1_3_" + key); }
};

TEST_F(Profile, EachValueIsOneTextEntryUnderThePrefixedKey) {
    BaseProfile::StoreValue(5, "Money");
    EXPECT_EQ(engine.prefs().getString("v1_3_Money"), R"({"$content":5,"$type":"System.Int32"})");
    EXPECT_TRUE(BaseProfile::HasKey("Money"));
    EXPECT_FALSE(BaseProfile::HasKey("money")) << "keys are case-sensitive";
    EXPECT_FALSE(engine.prefs().has("Money"));
    EXPECT_EQ(BaseProfile::PreferencesKey("PerformanceDetected"), "v1_3_PerformanceDetected");
    BaseProfile::StoreValue(std::string("a \"quoted\" name"), "Name");
    EXPECT_EQ(raw("Name"), R"({"$content":"a \"quoted\" name","$type":"System.String"})");
    // The same number in two kinds: the float keeps its point, and the tag records which kind was
    // stored.
    BaseProfile::StoreValue(1.0f, "F");
    BaseProfile::StoreValue(1, "I");
    EXPECT_EQ(raw("F"), R"({"$content":1.0,"$type":"System.Single"})");
    EXPECT_EQ(raw("I"), R"({"$content":1,"$type":"System.Int32"})");
}

TEST_F(Profile, IntegerArraysAreStoredInTheSerializersOwnText) {
    const std::vector<int> values = {0, 7, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The second round stores over the entries of the first, so an element whose text was left
    // unchanged by mistake would show up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> stored = values;
        if (round == 1) stored[1] = 123456;  // stored again with one element changed
        BaseProfile::StoreArray(stored, "Ints");
        // The expected text comes from the serializer and not from literals, so the way arrays
        // write integers has to agree with the general one, including at both limits of int.
        EXPECT_EQ(raw("IntsLength"),
                  Game::GlobalComponent::BrelmSerializier::JSONSerialize(static_cast<std::int32_t>(stored.size())));
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(raw("Ints" + std::to_string(i)),
                      Game::GlobalComponent::BrelmSerializier::JSONSerialize(stored[i]))
                << i;
        EXPECT_EQ(BaseProfile::ResolveArray<int>("Ints"), stored);
    }
}

// Does not use the fixture, because the store is closed and opened again on a real file to see
// what reached the disk.
TEST(ProfileSaving, EveryStoreIsSavedAndAClearIsNot) {
    const auto folder = std::filesystem::temp_directory_path() / ("profile-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // Declared before the engine, which is given a pointer to it, so that it is destroyed
        // after the engine.
        engine::FixedWallClock clock;
        engine::EngineOptions options;
        options.wallClock = &clock;
        options.prefsFile = folder / "prefs.db";
        engine::Engine host(std::move(options));
        BaseProfile::StoreValue(3, "A");
        EXPECT_FALSE(host.prefs().hasUnsavedChanges());
        BaseProfile::StoreArray(std::vector<int>{1, 2}, "Arr");
        EXPECT_FALSE(host.prefs().hasUnsavedChanges());
        EXPECT_EQ(BaseProfile::ResolveValue(std::string("B"), 9), 9);  // a miss stores the default, and saves
        EXPECT_FALSE(host.prefs().hasUnsavedChanges());
        BaseProfile::ClearValue("A");
        EXPECT_TRUE(host.prefs().hasUnsavedChanges()) << "deleting a value does not save";
        EXPECT_FALSE(BaseProfile::HasKey("A"));
    }
    {
        // The block above has ended, so its engine is gone and these values can come only from the
        // file.
        engine::Preferences reopened(folder / "prefs.db");
        EXPECT_EQ(reopened.getString("v1_3_B"), R"({"$content":9,"$type":"System.Int32"})");
        EXPECT_EQ(reopened.getString("v1_3_Arr1"), R"({"$content":2,"$type":"System.Int32"})");
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Profile, AMissingValueReadsAsTheDefaultWhichIsThenStored) {
    EXPECT_EQ(BaseProfile::ResolveValue("Level", 7), 7);
    EXPECT_EQ(raw("Level"), R"({"$content":7,"$type":"System.Int32"})");
    // The first read has written 7, so the new fallback of 8 plays no part.
    EXPECT_EQ(BaseProfile::ResolveValue("Level", 8), 7) << "the stored default is read next time";
    EXPECT_EQ(BaseProfile::ResolveValue("Name", "nobody"), "nobody");
    EXPECT_EQ(raw("Name"), R"({"$content":"nobody","$type":"System.String"})");
    // An empty text and a stored null count as missing: the fallback is returned and written over
    // them, without a warning.
    setRaw("Empty", "");
    EXPECT_EQ(BaseProfile::ResolveValue("Empty", 1.5f), 1.5f);
    setRaw("Null", "null");
    EXPECT_EQ(BaseProfile::ResolveValue("Null", true), true);
    EXPECT_EQ(raw("Null"), R"({"$content":true,"$type":"System.Boolean"})");
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "missing, empty and null entries are not errors";
}

// The kinds of values the other subsystems keep in the profile: cool-down
// starts (64-bit), counts by item ID (integer to integer), quest states (text
// to bool), a language (an enumeration) and records.
TEST_F(Profile, EveryKindOtherSubsystemsStoreReadsBackAndDefaultsWhenMissing) {
    // The order matters: the first read has to find nothing, so it comes before the store. Each
    // stored value differs from its fallback, otherwise a read that quietly fell back would pass.
    auto check = [this](const char* key, const auto& stored, const auto& fallback) {
        SCOPED_TRACE(key);
        using T = std::decay_t<decltype(stored)>;
        EXPECT_EQ(BaseProfile::ResolveValue<T>(key, fallback), fallback);
        EXPECT_TRUE(has(key)) << "a miss stores the default";
        BaseProfile::StoreValue(stored, key);
        EXPECT_EQ(BaseProfile::ResolveValue<T>(key, fallback), stored);
        EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<T>(key), std::optional<T>(stored));
    };
    // Far beyond the range of a 32-bit integer, so a read that narrowed the value on the way would
    // fail.
    check("cdStart12", std::int64_t{133'000'000'000'000'000}, std::int64_t{0});
    check("BoughtCounts", OrderedMap<int, int>{{12, 3}, {5, 1}}, OrderedMap<int, int>{});
    check("QwestStatus", OrderedMap<std::string, bool>{{"First", true}, {"Second", false}},
          OrderedMap<std::string, bool>{});
    check("LocalizationCurrentLanguage", Lang::Russian, Lang::English);
    check("Loadout", Kit{{4, 0, 7}, {{"HeadID", 31}}}, Kit{});
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

TEST_F(Profile, BadStoredTextReadsAsTheDefaultWithALogLineAndTouchesNothingElse) {
    struct Row {
        const char* label;
        std::string text;
        const char* reasonPart;
    };
    std::string deep(100000, '[');
    // The rows fail at different stages. 123456789012345678901234 does not fit an Int64, so the
    // text itself is refused. 99999999999 fits an Int64 but not the System.Int32 of its tag.
    // 3000000000 is valid for its System.Int64 tag and fails last, when converted to the int that
    // was asked for, whose maximum is 2147483647.
    const std::vector<Row> rows = {
        {"truncated", R"({"$content":5,"$type":"System.Int32")", "expected ',' or '}'"},
        {"cut in a string", R"({"$content":"ab)", "Unterminated string"},
        {"not json", "\xff\xfe garbage", "Unexpected character"},
        {"hostile nesting", deep, "Nesting deeper than 512 levels"},
        {"huge double", R"({"$content":1e999,"$type":"System.Double"})", "Bad double format with 1e999"},
        {"huge integer", R"({"$content":123456789012345678901234,"$type":"System.Int64"})", "Bad Int64 format"},
        {"out of range for the tag", R"({"$content":99999999999,"$type":"System.Int32"})", "System.Int32 expects"},
        {"unknown type", R"({"$content":5,"$type":"Game.NoSuchType"})", "the type Game.NoSuchType is unknown"},
        {"wrong type tag", R"({"$content":"five","$type":"System.String"})", "does not convert to System.Int32"},
        {"a record", R"({"x":1,"$type":"Game.ProfileProbe.Other"})", "holds a Game.ProfileProbe.Other"},
        {"too big for an int", R"({"$content":3000000000,"$type":"System.Int64"})", "does not convert"},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so the warnings looked for below cannot be left over from the row
        // before.
        log.clear();
        BaseProfile::StoreValue(1, "Before");
        BaseProfile::StoreValue(std::string("kept"), "After");
        setRaw("Bad", row.text);
        EXPECT_EQ(BaseProfile::ResolveValue("Bad", 42), 42) << row.label;
        // The fallback has replaced the bad text, so the next read of this key succeeds.
        EXPECT_EQ(raw("Bad"), R"({"$content":42,"$type":"System.Int32"})") << row.label;
        EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "v1_3_Bad")) << row.label;
        EXPECT_TRUE(log.hasContaining(LogLevel::Warning, row.reasonPart)) << row.label;
        EXPECT_EQ(BaseProfile::ResolveValue("Before", 0), 1) << row.label;
        EXPECT_EQ(raw("After"), R"({"$content":"kept","$type":"System.String"})") << row.label;
    }
}

TEST_F(Profile, ReadingWithoutADefaultGivesNoValueAndStoresNothing) {
    // Unlike a read with a default, a plain miss is logged here, because the caller has given
    // nothing to use in its place.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Kit>("Loadout"), std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Warning, "BaseProfile: Error loading value with key = v1_3_Loadout"));
    EXPECT_FALSE(has("Loadout"));

    log.clear();
    setRaw("Loadout", R"({"slots":[1,2)");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Kit>("Loadout"), std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Warning, "BaseProfile: Error loading value with key = v1_3_Loadout"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "unreadable"));
    EXPECT_EQ(raw("Loadout"), R"({"slots":[1,2)") << "a bad entry is left for the caller to replace";

    log.clear();
    setRaw("Loadout", "null");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Kit>("Loadout"), std::nullopt);
    // A stored null is a deliberate absence of a value: the result is empty, as for a miss, but
    // nothing is logged.
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);

    // A record of another type counts as unreadable.
    BaseProfile::StoreValue(Other{5}, "Loadout");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Kit>("Loadout"), std::nullopt);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "holds a Game.ProfileProbe.Other, not a Game.ProfileProbe.Kit"));

    Kit kit;
    kit.slots = {4, 0, 9};
    kit.skins["HeadID"] = 3;
    BaseProfile::StoreValue(kit, "Loadout");
    // A record's members stand directly in the object with the tag after them; the `$content`
    // wrapper is for values that are not records.
    EXPECT_EQ(raw("Loadout"), R"({"slots":[4,0,9],"skins":{"HeadID":3},"$type":"Game.ProfileProbe.Kit"})");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Kit>("Loadout"), kit);

    setRaw("Count", "{broken");
    // The caller can still supply a fallback this way, and it is used without being written to the
    // store.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Count").value_or(0), 0);
}

// The strict read: missing, null, of unknown type and malformed all raise the same exception, so a
// caller cannot tell them apart.
TEST_F(Profile, GetValueRaisesWhenNothingReadableIsStored) {
    EXPECT_THROW(BaseProfile::GetValue<int>("Missing"), BaseProfile::NullValueStoredExeption);
    setRaw("Null", "null");
    EXPECT_THROW(BaseProfile::GetValue<int>("Null"), BaseProfile::NullValueStoredExeption);
    setRaw("Unknown", R"({"$type":"Game.NoSuchType"})");
    EXPECT_THROW(BaseProfile::GetValue<Kit>("Unknown"), BaseProfile::NullValueStoredExeption);
    setRaw("Bad", "{");
    EXPECT_THROW(BaseProfile::GetValue<std::string>("Bad"), BaseProfile::NullValueStoredExeption);
    // Unlike ResolveValue, the failed read has left no entry behind.
    EXPECT_FALSE(has("Missing"));
    // A readable value of another kind is converted, as in the other reads.
    BaseProfile::StoreValue(std::int64_t{12}, "Long");
    EXPECT_EQ(BaseProfile::GetValue<int>("Long"), 12);
    // Caught as engine::Error, so code that handles the engine's errors in general also catches
    // this one.
    try {
        BaseProfile::GetValue<int>("Missing");
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "") << "the exception carries no message";
    }
}

TEST_F(Profile, AStoredValueOfAnotherConvertibleKindIsConverted) {
    BaseProfile::StoreValue(std::int64_t{1234}, "Long");
    EXPECT_EQ(BaseProfile::ResolveValue("Long", 0), 1234);
    BaseProfile::StoreValue(0.8f, "Float");
    // The entry is read as the float its tag names and then widened, so the result is the double
    // nearest to nothing shorter than 0.8f itself, about 0.800000011920929, and not the double
    // 0.8.
    EXPECT_EQ(BaseProfile::ResolveValue("Float", 0.0), static_cast<double>(0.8f));
    BaseProfile::StoreValue(3, "Int");
    EXPECT_EQ(BaseProfile::ResolveValue("Int", 0.0f), 3.0f);
    EXPECT_EQ(BaseProfile::ResolveValue("Int", std::string()), "3");
    EXPECT_EQ(BaseProfile::ResolveValue("Int", false), true);
    // Spaces around a number in text are ignored, and so is the case of a boolean word.
    BaseProfile::StoreValue(std::string(" 12 "), "Text");
    EXPECT_EQ(BaseProfile::ResolveValue("Text", 0), 12);
    BaseProfile::StoreValue(std::string("TRUE"), "Flag");
    EXPECT_EQ(BaseProfile::ResolveValue("Flag", false), true);
    BaseProfile::StoreValue(2.5, "Half");
    EXPECT_EQ(BaseProfile::ResolveValue("Half", 0), 2) << "rounded half to even";
    BaseProfile::StoreValue(Lang::Russian, "Language");
    EXPECT_EQ(raw("Language"), R"({"$content":"Russian","$type":"Game.ProfileProbe.Lang"})");
    EXPECT_EQ(BaseProfile::ResolveValue("Language", Lang::English), Lang::Russian);
    // An enumeration converts outwards in two ways: to its number, here 1, or to its name when
    // text is asked for.
    EXPECT_EQ(BaseProfile::ResolveValue("Language", 0), 1);
    EXPECT_EQ(BaseProfile::ResolveValue("Language", std::string()), "Russian");
    // The way back is closed: the number 1 equals Lang::Russian, yet the read gives the fallback.
    BaseProfile::StoreValue(1, "LangAsInt");
    EXPECT_EQ(BaseProfile::ResolveValue("LangAsInt", Lang::English), Lang::English)
        << "an enumeration is only read from itself";
    const DateTime first = DateTime::fromParts(2024, 5, 6, 7, 8, 9, 0, DateKind::Utc);
    BaseProfile::StoreValue(first, "Date");
    EXPECT_EQ(BaseProfile::ResolveValue("Date", DateTime{}), first);
    EXPECT_EQ(BaseProfile::ResolveValue("Date", std::string()), "2024-05-06T07:08:09.0000000Z");
    BaseProfile::StoreValue(std::string("2024-05-06T07:08:09.0000000Z"), "DateText");
    EXPECT_EQ(BaseProfile::ResolveValue("DateText", DateTime{}), first);
    // 2^40 is 1099511627776, far above the largest int, so the fallback of -1 is returned instead
    // of a truncated number.
    BaseProfile::StoreValue(std::int64_t{1} << 40, "Big");
    EXPECT_EQ(BaseProfile::ResolveValue("Big", -1), -1) << "out of range counts as unreadable";
}

// An empty result means that the value does not convert; no exception is raised and no default is
// put in.
TEST_F(Profile, ToConvertsAsThePlatformsGeneralConversion) {
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(std::int64_t{5})), 5);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(-2.5)), -2);
    // The range is checked after rounding: 2147483647.4 rounds down to the largest int, while
    // 2147483647.5 rounds to 2147483648 and is refused.
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(2147483647.4)), 2147483647);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(2147483647.5)), std::nullopt);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(std::string("x"))), std::nullopt);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue::Of(DateTime{})), std::nullopt);
    // This double is 2^63, one more than the largest 64-bit integer.
    EXPECT_EQ(BaseProfile::To<std::int64_t>(AnyValue::Of(9.2233720368547758e18)), std::nullopt);
    // Narrowing to float gives infinity when the value is too large, whereas the integer
    // conversions above give no result.
    EXPECT_EQ(BaseProfile::To<float>(AnyValue::Of(1e300)), std::numeric_limits<float>::infinity());
    EXPECT_EQ(BaseProfile::To<double>(AnyValue::Of(std::string("Infinity"))), std::numeric_limits<double>::infinity());
    // A float is printed with fewer digits than a double, so 0.8f gives `0.8`, and the same number
    // widened shows its rounding error.
    EXPECT_EQ(BaseProfile::To<std::string>(AnyValue::Of(0.8f)), "0.8");
    EXPECT_EQ(BaseProfile::To<std::string>(AnyValue::Of(static_cast<double>(0.8f))), "0.800000011920929");
    EXPECT_EQ(BaseProfile::To<std::string>(AnyValue::Of(false)), "False");
    EXPECT_EQ(BaseProfile::To<bool>(AnyValue::Of(std::string("yes"))), std::nullopt);
    EXPECT_EQ(BaseProfile::To<bool>(AnyValue::Of(0.0)), false);
    EXPECT_EQ(BaseProfile::To<int>(AnyValue()), std::nullopt);
    // Two optionals are nested here. The outer one tells whether the conversion worked, the inner
    // one holds the value. Null converted to a plain int has no result, but converted to a
    // nullable it is a successful result that is empty.
    const auto fromNull = BaseProfile::To<std::optional<int>>(AnyValue());
    ASSERT_TRUE(fromNull.has_value()) << "null converts to the nullable's empty value";
    EXPECT_FALSE(fromNull->has_value());
    const auto fromFive = BaseProfile::To<std::optional<int>>(AnyValue::Of(std::int64_t{5}));
    ASSERT_TRUE(fromFive.has_value() && fromFive->has_value());
    EXPECT_EQ(**fromFive, 5);
    // Text that is not a number leaves the outer optional empty, so a failure stays distinct from
    // a null.
    EXPECT_FALSE(BaseProfile::To<std::optional<int>>(AnyValue::Of(std::string("x"))).has_value());
    EXPECT_EQ(BaseProfile::To<DateTime>(AnyValue::Of(std::string("garbage"))), std::nullopt);
}

TEST_F(Profile, ArraysAreACountAndOneEntryPerElement) {
    BaseProfile::StoreArray(std::vector<int>{10, 20, 30}, "BoughtItemsKeys");
    // The count and the elements share the array's key as a stem: `Length` is appended for the
    // count and the index for an element. Another value stored under such a name would collide
    // with them.
    EXPECT_EQ(raw("BoughtItemsKeysLength"), R"({"$content":3,"$type":"System.Int32"})");
    EXPECT_EQ(raw("BoughtItemsKeys0"), R"({"$content":10,"$type":"System.Int32"})");
    EXPECT_EQ(raw("BoughtItemsKeys2"), R"({"$content":30,"$type":"System.Int32"})");
    EXPECT_FALSE(has("BoughtItemsKeys")) << "no entry for the array as a whole";
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{10, 20, 30}));

    // A shorter array leaves the old elements above its count in the store.
    BaseProfile::StoreArray(std::vector<int>{7}, "BoughtItemsKeys");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::vector<int>{7});
    EXPECT_EQ(raw("BoughtItemsKeys2"), R"({"$content":30,"$type":"System.Int32"})");

    // The count is 1, so the new element goes to index 1, replacing the leftover 20, and the count
    // becomes 2.
    BaseProfile::StoreLastElementOfArray(8, "BoughtItemsKeys");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{7, 8}));
    // Appending to an array that was never stored starts one, with this element at index 0.
    BaseProfile::StoreLastElementOfArray(std::string("Bank"), "SavedPropertyArray");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("SavedPropertyArray"), std::vector<std::string>{"Bank"});

    BaseProfile::ClearArray("BoughtItemsKeys");
    EXPECT_EQ(raw("BoughtItemsKeysLength"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_FALSE(has("BoughtItemsKeys0"));
    EXPECT_FALSE(has("BoughtItemsKeys1"));
    // The entry at index 2 is left from the first store of three elements. The count was 2 when
    // the array was cleared, so index 2 was out of its reach.
    EXPECT_TRUE(has("BoughtItemsKeys2")) << "only elements below the count are deleted";
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt) << "count 0 is no array";
}

TEST_F(Profile, ArraysOfEveryStoredElementKindReadBack) {
    // std::vector<bool> hands out proxy objects instead of references to bool, so its elements
    // need to reach the store as real booleans to get the right tag.
    BaseProfile::StoreArray(std::vector<bool>{true, false, true}, "Bools");
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Bools"), (std::vector<bool>{true, false, true}));
    BaseProfile::StoreArray(std::vector<float>{0.5f, -10.0f}, "PlayerRelationsValues");
    EXPECT_EQ(raw("PlayerRelationsValues1"), R"({"$content":-10.0,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"), (std::vector<float>{0.5f, -10.0f}));
    BaseProfile::StoreArray(std::vector<std::string>{"a", "Ж"}, "Texts");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Texts"), (std::vector<std::string>{"a", "Ж"}));
    BaseProfile::StoreArray(std::vector<Lang>{Lang::Russian, Lang::English}, "Langs");
    // The elements read back as enumeration values, so the names in the stored entries are
    // resolved one by one.
    EXPECT_EQ(BaseProfile::ResolveArray<Lang>("Langs"), (std::vector<Lang>{Lang::Russian, Lang::English}));
}

TEST_F(Profile, ArrayEdgeCases) {
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Never"), std::nullopt);
    EXPECT_EQ(raw("NeverLength"), R"({"$content":0,"$type":"System.Int32"})") << "reading the count stores its default";

    BaseProfile::StoreArray(std::vector<int>{}, "Empty");
    // An empty array and a missing one cannot be told apart on reading: both have a count of 0 and
    // give no array.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Empty"), std::nullopt);
    // Plants an element above the count of 0, to show that clearing goes by the count and does not
    // search for keys.
    BaseProfile::StoreValue(5, "Empty0");
    BaseProfile::ClearArray("Empty");
    EXPECT_TRUE(has("Empty0")) << "a count of 0 clears nothing";

    // A missing or unreadable element takes the type's default and is logged.
    BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "Holes");
    // Elements are ordinary entries, so a single one can be deleted by its own key while the count
    // stays at 3.
    BaseProfile::ClearValue("Holes1");
    setRaw("Holes2", "{oops");
    // The result keeps its length and the good element keeps its index; the gaps are filled with 0
    // instead of being closed up.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Holes"), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(log.has(LogLevel::Warning, "BaseProfile: Error loading value with key = v1_3_Holes1"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "BaseProfile: Error loading value with key = v1_3_Holes2"));
}

TEST_F(Profile, DamagedArrayCountsAreRefusedInsteadOfTrusted) {
    BaseProfile::StoreValue(-3, "NegLength");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Neg"), std::nullopt);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "The stored count of the array Neg is -3"));
    // Appending after a negative count starts again at index 0, so the array is usable with its
    // one new element.
    BaseProfile::StoreLastElementOfArray(4, "Neg");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Neg"), std::vector<int>{4});

    // No elements exist behind this count. Reserving room for two billion integers or visiting
    // each index would exhaust memory or time, which the limit below guards against for the read
    // and the clear together.
    BaseProfile::StoreValue(2'000'000'000, "HugeLength");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Huge"), std::nullopt);
    // Lies below the claimed count, so clearing has to find and delete it without the time growing
    // with the count.
    BaseProfile::StoreValue(7, "Huge5");
    BaseProfile::ClearArray("Huge");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(has("Huge5"));
    EXPECT_EQ(raw("HugeLength"), R"({"$content":0,"$type":"System.Int32"})");

    // One more element would push the count past the largest int, so the append is refused with an
    // error and the count stays as it was.
    BaseProfile::StoreValue(std::numeric_limits<int>::max(), "FullLength");
    BaseProfile::StoreLastElementOfArray(1, "Full");
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "The array Full is full"));
    EXPECT_EQ(BaseProfile::ResolveValue("FullLength", 0), std::numeric_limits<int>::max());
}

TEST_F(Profile, TheStoresOwnSettings) {
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    // Reading a setting for the first time stores its default, as with other values. The two
    // volumes have different stored kinds: sound is a Double and music a Single. That is why 0.8f
    // is written below as 0.800000011920929 for sound and as 0.8 for music, though both read back
    // as 0.8f.
    EXPECT_EQ(raw("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    BaseProfile::SetSoundVolume(0.8f);
    EXPECT_EQ(raw("SoundVolume"), R"({"$content":0.800000011920929,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.8f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    BaseProfile::SetMusicVolume(0.8f);
    EXPECT_EQ(raw("MusicVolume"), R"({"$content":0.8,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.8f);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    BaseProfile::SetSkipTraining(true);
    EXPECT_EQ(raw("SkipTraining"), R"({"$content":true,"$type":"System.Boolean"})");
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

TEST_F(Profile, ClearingTheProfileDeletesEveryEntry) {
    BaseProfile::StoreValue(1, "A");
    // Written straight to the preferences without the profile's prefix. Clearing the profile
    // deletes it too, so other data kept in the same store does not survive the call.
    engine.prefs().setInt("PrivacyPolicyAcceptedKey", 1);
    BaseProfile::ClearProfile();
    EXPECT_FALSE(BaseProfile::HasKey("A"));
    EXPECT_FALSE(engine.prefs().has("PrivacyPolicyAcceptedKey"));
}

TEST_F(Profile, AStoredValueOfATypeNotWrittenInThisRunStillReadsBack) {
    // As a previous run left them: nothing of these types was written yet.
    setRaw("Season", R"({"$content":"Winter","$type":"Game.ProfileProbe.Season"})");
    // The type asked for supplies the name and values that the tag needs, so the read works
    // without a registration or an earlier write.
    EXPECT_EQ(BaseProfile::ResolveValue("Season", Season::Spring), Season::Winter);
    setRaw("Optional", R"({"$content":"Winter","$type":"Game.ProfileProbe.Season"})");
    // The same has to work when the type is wrapped in a nullable.
    EXPECT_EQ(BaseProfile::ResolveValue("Optional", std::optional<Season>()), std::optional<Season>(Season::Winter));
    setRaw("Record", R"({"x":4,"$type":"Game.ProfileProbe.Unregistered"})");
    // A failed read would give the default x of 0, so 4 shows that the record itself was read.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Unregistered>("Record").value_or(Unregistered{}).x, 4);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(Profile, AnyValueAndNullableReads) {
    BaseProfile::StoreValue(Lang::Russian, "L");
    // Asking for an AnyValue keeps the value in the kind its tag names, with no conversion.
    const AnyValue any = BaseProfile::ResolveValue("L", AnyValue());
    // A value of another kind would take the English branch here and fail the comparison, without
    // a null pointer being dereferenced.
    EXPECT_EQ(any.As<Lang>() ? *any.As<Lang>() : Lang::English, Lang::Russian);
    EXPECT_EQ(BaseProfile::ResolveValue("Opt", std::optional<int>(3)), std::optional<int>(3));
    // A nullable with a value is stored like the plain value, with the tag of the inner type, so
    // it can be read later as an int as well.
    EXPECT_EQ(raw("Opt"), R"({"$content":3,"$type":"System.Int32"})");
}

}  // namespace
