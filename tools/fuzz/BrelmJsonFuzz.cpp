// libFuzzer target for the annotated JSON reader and the stored profile's reads.
//
// Every input is read as "any value"; a readable one is written and read back
// twice, and the texts must settle (floats may move once: the stored form keeps
// seven digits). The same input is then planted as a stored profile entry and
// read as each stored kind: the reads must return, and a second read must give
// what the first gave (the entry either was readable or now holds the default).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/time/WallClock.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

namespace FuzzProbe {

enum class Kind : int { None = 0, Small = 1, Big = 2 };
// The parameter has no name because only its type matters: it selects the overload for this enum.
// The 3 is the number of name and value pairs, so a new enumerator needs a pair here and a higher
// count.
constexpr auto DescribeEnum(Kind) {
    return Game::GlobalComponent::EnumDescription<Kind, 3>{
        "Game.Fuzz.Kind", false, {{{"None", Kind::None}, {"Small", Kind::Small}, {"Big", Kind::Big}}}};
}
enum class Bits : int { None = 0, A = 1, B = 2, C = 4 };
// The flag is true here, unlike for Kind: the values are separate bits and can be combined, as A
// and C give 5.
constexpr auto DescribeEnum(Bits) {
    return Game::GlobalComponent::EnumDescription<Bits, 4>{
        "Game.Fuzz.Record+Bits", true, {{{"None", Bits::None}, {"A", Bits::A}, {"B", Bits::B}, {"C", Bits::C}}}};
}

struct Inner {
    int id = 0;
    std::string label;
    static constexpr std::string_view TypeFullName = "Game.Fuzz.Record+Inner";
    // C++ cannot list a struct's members by itself, so a new member has to be added to this tuple
    // too.
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Inner, id), ENGINE_FIELD(Inner, label)}; }
    bool operator==(const Inner&) const = default;
};

// Shaped like the stored loadout, with one of every field kind.
struct Record {
    Game::OrderedMap<std::string, int> Weapons;
    Game::OrderedMap<std::string, int> Skin;
    std::vector<int> ActiveSuperpowers{0, 0, 0};
    std::vector<float> values;
    std::vector<Inner> inners;
    Inner inner;
    Kind kind = Kind::None;
    Bits bits = Bits::None;
    double ratio = 0;
    std::int64_t stamp = 0;
    bool flag = false;
    engine::DateTime when;
    Game::OrderedMap<std::int32_t, std::int32_t> counts;
    // The one field with no fixed type, so a record can carry a value of another kind inside it.
    Game::GlobalComponent::AnyValue extra;
    static constexpr std::string_view TypeFullName = "Game.Fuzz.Record";
    static constexpr auto fields() {
        return std::tuple{
            ENGINE_FIELD(Record, Weapons), ENGINE_FIELD(Record, Skin),   ENGINE_FIELD(Record, ActiveSuperpowers),
            ENGINE_FIELD(Record, values),  ENGINE_FIELD(Record, inners), ENGINE_FIELD(Record, inner),
            ENGINE_FIELD(Record, kind),    ENGINE_FIELD(Record, bits),   ENGINE_FIELD(Record, ratio),
            ENGINE_FIELD(Record, stamp),   ENGINE_FIELD(Record, flag),   ENGINE_FIELD(Record, when),
            ENGINE_FIELD(Record, counts),  ENGINE_FIELD(Record, extra)};
    }
};

}  // namespace FuzzProbe

// The round trip reads without naming a target type, so the probe types are made known to the
// serializer here.
BRELM_REGISTER_TYPE(FuzzProbe::Kind);
BRELM_REGISTER_TYPE(FuzzProbe::Bits);
BRELM_REGISTER_TYPE(FuzzProbe::Inner);
BRELM_REGISTER_TYPE(FuzzProbe::Record);
BRELM_REGISTER_TYPE(std::vector<int>);

namespace {

using Game::BaseProfile;
using Game::GlobalComponent::AnnotatedJson;
using Game::GlobalComponent::AnyValue;
using Game::GlobalComponent::BrelmSerializier;

// The abort is what makes libFuzzer report the input as a failure and keep it. The detail is
// printed with an explicit length because a string_view need not end in a zero byte.
[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "brelm fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Member names are stored without escaping, so a name holding '"' or '\'
// cannot be read back; such texts are out of the round-trip check.
bool hasUnwritableName(const AnnotatedJson& v) {
    // Searches the whole tree, so a single such name at any depth takes the text out of the check.
    // A member named a"b inside an array of objects is enough.
    if (v.is_object()) {
        for (const auto& [name, item] : v.get_ref<const AnnotatedJson::object_t&>())
            if (name.find_first_of("\"\\") != std::string::npos || hasUnwritableName(item)) return true;
    } else if (v.is_array()) {
        for (const auto& item : v)
            if (hasUnwritableName(item)) return true;
    }
    return false;
}

void checkRoundTrip(std::string_view text) {
    const auto first = BrelmSerializier::TryJSONDeserialize(text);
    if (!first.ok) {
        // A refused input is a normal outcome and ends the check, but the refusal has to come with
        // a reason.
        if (first.error.empty()) fail("a failed read gave no reason", text);
        return;
    }
    // Parsed a second time to get at the member names, and to check that the parser accepts
    // whatever the serializer accepted.
    const auto tree = Game::GlobalComponent::ParseAnnotatedJson(text);
    if (!tree) fail("the serializer read a text the parser refuses", text);
    if (hasUnwritableName(*tree.value)) return;
    std::string written = BrelmSerializier::JSONSerialize(first.value);
    // Call the first written text W0. Round 0 reads W0 and writes W1, which may differ. Round 1
    // reads W1 and writes W2, which must equal W1. Both rounds must read back without an error.
    for (int round = 0; round < 2; ++round) {
        const auto again = BrelmSerializier::TryJSONDeserialize(written);
        if (!again.ok) fail(("written text does not read back: " + again.error).c_str(), written);
        std::string rewritten = BrelmSerializier::JSONSerialize(again.value);
        if (round == 1 && rewritten != written) fail("written text does not settle", written + "\n" + rewritten);
        written = std::move(rewritten);
    }
}

engine::Engine& host() {
    // Declared before the engine, which keeps a pointer to it: statics are destroyed in reverse
    // order, so the clock outlives the engine. The fixed time keeps a replayed input from
    // depending on the day it is run.
    static engine::FixedWallClock clock(engine::DateTime::fromParts(2025, 6, 1, 12, 0, 0, 0, engine::DateKind::Utc),
                                        180);
    // Built on the first call and shared by all later inputs, since a new engine for each input
    // would slow the fuzzing. Its preferences therefore carry over from one input to the next.
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::log::setEnabled(false);
        engine::EngineOptions options;
        options.wallClock = &clock;
        return std::make_unique<engine::Engine>(std::move(options));
    }();
    return *engine;
}

template <class T>
bool same(const T& a, const T& b) {
    // NaN is not equal to itself, so two reads that both give NaN have to be accepted explicitly.
    // Record has no equality operator and is compared by its written text instead.
    if constexpr (std::is_floating_point_v<T>) return (std::isnan(a) && std::isnan(b)) || a == b;
    else if constexpr (std::is_same_v<T, FuzzProbe::Record>)
        return Game::GlobalComponent::BrelmSerializier::JSONSerialize(a) ==
               Game::GlobalComponent::BrelmSerializier::JSONSerialize(b);
    else return a == b;
}

template <class T>
void checkStoredRead(std::string_view text, const T& fallback) {
    engine::Preferences& prefs = host().prefs();
    // Written straight to the preferences, past BaseProfile, so that any bytes can be planted. The
    // key has to be the one BaseProfile forms for "Fuzz"; with another prefix the reads below
    // would miss the planted text.
    prefs.setString("v1_3_Fuzz", text);
    (void)BaseProfile::ResolveValueWitoutDefault<T>("Fuzz");
    // Only the exception for a stored null is expected here. Any other one leaves the function and
    // ends the run as a failure. This read and the one above come before ResolveValue, which may
    // replace the entry.
    try {
        (void)BaseProfile::GetValue<T>("Fuzz");
    } catch (const BaseProfile::NullValueStoredExeption&) {}
    // With the fallback 7 and a text that is no number, the first read gives 7 and the second must
    // give 7 again.
    const T first = BaseProfile::ResolveValue<T>("Fuzz", fallback);
    const T second = BaseProfile::ResolveValue<T>("Fuzz", fallback);
    if (!same(first, second)) fail("a second read differs from the first", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of libFuzzer's buffer without a copy, good only during this call. The input may be
    // empty and may hold zero bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(text);
    host();
    // Each call plants the text afresh, so a default left behind by one kind does not reach the
    // next. Most fallbacks differ from the type's zero value, which keeps a real fallback distinct
    // from an empty result.
    checkStoredRead<std::int32_t>(text, 7);
    checkStoredRead<std::int64_t>(text, 7);
    checkStoredRead<float>(text, 0.5f);
    checkStoredRead<double>(text, 0.5);
    checkStoredRead<bool>(text, true);
    checkStoredRead<std::string>(text, "default");
    checkStoredRead<engine::DateTime>(text, engine::DateTime::fromParts(2020, 1, 1, 0, 0, 0, 0, engine::DateKind::Utc));
    checkStoredRead<FuzzProbe::Kind>(text, FuzzProbe::Kind::Big);
    checkStoredRead<Game::OrderedMap<std::string, bool>>(text, {});
    checkStoredRead<FuzzProbe::Record>(text, FuzzProbe::Record{});
    // The fallback holds a value, so it differs from an empty optional.
    checkStoredRead<std::optional<int>>(text, std::optional<int>(3));
    // Any value: only that it returns.
    host().prefs().setString("v1_3_Fuzz", text);
    (void)BaseProfile::ResolveValue<AnyValue>("Fuzz", AnyValue());
    // Zero is the normal result for libFuzzer; failures are reported by aborting, not by the
    // return value.
    return 0;
}
