/*
 * Supplies the value conversions and the untemplated store operations that the templates of
 * BaseProfile are built on. A conversion first reduces an AnyValue to a Source, then chooses by
 * its kind, and reports failure with an empty optional so that the read templates can fall back.
 * Store operations take logical keys and add the prefix only on access to the preferences. The Put
 * functions leave the flush to their caller, so several entries can share one Save. For arrays the
 * count entry decides which elements exist, which is why it is checked before it is used as a loop
 * bound.
 */
#include "foundation/profile/BaseProfile.hpp"

#include <charconv>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "foundation/profile/SystemSettingsList.hpp"
#include "foundation/time/RoundTripDate.hpp"

namespace Game {

using GlobalComponent::AnyValue;
using GlobalComponent::BrelmKind;

namespace profile_detail {

namespace {

// A convertible value in one of the forms the conversions start from.
struct Source {
    // Tells which one of the fields below was filled; the others keep their defaults and must not
    // be read.
    BrelmKind kind = BrelmKind::Boolean;
    bool boolean = false;
    std::int64_t integer = 0;  // Int32, Int64 and enumerations
    float single = 0;
    double number = 0;
    std::string text;
    engine::DateTime date;
};

// The kind of the value's type selects the matching As call, so its result is dereferenced without
// a null check. A new kind needs both a case here and a branch in the conversions that accept it.
std::optional<Source> sourceOf(const AnyValue& value) {
    if (!value.IsConvertible()) return std::nullopt;
    Source s;
    s.kind = value.Type()->kind;
    switch (s.kind) {
        case BrelmKind::Boolean: s.boolean = *value.As<bool>(); break;
        case BrelmKind::Int32: s.integer = *value.As<std::int32_t>(); break;
        case BrelmKind::Int64: s.integer = *value.As<std::int64_t>(); break;
        case BrelmKind::Enum: s.integer = value.Type()->enumNumber(value.Raw()); break;
        case BrelmKind::Single: s.single = *value.As<float>(); break;
        case BrelmKind::Double: s.number = *value.As<double>(); break;
        case BrelmKind::String: s.text = *value.As<std::string>(); break;
        case BrelmKind::DateTime: s.date = *value.As<engine::DateTime>(); break;
        default: return std::nullopt;
    }
    return s;
}

bool isIntegral(BrelmKind k) { return k == BrelmKind::Int32 || k == BrelmKind::Int64 || k == BrelmKind::Enum; }

// Round half to even within [low, high); NaN and what lies outside fail.
std::optional<std::int64_t> rounded(double value, double low, double high) {
    // The comparison is written positively and then negated because every comparison with NaN is
    // false, so NaN fails here as well. The check must come before the cast, which is undefined
    // for values that do not fit. nearbyint follows the current rounding mode; in the default one
    // 2.5 gives 2 and 3.5 gives 4.
    if (!(value >= low && value < high)) return std::nullopt;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// Uses the number reader of the stored JSON, so text follows the same number rules as the profile:
// "12" arrives as an integer and is widened, "1.5" arrives as a double.
std::optional<double> parseNumberText(std::string_view text) {
    text = GlobalComponent::detail::TrimSpaces(text);
    const auto parsed = GlobalComponent::ParseAnnotatedJsonNumber(text);
    if (!parsed) return std::nullopt;
    return parsed.value->is_number_integer() ? static_cast<double>(parsed.value->get<std::int64_t>())
                                             : parsed.value->get<double>();
}

// Folds only A to Z, so the result does not depend on the locale; other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// Any number other than zero is true, NaN included. Text must be "true" or "false" in any case
// after trimming, so the text "1" gives no value although the number 1 gives true. Dates do not
// convert.
std::optional<bool> ToBoolean(const AnyValue& value) {
    const auto s = sourceOf(value);
    if (!s) return std::nullopt;
    if (s->kind == BrelmKind::Boolean) return s->boolean;
    if (isIntegral(s->kind)) return s->integer != 0;
    if (s->kind == BrelmKind::Single) return s->single != 0;
    if (s->kind == BrelmKind::Double) return s->number != 0;
    if (s->kind == BrelmKind::String) {
        const std::string_view t = GlobalComponent::detail::TrimSpaces(s->text);
        if (equalsIgnoringCase(t, "true")) return true;
        if (equalsIgnoringCase(t, "false")) return false;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ToInt64(const AnyValue& value) {
    const auto s = sourceOf(value);
    if (!s) return std::nullopt;
    switch (s->kind) {
        case BrelmKind::Boolean: return s->boolean ? 1 : 0;
        case BrelmKind::Int32:
        case BrelmKind::Int64:
        case BrelmKind::Enum: return s->integer;
        // The upper bound is 2^63 and is excluded: the largest Int64, 2^63 - 1, has no exact
        // double, while 2^63 does. The lower bound, -2^63, is itself a valid Int64 and is
        // included.
        case BrelmKind::Single: return rounded(s->single, -9223372036854775808.0, 9223372036854775808.0);
        case BrelmKind::Double: return rounded(s->number, -9223372036854775808.0, 9223372036854775808.0);
        case BrelmKind::String: {
            std::int64_t v = 0;
            // Text goes straight to the integer parser, not through a double, so large values keep
            // all their digits.
            if (GlobalComponent::detail::ParseDecimalInteger(GlobalComponent::detail::TrimSpaces(s->text), v)) return v;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

std::optional<std::int32_t> ToInt32(const AnyValue& value) {
    const auto s = sourceOf(value);
    if (!s) return std::nullopt;
    std::optional<std::int64_t> v;
    // The bounds lie half a unit outside the Int32 range because they are tested before rounding.
    // 2147483647.4 passes and becomes 2147483647; 2147483647.5 would round to 2147483648 and is
    // refused, while -2147483648.5 rounds to the even -2147483648 and is accepted.
    if (s->kind == BrelmKind::Single) v = rounded(s->single, -2147483648.5, 2147483647.5);
    else if (s->kind == BrelmKind::Double) v = rounded(s->number, -2147483648.5, 2147483647.5);
    else v = ToInt64(value);
    // Catches Int64, enumeration and text values that are too wide: 3000000000 gives no value
    // instead of wrapping.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<double> ToDouble(const AnyValue& value) {
    const auto s = sourceOf(value);
    if (!s) return std::nullopt;
    switch (s->kind) {
        case BrelmKind::Boolean: return s->boolean ? 1.0 : 0.0;
        case BrelmKind::Int32:
        case BrelmKind::Int64:
        // Integers beyond 2^53 in magnitude may be rounded to the nearest double.
        case BrelmKind::Enum: return static_cast<double>(s->integer);
        case BrelmKind::Single: return static_cast<double>(s->single);
        case BrelmKind::Double: return s->number;
        case BrelmKind::String: return parseNumberText(s->text);
        default: return std::nullopt;
    }
}

std::optional<float> ToSingle(const AnyValue& value) {
    if (const float* f = value.As<float>()) return *f;
    const auto s = sourceOf(value);
    // Integers go to float in one rounding. By way of double, 2^60 + 2^36 + 1 would first lose its
    // 1, become an exact tie and round down to 2^60, while the direct cast gives 2^60 + 2^37.
    if (s && isIntegral(s->kind)) return static_cast<float>(s->integer);
    const auto d = ToDouble(value);
    if (!d) return std::nullopt;
    return GlobalComponent::NarrowToFloat(*d);
}

// Numbers are written without a trailing ".0", so 2.0 becomes "2". With 15 digits a double need
// not survive the way back: 0.30000000000000004 becomes "0.3". The capitalised "True" and "False"
// are read back by ToBoolean, which ignores case.
std::optional<std::string> ToText(const AnyValue& value) {
    const auto s = sourceOf(value);
    if (!s) return std::nullopt;
    switch (s->kind) {
        case BrelmKind::Boolean: return std::string(s->boolean ? "True" : "False");
        case BrelmKind::Int32:
        case BrelmKind::Int64: return std::to_string(s->integer);
        case BrelmKind::Enum: return value.Type()->enumText(value.Raw(), ", ");
        case BrelmKind::Single: return GlobalComponent::FormatGeneralNumber(s->single, 7);
        case BrelmKind::Double: return GlobalComponent::FormatGeneralNumber(s->number, 15);
        case BrelmKind::String: return s->text;
        case BrelmKind::DateTime:
            return GlobalComponent::FormatRoundTripDate(s->date, GlobalComponent::CurrentUtcOffsetMinutes());
        default: return std::nullopt;
    }
}

// Only dates and texts convert; numbers give no value. Text is read with the current UTC offset,
// the same one that ToText formats with.
std::optional<engine::DateTime> ToDateTime(const AnyValue& value) {
    if (const auto* d = value.As<engine::DateTime>()) return *d;
    if (const auto* t = value.As<std::string>())
        return GlobalComponent::ParseRoundTripDate(GlobalComponent::detail::TrimSpaces(*t),
                                                   GlobalComponent::CurrentUtcOffsetMinutes());
    return std::nullopt;
}

}  // namespace profile_detail

// ---- the store ----------------------------------------------------------------

engine::Preferences& BaseProfile::Prefs() { return engine::Engine::current().prefs(); }

std::string BaseProfile::PreferencesKey(std::string_view key) {
    std::string full(SerializationPrefix);
    full += key;
    return full;
}

std::string BaseProfile::ReadText(std::string_view key) { return Prefs().getString(PreferencesKey(key)); }

void BaseProfile::WriteText(std::string_view key, const std::string& text) {
    PutText(key, text);
    Save();
}

// Needs a later Save by the caller; array writers put the count and the elements first and then
// save once.
void BaseProfile::PutText(std::string_view key, const std::string& text) {
    Prefs().setString(PreferencesKey(key), text);
}

void BaseProfile::Save() { Prefs().flush(); }

bool BaseProfile::HasKey(std::string_view key) { return Prefs().has(PreferencesKey(key)); }

void BaseProfile::ClearValue(std::string_view key) { Prefs().remove(PreferencesKey(key)); }

void BaseProfile::ClearProfile() { Prefs().clearAll(); }

// For key "Items" and value 7, index 3 writes the entry "v1_3_Items3", and no index writes
// "v1_3_ItemsLength". As in PutText, the flush is left to the caller.
void BaseProfile::PutArrayInt32(std::string_view key, std::optional<std::size_t> index, std::int32_t value) {
    // Both buffers are static and overwritten on every call, which relies on the main-thread rule
    // of the class. The reserved sizes are no limits: a longer key makes the string grow once and
    // keep the larger capacity.
    static std::string fullKey = [] {
        std::string k;
        k.reserve(128);
        return k;
    }();
    static std::string text = [] {
        std::string t;
        t.reserve(64);
        return t;
    }();
    // A 64-bit index has at most 20 digits and an Int32 at most 11 characters, so to_chars cannot
    // run out of room and its error code is not examined. It writes no terminating zero, hence the
    // end pointer in the appends.
    char digits[24];
    fullKey.assign(SerializationPrefix);
    fullKey += key;
    if (index) {
        const auto written = std::to_chars(digits, digits + sizeof digits, *index);
        fullKey.append(digits, written.ptr);
    } else {
        fullKey += ArrayLengthInteline;
    }
    // The text the serializer writes for a System.Int32.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    // Must stay identical to the serializer's output, because the entry is read back through the
    // general reader and StoreLastElementOfArray rewrites the same count through the serializer.
    text.assign(R"({"$content":)");
    text.append(digits, written.ptr);
    text += R"(,"$type":"System.Int32"})";
    Prefs().setString(fullKey, text);
}

// Returns a logical key without the prefix, as does ElementKey; the read and write functions add
// it, and adding it here too would double it.
std::string BaseProfile::LengthKey(std::string_view key) {
    std::string k(key);
    k += ArrayLengthInteline;
    return k;
}

std::string BaseProfile::ElementKey(std::string_view key, std::size_t index) {
    std::string k(key);
    k += std::to_string(index);
    return k;
}

std::int32_t BaseProfile::ArrayLengthForRead(std::string_view key) {
    const std::int32_t n = ResolveValue<std::int32_t>(LengthKey(key), 0);
    // ResolveArray reserves memory and loops by this count, so a damaged one is stopped here. The
    // stored entry is left as it is, and the warning returns on the next read.
    if (n < 0 || n > kMaxArrayLength) {
        engine::log::warning("BaseProfile: The stored count of the array " + std::string(key) + " is " +
                             std::to_string(n) + "; the array reads as absent");
        return 0;
    }
    return n;
}

std::int32_t BaseProfile::ArrayLengthForAppend(std::string_view key) {
    const std::int32_t n = ResolveValue<std::int32_t>(LengthKey(key), 0);
    if (n < 0) {
        engine::log::warning("BaseProfile: The stored count of the array " + std::string(key) + " is " +
                             std::to_string(n) + "; it restarts at 0");
        return 0;
    }
    // The caller stores n + 1, which would overflow at this value. The result -1 makes it return
    // before anything is written.
    if (n == std::numeric_limits<std::int32_t>::max()) {
        engine::log::error("BaseProfile: The array " + std::string(key) + " is full; the element is not stored");
        return -1;
    }
    return n;
}

void BaseProfile::ClearArray(std::string_view key) {
    const std::int32_t n = ResolveValue<std::int32_t>(LengthKey(key), 0);
    if (n == 0) return;
    if (n < 0 || n > kMaxArrayLength)
        engine::log::warning("BaseProfile: The stored count of the array " + std::string(key) + " is " +
                             std::to_string(n) + "; clearing at most " + std::to_string(kMaxArrayLength) + " elements");
    // A negative count removes no elements and is merely replaced by 0; a count of 250000 removes
    // the first 100000 elements.
    const std::int32_t count = n < 0 ? 0 : std::min(n, kMaxArrayLength);
    for (std::int32_t i = 0; i < count; ++i) ClearValue(ElementKey(key, static_cast<std::size_t>(i)));
    // Must come last: StoreValue holds the flush that also covers the removals above, since
    // ClearValue does not save.
    StoreValue(std::int32_t{0}, LengthKey(key));
}

void BaseProfile::LogLoadError(std::string_view key) {
    engine::log::warning("BaseProfile: Error loading value with key = " + PreferencesKey(key));
}

void BaseProfile::LogUnreadable(std::string_view key, const std::string& reason, bool defaultStored) {
    std::string text =
        "BaseProfile: The stored value with key = " + PreferencesKey(key) + " is unreadable (" + reason + ")";
    if (defaultStored) text += "; the default is stored in its place";
    engine::log::warning(text);
}

// Warnings do not reject a value; the caller goes on to use it. `dropped` counts those that are
// not in the list.
void BaseProfile::LogWarnings(std::string_view key, const std::vector<std::string>& warnings, std::size_t dropped) {
    for (const std::string& w : warnings)
        engine::log::warning("BaseProfile: Value with key = " + PreferencesKey(key) + ": " + w);
    if (dropped > 0)
        engine::log::warning("BaseProfile: Value with key = " + PreferencesKey(key) + ": " + std::to_string(dropped) +
                             " more warnings");
}

// ---- settings of the store itself -------------------------------------------

namespace {
// The enumerator's text is the storage key, so changing that text would leave saved volumes
// unread.
std::string settingKey(GlobalComponent::SystemSettingsList s) { return std::string(GlobalComponent::EnumName(s)); }
}  // namespace

float BaseProfile::SoundVolume() {
    return GlobalComponent::NarrowToFloat(
        ResolveValue<double>(settingKey(GlobalComponent::SystemSettingsList::SoundVolume), 1.0));
}

void BaseProfile::SetSoundVolume(float value) {
    // The cast decides the stored type, since StoreValue serializes by its argument's type.
    // Narrowing on the way back restores the original float.
    StoreValue(static_cast<double>(value), settingKey(GlobalComponent::SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume() {
    return ResolveValue<float>(settingKey(GlobalComponent::SystemSettingsList::MusicVolume), 1.0f);
}

void BaseProfile::SetMusicVolume(float value) {
    StoreValue(value, settingKey(GlobalComponent::SystemSettingsList::MusicVolume));
}

bool BaseProfile::SkipTraining() { return ResolveValue<bool>("SkipTraining", false); }

void BaseProfile::SetSkipTraining(bool value) { StoreValue(value, "SkipTraining"); }

}  // namespace Game
