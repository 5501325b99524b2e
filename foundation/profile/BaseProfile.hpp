#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Error.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

namespace engine {
class Preferences;
}

namespace Game {

namespace profile_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept PlainConvertible = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, engine::DateTime> || GlobalComponent::DescribedEnum<T>;

template <class T>
struct OptionalConvertible : std::false_type {};
template <class U>
struct OptionalConvertible<std::optional<U>> : std::bool_constant<PlainConvertible<U>> {};

// The types `To` converts to: numbers, bools, texts, dates, enumerations, the
// nullable forms of these, and "any value".
template <class T>
concept Convertible =
    PlainConvertible<T> || OptionalConvertible<T>::value || std::is_same_v<T, GlobalComponent::AnyValue>;

// How reading one stored entry went.
enum class StoredRead : std::uint8_t {
    Value,        // a value of the requested type
    NoInput,      // no entry, or an empty one
    BadText,      // the entry is not readable annotated JSON
    Null,         // the entry holds null
    UnknownType,  // "$type" names no registered type
    WrongType,    // a value that is neither the requested type nor convertible to it
};

template <class T>
struct Stored {
    StoredRead outcome = StoredRead::NoInput;
    std::optional<T> value;
    std::string reason;  // why an entry was not readable
};

std::optional<bool> ToBoolean(const GlobalComponent::AnyValue& value);
std::optional<std::int32_t> ToInt32(const GlobalComponent::AnyValue& value);
std::optional<std::int64_t> ToInt64(const GlobalComponent::AnyValue& value);
std::optional<float> ToSingle(const GlobalComponent::AnyValue& value);
std::optional<double> ToDouble(const GlobalComponent::AnyValue& value);
std::optional<std::string> ToText(const GlobalComponent::AnyValue& value);
std::optional<engine::DateTime> ToDateTime(const GlobalComponent::AnyValue& value);

template <class T>
std::string TypeNameOf() {
    if constexpr (std::is_same_v<T, GlobalComponent::AnyValue>) return "System.Object";
    else if constexpr (IsOptional<T>::value) return TypeNameOf<typename T::value_type>();
    else return GlobalComponent::BrelmCodec<T>::TypeName();
}

}  // namespace profile_detail

// The stored profile: every value of the game's progress and settings is one
// string entry of the engine's preferences store, under "v1_3_" + its logical
// key, holding the value's annotated JSON text (BrelmSerializier). An array is
// stored as its count under key + "Length" and element i under key + i.
//
// Every store is followed by a save of the preferences store. Nothing is
// cached: each read parses the stored text again. Main thread only; needs the
// current engine host.
//
// Reads never throw for bad stored data (GetValue excepted, by design):
// ResolveValue stores and returns the caller's default, ResolveValueWitoutDefault
// gives no value; an entry that is present but unreadable is logged with the
// reason, and no other entry is touched.
class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "v1_3_";
    static constexpr std::string_view ArrayLengthInteline = "Length";
    // Array counts beyond this are taken as damaged entries.
    static constexpr std::int32_t kMaxArrayLength = 100000;

    // Raised by GetValue when nothing readable is stored.
    class NullValueStoredExeption : public engine::Error {
    public:
        NullValueStoredExeption() : engine::Error("") {}
    };

    // Writes the value's text under "v1_3_" + key, then saves.
    template <class T>
    static void StoreValue(const T& value, std::string_view key) {
        WriteText(key, GlobalComponent::BrelmSerializier::JSONSerialize(value));
    }

    // The stored value: a stored number, bool, text, date or enumeration is
    // converted to T (To); a stored record or container must be a T. When the
    // entry is missing, null, unreadable, of an unknown type or not convertible,
    // `defaultValue` is stored under the key (and saved) and returned.
    template <class T>
    static T ResolveValue(std::string_view key, const T& defaultValue);
    static std::string ResolveValue(std::string_view key, const char* defaultValue) {
        return ResolveValue<std::string>(key, std::string(defaultValue));
    }

    // The stored value, or empty. A text that does not parse (a missing entry
    // included) logs "BaseProfile: Error loading value with key = v1_3_<key>".
    // Callers that want the type's default use value_or(T{}).
    template <class T>
    static std::optional<T> ResolveValueWitoutDefault(std::string_view key);

    // The stored value; raises NullValueStoredExeption when nothing readable is stored.
    template <class T>
    static T GetValue(std::string_view key);

    static bool HasKey(std::string_view key);
    // Deletes "v1_3_" + key; no save.
    static void ClearValue(std::string_view key);

    // Stores the count under key + "Length" and element i under key + i, all in one
    // save of the preferences store (one transaction), so a crash leaves the old
    // array or the new one, never a mix. Elements above a smaller new count stay in
    // the store.
    template <class T>
    static void StoreArray(const std::vector<T>& values, std::string_view key) {
        PutArrayInt32(key, std::nullopt, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<T, std::int32_t>) PutArrayInt32(key, i, values[i]);
            else
                PutText(ElementKey(key, i),
                        GlobalComponent::BrelmSerializier::JSONSerialize(static_cast<T>(values[i])));
        }
        Save();
    }

    // Appends one element: count n (0 when none) becomes n + 1, `value` goes under
    // key + n; both in one save.
    template <class T>
    static void StoreLastElementOfArray(const T& value, std::string_view key) {
        const std::int32_t n = ArrayLengthForAppend(key);
        if (n < 0) return;
        PutText(LengthKey(key), GlobalComponent::BrelmSerializier::JSONSerialize(n + 1));
        PutText(ElementKey(key, static_cast<std::size_t>(n)), GlobalComponent::BrelmSerializier::JSONSerialize(value));
        Save();
    }

    // The stored array; empty (no array, not an empty one) when the count is 0.
    // Reading the count of an array that was never stored stores a count of 0.
    // An element that cannot be read takes T's default. A damaged count (below 0
    // or above kMaxArrayLength) reads as no array, with a warning.
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view key) {
        const std::int32_t n = ArrayLengthForRead(key);
        if (n <= 0) return std::nullopt;
        std::vector<T> values;
        values.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            values.push_back(ResolveValueWitoutDefault<T>(ElementKey(key, static_cast<std::size_t>(i))).value_or(T{}));
        return values;
    }

    // Deletes the elements below the stored count and stores a count of 0, in
    // one save; with a count of 0 nothing happens (beyond storing 0 for a
    // missing count).
    // A damaged count clears at most kMaxArrayLength elements, with a warning.
    static void ClearArray(std::string_view key);

    // Converts a stored convertible value as the platform's general conversion
    // does: numbers between each other (integers checked against the range,
    // fractions rounded half to even), bools to and from numbers, anything to
    // text, texts parsed back. An enumeration converts to numbers and text but
    // is only made from itself. For a nullable T, null gives T's empty value.
    // Empty when the conversion fails.
    template <class T>
    requires profile_detail::Convertible<T>
    static std::optional<T> To(const GlobalComponent::AnyValue& obj);

    // The new-game reset: deletes the progress (upgrade levels, weapon entries,
    // quest state, "SkipTraining", bought items, loadout, faction relations,
    // player counters, garage, property times) and keeps the system settings,
    // the language, the other settings, achievements and entries outside the profile.
    static void ClearBaseProfileWithoutSystemSettings();

    // Deletes every preferences entry, also those outside the profile.
    static void ClearProfile();

    // Stored as a double (the float widened), default 1.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    // Stored as a float, default 1.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    // Default false.
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

    // "v1_3_" + key.
    static std::string PreferencesKey(std::string_view key);

private:
    static engine::Preferences& Prefs();
    static std::string ReadText(std::string_view key);
    // Writes the text and saves.
    static void WriteText(std::string_view key, const std::string& text);
    // Writes the text without saving: the next Save writes it with everything
    // else written since, in one transaction.
    static void PutText(std::string_view key, const std::string& text);
    static void Save();
    static std::string LengthKey(std::string_view key);
    static std::string ElementKey(std::string_view key, std::size_t index);
    // Puts a 32-bit integer under the count key of array `key` (no index) or
    // under its element `index`, in the serializer's own text. Keys and text
    // are made in buffers kept between calls: the tables stored during play
    // (bought items, reserves) are stored without allocating.
    static void PutArrayInt32(std::string_view key, std::optional<std::size_t> index, std::int32_t value);
    // The count to read an array by; <= 0 means no array.
    static std::int32_t ArrayLengthForRead(std::string_view key);
    // The count to append at; < 0 refuses the append.
    static std::int32_t ArrayLengthForAppend(std::string_view key);
    static void LogLoadError(std::string_view key);
    static void LogUnreadable(std::string_view key, const std::string& reason, bool defaultStored);
    static void LogWarnings(std::string_view key, const std::vector<std::string>& warnings, std::size_t dropped);

    template <class T>
    static profile_detail::Stored<T> ReadStored(std::string_view key);
};

// ---- templates ---------------------------------------------------------------

template <class T>
requires profile_detail::Convertible<T> std::optional<T> BaseProfile::To(const GlobalComponent::AnyValue& obj) {
    using namespace profile_detail;
    if constexpr (std::is_same_v<T, GlobalComponent::AnyValue>) {
        return obj;
    } else if constexpr (IsOptional<T>::value) {
        if (obj.IsNull()) return std::optional<T>(std::in_place);
        auto inner = To<typename T::value_type>(obj);
        if (!inner) return std::nullopt;
        return T(std::move(*inner));
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBoolean(obj);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return ToInt32(obj);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return ToInt64(obj);
    } else if constexpr (std::is_same_v<T, float>) {
        return ToSingle(obj);
    } else if constexpr (std::is_same_v<T, double>) {
        return ToDouble(obj);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ToText(obj);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return ToDateTime(obj);
    } else {
        if (const T* e = obj.As<T>()) return *e;
        return std::nullopt;
    }
}

template <class T>
profile_detail::Stored<T> BaseProfile::ReadStored(std::string_view key) {
    using namespace profile_detail;
    using GlobalComponent::BrelmSerializier;
    Stored<T> out;
    const std::string text = ReadText(key);
    const auto parseFailure = [&](const std::string& error) {
        out.outcome = error == "No input" ? StoredRead::NoInput : StoredRead::BadText;
        out.reason = error;
    };
    if constexpr (Convertible<T>) {
        // The requested type is always known by name, so a stored value of it
        // reads back even before anything of that type was written in this run.
        if constexpr (IsOptional<T>::value) (void)GlobalComponent::BrelmTypes::Of<typename T::value_type>();
        else if constexpr (!std::is_same_v<T, GlobalComponent::AnyValue>) (void)GlobalComponent::BrelmTypes::Of<T>();
        GlobalComponent::BrelmReadResult r = BrelmSerializier::TryJSONDeserialize(text);
        if (!r.ok) {
            parseFailure(r.error);
            return out;
        }
        LogWarnings(key, r.warnings, r.droppedWarnings);
        if (r.value.IsNull()) {
            out.outcome = r.unknownType.empty() ? StoredRead::Null : StoredRead::UnknownType;
            if (!r.unknownType.empty()) out.reason = "the type " + r.unknownType + " is unknown";
            return out;
        }
        if constexpr (std::is_same_v<T, GlobalComponent::AnyValue>) {
            out.outcome = StoredRead::Value;
            out.value = std::move(r.value);
        } else if (r.value.IsConvertible()) {
            if (auto converted = To<T>(r.value)) {
                out.outcome = StoredRead::Value;
                out.value = std::move(*converted);
            } else {
                out.outcome = StoredRead::WrongType;
                out.reason = "the stored " + r.value.Type()->fullName + " does not convert to " + TypeNameOf<T>();
            }
        } else {
            out.outcome = StoredRead::WrongType;
            out.reason = "it holds a " + r.value.Type()->fullName + ", not a " + TypeNameOf<T>();
        }
    } else {
        GlobalComponent::BrelmTypedReadResult<T> r = BrelmSerializier::TryJSONDeserializeAs<T>(text, true);
        if (!r.ok) {
            parseFailure(r.error);
            return out;
        }
        LogWarnings(key, r.warnings, r.droppedWarnings);
        if (r.value) {
            out.outcome = StoredRead::Value;
            out.value = std::move(r.value);
        } else if (!r.unknownType.empty()) {
            out.outcome = StoredRead::UnknownType;
            out.reason = "the type " + r.unknownType + " is unknown";
        } else if (!r.otherType.empty()) {
            out.outcome = StoredRead::WrongType;
            out.reason = "it holds a " + r.otherType + ", not a " + TypeNameOf<T>();
        } else {
            out.outcome = StoredRead::Null;
        }
    }
    return out;
}

template <class T>
T BaseProfile::ResolveValue(std::string_view key, const T& defaultValue) {
    using profile_detail::StoredRead;
    profile_detail::Stored<T> r = ReadStored<T>(key);
    if (r.outcome == StoredRead::Value) return std::move(*r.value);
    if (r.outcome == StoredRead::BadText || r.outcome == StoredRead::UnknownType || r.outcome == StoredRead::WrongType)
        LogUnreadable(key, r.reason, true);
    StoreValue(defaultValue, key);
    return defaultValue;
}

template <class T>
std::optional<T> BaseProfile::ResolveValueWitoutDefault(std::string_view key) {
    using profile_detail::StoredRead;
    profile_detail::Stored<T> r = ReadStored<T>(key);
    switch (r.outcome) {
        case StoredRead::Value: return std::move(r.value);
        case StoredRead::NoInput: LogLoadError(key); break;
        case StoredRead::BadText:
            LogLoadError(key);
            LogUnreadable(key, r.reason, false);
            break;
        case StoredRead::UnknownType:
        case StoredRead::WrongType: LogUnreadable(key, r.reason, false); break;
        case StoredRead::Null: break;
    }
    return std::nullopt;
}

template <class T>
T BaseProfile::GetValue(std::string_view key) {
    using profile_detail::StoredRead;
    profile_detail::Stored<T> r = ReadStored<T>(key);
    if (r.outcome == StoredRead::Value) return std::move(*r.value);
    if (r.outcome == StoredRead::BadText || r.outcome == StoredRead::UnknownType || r.outcome == StoredRead::WrongType)
        LogUnreadable(key, r.reason, false);
    throw NullValueStoredExeption();
}

}  // namespace Game
