#pragma once
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/time/WallClock.hpp"
#include "foundation/common/EnumDescription.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/profile/AnnotatedJson.hpp"

// The values of the annotated JSON and the registry of the types it can name.
//
// Every value has a type with a full name, the text of its "$type" tag:
//
//   C++ type                         "$type"
//   bool                             System.Boolean
//   std::int32_t                     System.Int32
//   std::int64_t                     System.Int64
//   float                            System.Single
//   double                           System.Double
//   std::string                      System.String
//   engine::DateTime                 System.DateTime
//   a described enumeration          its DescribeEnum full name ("Game.WeaponNameList")
//   a record                         its TypeFullName ("Game.Shop.Loadout", nested "Owner+Inner")
//   std::vector<T>, std::array<T,N>  T's name + "[]"
//   AnyList (std::vector<AnyValue>)  System.Collections.Generic.List`1[[System.Object, mscorlib, ...]]
//   OrderedMap<K,V>, std::map<K,V>   System.Collections.Generic.Dictionary`2[[K, assembly],[V, assembly]]
//   AnyValue                         System.Object (the declared type "any value")
//   engine::Vec3, engine::Quat       engine.Vec3, engine.Quat: {"x":..,"y":..,"z":..(,"w":..)}
//   engine::Ref<T>                   a scene object: never stored, always written as null
//   std::shared_ptr<T>, weak_ptr<T>  T's name; T is a shared record (below)
//
// A record is a struct with `static constexpr std::string_view TypeFullName`
// and the engine's field list (`static constexpr auto fields()` made of
// ENGINE_FIELD entries, in declaration order). An enumeration is described by
// `DescribeEnum` (EnumDescription.hpp).
//
// A shared record is a polymorphic record (a class with virtual operations)
// held through std::shared_ptr<T> (a field that owns the object) or
// std::weak_ptr<T> (a field that only names it). Such a field may hold a
// derived record: one registered with BRELM_REGISTER_DERIVED(T, Derived) is
// written with its own "$type" as its last member, while an object of exactly
// the field's declared type gets no tag. One object named by several fields
// of one text is written whole where it occurs first, with "$id" as its first
// member, and every later occurrence is {"$ref":"<that id>"}; ids are "1",
// "2", ... in text order, and objects that occur once carry no "$id".
// Reading builds one object per "$id" and makes every "$ref" name it, cycles
// included; a "$ref" must follow the "$id" it names in the text.
//
// Reading by "$type" only ever builds registered types: a type is registered
// the first time BrelmTypes::Of<T>() is called for it (writing a value, or the
// stored profile reading one as T, does that), and BRELM_REGISTER_TYPE(T) in a
// .cpp registers it at start-up, for texts read as "any value" before anything
// of that type was written or asked for in this run.

namespace Game::GlobalComponent {

class AnyValue;
using AnyList = std::vector<AnyValue>;
using AnyTable = OrderedMap<std::string, AnyValue>;

template <class T>
concept BrelmRecord = engine::JsonRecord<T> && requires {
    { T::TypeFullName } -> std::convertible_to<std::string_view>;
};

// Warnings gathered while reading (fields that kept their defaults, entries
// that were skipped); the reader's caller logs them. Keeps the first 20.
struct BrelmReadContext {
    static constexpr std::size_t kMaxWarnings = 20;
    std::vector<std::string> warnings;
    std::size_t dropped = 0;
    std::string unknownType;  // the first "$type" that named no registered type

    // A shared record read so far under its "$id".
    struct SharedObject {
        std::shared_ptr<void> object;         // points at the most-derived object
        std::type_index type = typeid(void);  // its most-derived C++ type
        std::string typeName;                 // and that type's full name
    };
    // The shared records of this read, by "$id". They stay alive until the
    // read ends, so a "$ref" to an object that only a weak field held still
    // finds it.
    std::unordered_map<std::string, SharedObject> shared;

    void Warn(std::string text) {
        if (warnings.size() < kMaxWarnings) warnings.push_back(std::move(text));
        else ++dropped;
    }
};

// What one write has seen: every shared record written so far, by the
// address of its most-derived object, with the provisional id it was given.
struct BrelmWriteContext {
    std::unordered_map<const void*, std::int64_t> shared;
    std::int64_t nextId = 1;
};

enum class BrelmKind : std::uint8_t {
    // The convertible kinds first.
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,
    DateTime,
    Enum,
    Record,
    Array,
    Dictionary,
};

// What the annotated JSON knows of one C++ type.
struct BrelmType {
    std::string fullName;       // the "$type" text
    std::string canonicalName;  // fullName without the assembly details of generic arguments
    std::type_index cppType = typeid(void);
    BrelmKind kind = BrelmKind::Record;
    // The value's JSON, without a tag of its own.
    AnnotatedJson (*write)(const std::any& value, BrelmWriteContext& ctx) = nullptr;
    // Builds a value of this type from its JSON (the content of a tagged value).
    // Returns false with `error` set when the JSON does not fit.
    bool (*read)(const AnnotatedJson& content, AnyValue& out, BrelmReadContext& ctx, std::string& error) = nullptr;
    bool (*equals)(const std::any& a, const std::any& b) = nullptr;
    // Enumerations only: the value as a number, and as text (names joined by `separator`).
    std::int64_t (*enumNumber)(const std::any& value) = nullptr;
    std::string (*enumText)(const std::any& value, std::string_view separator) = nullptr;

    // Numbers, bools, texts, dates and enumerations.
    bool IsConvertible() const { return kind <= BrelmKind::Enum; }
    // Whether a "$type" text names this type (generic arguments may carry any assembly details).
    bool Named(std::string_view name) const;
};

// A value of any registered type, or null: what the annotated JSON reads
// when the declared type is "any value".
class AnyValue {
public:
    AnyValue() = default;  // null
    AnyValue(const BrelmType& type, std::any value) : type_(&type), value_(std::move(value)) {}

    // Boxes a value: const char* and std::string_view become std::string, an
    // empty std::optional becomes null and a full one its value.
    template <class T>
    static AnyValue Of(T value);

    bool IsNull() const { return type_ == nullptr; }
    // nullptr for null.
    const BrelmType* Type() const { return type_; }
    bool IsConvertible() const { return type_ && type_->IsConvertible(); }

    // The value when it is exactly a T; nullptr otherwise.
    template <class T>
    const T* As() const {
        if (!type_ || type_->cppType != std::type_index(typeid(T))) return nullptr;
        return std::any_cast<T>(&value_);
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
    const std::any& Raw() const { return value_; }

    friend bool operator==(const AnyValue& a, const AnyValue& b) {
        if (a.type_ != b.type_) return false;
        return !a.type_ || a.type_->equals(a.value_, b.value_);
    }

private:
    const BrelmType* type_ = nullptr;
    std::any value_;
};

// The registry of the types that "$type" may name.
class BrelmTypes {
public:
    // The description of T, registered on first use.
    template <class T>
    static const BrelmType& Of();

    // The registered type that `fullName` names (exactly, or for generic types
    // with other assembly details); nullptr when none. Two C++ types with the
    // same full name (std::vector<int> and std::array<int, 3>) share it: the
    // first registered answers.
    static const BrelmType* Find(std::string_view fullName);

    // "A`2[[B, asm],[C, asm]]" -> "A`2[[B],[C]]", recursively; other names stay
    // as they are. Empty for a malformed or absurdly nested name.
    static std::string CanonicalName(std::string_view fullName);

    // The name of a generic argument: a System type gets the core library's
    // assembly details, a game type the game assembly's.
    static std::string QualifiedName(std::string_view fullName);

private:
    template <class T>
    static std::unique_ptr<BrelmType> Make();
    static const BrelmType& Add(std::unique_ptr<BrelmType> type);
};

// How one C++ type is written and read. TypeName() is its "$type" text, Write
// gives its JSON without a tag, Read fills `out` from the JSON (the content of
// a tagged value) or returns false with `error`.
template <class T, class Enable = void>
struct BrelmCodec {
    static_assert(sizeof(T) == 0, "this type cannot be written as annotated JSON");
};

// The JSON of a value of type M: codecs of containers and records take the
// write context (for shared records), the others do not need it.
template <class M>
AnnotatedJson WriteValue(const M& value, BrelmWriteContext& ctx) {
    if constexpr (requires { BrelmCodec<M>::Write(value, ctx); }) return BrelmCodec<M>::Write(value, ctx);
    else return BrelmCodec<M>::Write(value);
}

// Reads a value whose declared type is T. A tagged value is taken when its tag
// names T (its content is read), refused when the tag names another type.
template <class T>
bool ReadTyped(const AnnotatedJson& json, T& out, BrelmReadContext& ctx, std::string& error);

template <>
struct BrelmCodec<bool> {
    static constexpr BrelmKind Kind = BrelmKind::Boolean;
    static std::string TypeName() { return "System.Boolean"; }
    static AnnotatedJson Write(bool value) { return value; }
    static bool Read(const AnnotatedJson& json, bool& out, BrelmReadContext& ctx, std::string& error);
};

template <>
struct BrelmCodec<std::int32_t> {
    static constexpr BrelmKind Kind = BrelmKind::Int32;
    static std::string TypeName() { return "System.Int32"; }
    static AnnotatedJson Write(std::int32_t value) { return static_cast<std::int64_t>(value); }
    static bool Read(const AnnotatedJson& json, std::int32_t& out, BrelmReadContext& ctx, std::string& error);
};

template <>
struct BrelmCodec<std::int64_t> {
    static constexpr BrelmKind Kind = BrelmKind::Int64;
    static std::string TypeName() { return "System.Int64"; }
    static AnnotatedJson Write(std::int64_t value) { return value; }
    static bool Read(const AnnotatedJson& json, std::int64_t& out, BrelmReadContext& ctx, std::string& error);
};

// A float is rounded to 7 significant digits and written as that double
// (0.1f as 0.1); the largest finite floats, the infinities and NaN are widened
// as they are.
template <>
struct BrelmCodec<float> {
    static constexpr BrelmKind Kind = BrelmKind::Single;
    static std::string TypeName() { return "System.Single"; }
    static AnnotatedJson Write(float value);
    static bool Read(const AnnotatedJson& json, float& out, BrelmReadContext& ctx, std::string& error);
};

template <>
struct BrelmCodec<double> {
    static constexpr BrelmKind Kind = BrelmKind::Double;
    static std::string TypeName() { return "System.Double"; }
    static AnnotatedJson Write(double value) { return value; }
    static bool Read(const AnnotatedJson& json, double& out, BrelmReadContext& ctx, std::string& error);
};

template <>
struct BrelmCodec<std::string> {
    static constexpr BrelmKind Kind = BrelmKind::String;
    static std::string TypeName() { return "System.String"; }
    static AnnotatedJson Write(const std::string& value) { return value; }
    static bool Read(const AnnotatedJson& json, std::string& out, BrelmReadContext& ctx, std::string& error);
};

// Dates are the round-trip text "o" (see RoundTripDate.hpp).
template <>
struct BrelmCodec<engine::DateTime> {
    static constexpr BrelmKind Kind = BrelmKind::DateTime;
    static std::string TypeName() { return "System.DateTime"; }
    static AnnotatedJson Write(const engine::DateTime& value);
    static bool Read(const AnnotatedJson& json, engine::DateTime& out, BrelmReadContext& ctx, std::string& error);
};

// The declared type "any value": the value is written with its tag (an object
// gets "$type" as its last member, anything else is wrapped as
// {"$content":...,"$type":...}); null is written as null.
template <>
struct BrelmCodec<AnyValue> {
    static std::string TypeName() { return "System.Object"; }
    static AnnotatedJson Write(const AnyValue& value, BrelmWriteContext& ctx);
    // Untagged JSON reads as what it is: a 64-bit integer, a double, a bool, a
    // text, an AnyList or an AnyTable. A "$type" that names no registered type
    // reads as null (noted in ctx.unknownType).
    static bool Read(const AnnotatedJson& json, AnyValue& out, BrelmReadContext& ctx, std::string& error);
};

namespace detail {

// Text of an enumeration value: its member name; for flags the names of the
// set members joined by `separator`; the decimal number when no name fits.
template <class E>
std::string EnumToText(E value, std::string_view separator) {
    constexpr auto d = DescribeEnum(E{});
    using U = std::underlying_type_t<E>;
    const auto v = static_cast<U>(value);
    if (!d.flags || v == 0) {
        for (const auto& m : d.members)
            if (m.value == value) return std::string(m.name);
        return std::to_string(static_cast<long long>(v));
    }
    std::string out;
    U covered = 0;
    for (const auto& m : d.members) {
        const auto mv = static_cast<U>(m.value);
        if (mv != 0 && (v & mv) == mv && (covered & mv) != mv) {
            if (!out.empty()) out += separator;
            out += m.name;
            covered = static_cast<U>(covered | mv);
        }
    }
    if (covered != v) return std::to_string(static_cast<long long>(v));  // bits without a name
    return out;
}

std::string_view TrimSpaces(std::string_view text);
// [+-]?digits within the 64-bit range.
bool ParseDecimalInteger(std::string_view text, std::int64_t& out);

// Reads an enumeration from its text: a member name, several names joined by
// "," (combined bit-wise), or a decimal number within the underlying range.
template <class E>
bool EnumFromText(std::string_view text, E& out) {
    constexpr auto d = DescribeEnum(E{});
    using U = std::underlying_type_t<E>;
    text = TrimSpaces(text);
    if (text.empty()) return false;
    std::int64_t number = 0;
    if (ParseDecimalInteger(text, number)) {
        if constexpr (std::is_signed_v<U>) {
            if (number < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
                number > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
                return false;
        } else {
            if (number < 0 ||
                static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<U>::max()))
                return false;
        }
        out = static_cast<E>(static_cast<U>(number));
        return true;
    }
    U combined = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = TrimSpaces(text.substr(0, comma));
        bool found = false;
        for (const auto& m : d.members)
            if (m.name == name) {
                combined = static_cast<U>(combined | static_cast<U>(m.value));
                found = true;
                break;
            }
        if (!found) return false;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = static_cast<E>(combined);
    return true;
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

}  // namespace detail

template <class E>
requires DescribedEnum<E>
struct BrelmCodec<E, void> {
    static constexpr BrelmKind Kind = BrelmKind::Enum;
    static std::string TypeName() { return std::string(DescribeEnum(E{}).fullName); }
    static AnnotatedJson Write(E value) { return detail::EnumToText(value, ","); }
    static bool Read(const AnnotatedJson& json, E& out, BrelmReadContext&, std::string& error) {
        if (json.is_string() && detail::EnumFromText(json.get_ref<const std::string&>(), out)) return true;
        if (json.is_number_integer()) {
            const std::string text = std::to_string(json.get<std::int64_t>());
            if (detail::EnumFromText(text, out)) return true;
        }
        error = TypeName() + " has no member " + PrintAnnotatedJson(json);
        return false;
    }
};

template <class T>
requires BrelmRecord<T>
struct BrelmCodec<T, void> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return std::string(T::TypeFullName); }

    static AnnotatedJson Write(const T& value, BrelmWriteContext& ctx) {
        AnnotatedJson json = AnnotatedJson::object();
        auto& members = json.get_ref<AnnotatedJson::object_t&>();
        std::apply(
            [&](const auto&... field) {
                (members.emplace_back(std::string(field.name), WriteValue(value.*(field.member), ctx)), ...);
            },
            T::fields());
        return json;
    }

    // Members are matched to fields by name; a missing member leaves its field
    // as it was, an unknown member is ignored, a member that does not fit
    // leaves its field as it was with a warning. Null reads as the defaults.
    static bool Read(const AnnotatedJson& json, T& out, BrelmReadContext& ctx, std::string& error) {
        if (json.is_null()) return true;
        if (!json.is_object()) {
            error = TypeName() + " expects an object, not " + PrintAnnotatedJson(json);
            return false;
        }
        std::apply([&](const auto&... field) { (ReadField(json, field, out, ctx), ...); }, T::fields());
        return true;
    }

private:
    template <class Field>
    static void ReadField(const AnnotatedJson& json, const Field& field, T& out, BrelmReadContext& ctx) {
        const auto it = json.find(std::string(field.name));
        if (it == json.end()) return;
        auto value = out.*(field.member);
        std::string error;
        if (ReadTyped(*it, value, ctx, error)) out.*(field.member) = std::move(value);
        else ctx.Warn(TypeName() + "." + std::string(field.name) + " keeps its value: " + error);
    }
};

template <class T>
struct BrelmCodec<std::vector<T>, void> {
    static constexpr BrelmKind Kind = BrelmKind::Array;
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, AnyValue>)
            return "System.Collections.Generic.List`1[[" + BrelmTypes::QualifiedName("System.Object") + "]]";
        else return BrelmCodec<T>::TypeName() + "[]";
    }
    static AnnotatedJson Write(const std::vector<T>& values, BrelmWriteContext& ctx) {
        AnnotatedJson json = AnnotatedJson::array();
        auto& items = json.get_ref<AnnotatedJson::array_t&>();
        items.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) items.push_back(WriteValue(static_cast<T>(values[i]), ctx));
        return json;
    }
    // An element that does not fit takes T's default, with a warning. Null reads as empty.
    static bool Read(const AnnotatedJson& json, std::vector<T>& out, BrelmReadContext& ctx, std::string& error) {
        out.clear();
        if (json.is_null()) return true;
        if (!json.is_array()) {
            error = TypeName() + " expects an array, not " + PrintAnnotatedJson(json);
            return false;
        }
        out.reserve(json.size());
        for (const auto& item : json) {
            T value{};
            std::string itemError;
            if (!ReadTyped(item, value, ctx, itemError))
                ctx.Warn(TypeName() + " element " + std::to_string(out.size()) + " takes its default: " + itemError);
            out.push_back(std::move(value));
        }
        return true;
    }
};

template <class T, std::size_t N>
struct BrelmCodec<std::array<T, N>, void> {
    static constexpr BrelmKind Kind = BrelmKind::Array;
    static std::string TypeName() { return BrelmCodec<T>::TypeName() + "[]"; }
    static AnnotatedJson Write(const std::array<T, N>& values, BrelmWriteContext& ctx) {
        AnnotatedJson json = AnnotatedJson::array();
        for (const T& v : values) json.get_ref<AnnotatedJson::array_t&>().push_back(WriteValue(v, ctx));
        return json;
    }
    // Elements past the text's end keep their values; extra elements are dropped with a warning.
    static bool Read(const AnnotatedJson& json, std::array<T, N>& out, BrelmReadContext& ctx, std::string& error) {
        if (json.is_null()) return true;
        if (!json.is_array()) {
            error = TypeName() + " expects an array, not " + PrintAnnotatedJson(json);
            return false;
        }
        if (json.size() > N)
            ctx.Warn(TypeName() + " of " + std::to_string(N) + " elements drops " + std::to_string(json.size() - N) +
                     " more");
        for (std::size_t i = 0; i < N && i < json.size(); ++i) {
            T value = out[i];
            std::string itemError;
            if (ReadTyped(json[i], value, ctx, itemError)) out[i] = std::move(value);
            else ctx.Warn(TypeName() + " element " + std::to_string(i) + " keeps its value: " + itemError);
        }
        return true;
    }
};

namespace detail {

// Dictionaries: with text keys an object of one member per entry, otherwise an
// array of {"Key":...,"Value":...}, both in the map's order. Reading takes
// either form; an entry that does not fit is skipped with a warning, and a key
// given twice keeps its last value.
template <class Map, class K, class V>
struct BrelmMapCodec {
    static constexpr BrelmKind Kind = BrelmKind::Dictionary;
    static std::string TypeName() {
        return "System.Collections.Generic.Dictionary`2[[" + BrelmTypes::QualifiedName(BrelmCodec<K>::TypeName()) +
               "],[" + BrelmTypes::QualifiedName(BrelmCodec<V>::TypeName()) + "]]";
    }

    static AnnotatedJson Write(const Map& map, BrelmWriteContext& ctx) {
        if constexpr (std::is_same_v<K, std::string>) {
            AnnotatedJson json = AnnotatedJson::object();
            auto& members = json.get_ref<AnnotatedJson::object_t&>();
            for (const auto& [key, value] : map) members.emplace_back(key, WriteValue(value, ctx));
            return json;
        } else {
            AnnotatedJson json = AnnotatedJson::array();
            for (const auto& [key, value] : map) {
                AnnotatedJson pair = AnnotatedJson::object();
                auto& members = pair.get_ref<AnnotatedJson::object_t&>();
                members.emplace_back("Key", WriteValue(key, ctx));
                members.emplace_back("Value", WriteValue(value, ctx));
                json.get_ref<AnnotatedJson::array_t&>().push_back(std::move(pair));
            }
            return json;
        }
    }

    static bool Read(const AnnotatedJson& json, Map& out, BrelmReadContext& ctx, std::string& error) {
        out.clear();
        if (json.is_null()) return true;
        if (json.is_object()) {
            for (const auto& [name, item] : json.get_ref<const AnnotatedJson::object_t&>()) {
                // The annotation members are never entries.
                if (name == "$type" || name == "$content" || name == "$id" || name == "$ref") continue;
                K key{};
                V value{};
                std::string entryError;
                if (ReadTyped(AnnotatedJson(name), key, ctx, entryError) && ReadTyped(item, value, ctx, entryError))
                    Assign(out, std::move(key), std::move(value));
                else ctx.Warn(TypeName() + " skips the entry " + name + ": " + entryError);
            }
            return true;
        }
        if (!json.is_array()) {
            error = TypeName() + " expects an object or an array, not " + PrintAnnotatedJson(json);
            return false;
        }
        for (std::size_t index = 0; index < json.size(); ++index) {
            const AnnotatedJson& item = json[index];
            K key{};
            V value{};
            std::string entryError;
            const bool isPair = item.is_object() && item.contains("Key") && item.contains("Value");
            if (!isPair) entryError = "an entry is an object with \"Key\" and \"Value\"";
            else if (ReadTyped(item["Key"], key, ctx, entryError) && ReadTyped(item["Value"], value, ctx, entryError)) {
                Assign(out, std::move(key), std::move(value));
                continue;
            }
            ctx.Warn(TypeName() + " skips entry " + std::to_string(index) + ": " + entryError);
        }
        return true;
    }

private:
    static void Assign(Map& map, K key, V value) {
        if constexpr (requires { map.InsertOrAssign(key, value); }) map.InsertOrAssign(key, std::move(value));
        else map.insert_or_assign(std::move(key), std::move(value));
    }
};

}  // namespace detail

template <class K, class V>
struct BrelmCodec<OrderedMap<K, V>, void> : detail::BrelmMapCodec<OrderedMap<K, V>, K, V> {};

template <class K, class V, class C, class A>
struct BrelmCodec<std::map<K, V, C, A>, void> : detail::BrelmMapCodec<std::map<K, V, C, A>, K, V> {};

// ---- engine values ---------------------------------------------------------

namespace detail {
// Reads the members of a vector or rotation that the object holds; one that
// is not a number fails the whole value.
bool ReadFloatMembers(const AnnotatedJson& json, std::string_view typeName, const char* const* names, float* values,
                      std::size_t count, std::string& error);
}  // namespace detail

// A 3D vector: {"x":..,"y":..,"z":..}, each a float as System.Single writes it.
template <>
struct BrelmCodec<engine::Vec3> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return "engine.Vec3"; }
    static AnnotatedJson Write(const engine::Vec3& value);
    // Members missing from the object keep their values.
    static bool Read(const AnnotatedJson& json, engine::Vec3& out, BrelmReadContext& ctx, std::string& error);
};

// A rotation: {"x":..,"y":..,"z":..,"w":..}.
template <>
struct BrelmCodec<engine::Quat> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return "engine.Quat"; }
    static AnnotatedJson Write(const engine::Quat& value);
    static bool Read(const AnnotatedJson& json, engine::Quat& out, BrelmReadContext& ctx, std::string& error);
};

namespace detail {
void WarnSceneReference(BrelmReadContext& ctx, const AnnotatedJson& json);
}  // namespace detail

// A reference to a scene object lives only while the scene does: it is
// written as null, and reading leaves it empty (the owner finds the object at
// run time). A stored value other than null is noted in a warning.
template <class T>
struct BrelmCodec<engine::Ref<T>, void> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return "engine.Object"; }
    static AnnotatedJson Write(const engine::Ref<T>&) { return nullptr; }
    static bool Read(const AnnotatedJson& json, engine::Ref<T>& out, BrelmReadContext& ctx, std::string&) {
        out = engine::Ref<T>();
        if (!json.is_null()) detail::WarnSceneReference(ctx, json);
        return true;
    }
};

// ---- shared records ----------------------------------------------------------

template <class T>
concept BrelmSharedRecord = BrelmRecord<T> && std::is_polymorphic_v<T> && std::default_initializable<T>;

// The records that a field declared as Base may hold: Base itself and the
// classes registered with BRELM_REGISTER_DERIVED(Base, Derived). A class
// derived in several steps is registered with every base a field may be
// declared as.
template <class Base>
requires BrelmSharedRecord<Base>
class BrelmSubtypes {
public:
    struct Entry {
        std::string fullName;  // its "$type" text
        std::type_index cppType = typeid(void);
        // A new default object, pointing at its most-derived type.
        std::shared_ptr<void> (*make)() = nullptr;
        // An object made by `make` (or read under another base) as a Base.
        std::shared_ptr<Base> (*fromObject)(const std::shared_ptr<void>& object) = nullptr;
        // The object's members, without "$id" or "$type".
        AnnotatedJson (*write)(const Base& object, BrelmWriteContext& ctx) = nullptr;
        // Fills the object's fields from its JSON object.
        bool (*read)(const AnnotatedJson& json, Base& object, BrelmReadContext& ctx, std::string& error) = nullptr;
    };

    template <class Derived>
    requires BrelmRecord<Derived> && std::derived_from<Derived, Base> && std::default_initializable<Derived>
    static void Add() {
        Entry e;
        e.fullName = std::string(Derived::TypeFullName);
        e.cppType = typeid(Derived);
        e.make = []() -> std::shared_ptr<void> { return std::make_shared<Derived>(); };
        e.fromObject = [](const std::shared_ptr<void>& object) -> std::shared_ptr<Base> {
            return std::static_pointer_cast<Derived>(object);
        };
        e.write = [](const Base& object, BrelmWriteContext& ctx) -> AnnotatedJson {
            return BrelmCodec<Derived>::Write(static_cast<const Derived&>(object), ctx);
        };
        e.read = [](const AnnotatedJson& json, Base& object, BrelmReadContext& ctx, std::string& error) -> bool {
            return BrelmCodec<Derived>::Read(json, static_cast<Derived&>(object), ctx, error);
        };
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& known : r.entries)
            if (known->cppType == e.cppType) return;
        r.entries.push_back(std::make_unique<Entry>(std::move(e)));
    }

    // The entry of that C++ type, or nullptr when it is not Base or registered under it.
    static const Entry* ByType(std::type_index type) {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& e : r.entries)
            if (e->cppType == type) return e.get();
        return nullptr;
    }
    // The entry whose full name is `name`, or nullptr.
    static const Entry* ByName(std::string_view name) {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& e : r.entries)
            if (e->fullName == name) return e.get();
        return nullptr;
    }

private:
    struct Registry {
        std::mutex mutex;
        std::vector<std::unique_ptr<Entry>> entries;
    };
    static Registry& registry() {
        static Registry r;
        static const bool baseAdded = (AddBase(r), true);
        (void)baseAdded;
        return r;
    }
    static void AddBase(Registry& r) {
        Entry e;
        e.fullName = std::string(Base::TypeFullName);
        e.cppType = typeid(Base);
        e.make = []() -> std::shared_ptr<void> { return std::make_shared<Base>(); };
        e.fromObject = [](const std::shared_ptr<void>& object) -> std::shared_ptr<Base> {
            return std::static_pointer_cast<Base>(object);
        };
        e.write = [](const Base& object, BrelmWriteContext& ctx) -> AnnotatedJson {
            return BrelmCodec<Base>::Write(object, ctx);
        };
        e.read = [](const AnnotatedJson& json, Base& object, BrelmReadContext& ctx, std::string& error) -> bool {
            return BrelmCodec<Base>::Read(json, object, ctx, error);
        };
        r.entries.push_back(std::make_unique<Entry>(std::move(e)));
    }
};

namespace detail {

template <class T>
struct IsSharedHandle : std::false_type {};
template <class T>
struct IsSharedHandle<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSharedHandle<std::weak_ptr<T>> : std::true_type {};

void LogUnregisteredSubtype(std::string_view baseName, const char* cppName);
std::string DescribeJson(const AnnotatedJson& json);

template <class Base>
AnnotatedJson WriteShared(const Base* object, BrelmWriteContext& ctx) {
    if (!object) return nullptr;
    const void* address = dynamic_cast<const void*>(object);
    if (const auto known = ctx.shared.find(address); known != ctx.shared.end()) {
        AnnotatedJson ref = AnnotatedJson::object();
        ref.get_ref<AnnotatedJson::object_t&>().emplace_back("$ref", std::to_string(known->second));
        return ref;
    }
    using Subtypes = BrelmSubtypes<Base>;
    const typename Subtypes::Entry* entry = Subtypes::ByType(typeid(*object));
    if (!entry) {
        LogUnregisteredSubtype(Base::TypeFullName, typeid(*object).name());
        return nullptr;
    }
    const std::int64_t id = ctx.nextId++;
    ctx.shared.emplace(address, id);
    AnnotatedJson fields = entry->write(*object, ctx);
    AnnotatedJson json = AnnotatedJson::object();
    auto& members = json.get_ref<AnnotatedJson::object_t&>();
    members.emplace_back("$id", std::to_string(id));
    for (auto& member : fields.get_ref<AnnotatedJson::object_t&>()) members.push_back(std::move(member));
    if (entry->cppType != std::type_index(typeid(Base))) members.emplace_back("$type", entry->fullName);
    return json;
}

template <class Base>
bool ReadShared(const AnnotatedJson& json, std::shared_ptr<Base>& out, BrelmReadContext& ctx, std::string& error) {
    using Subtypes = BrelmSubtypes<Base>;
    const std::string baseName(Base::TypeFullName);
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_object()) {
        error = baseName + " expects an object, not " + DescribeJson(json);
        return false;
    }
    if (const auto ref = json.find("$ref"); ref != json.end()) {
        if (!ref->is_string()) {
            error = "\"$ref\" holds " + DescribeJson(*ref) + ", not an identifier";
            return false;
        }
        const std::string& id = ref->template get_ref<const std::string&>();
        const auto known = ctx.shared.find(id);
        if (known == ctx.shared.end()) {
            error = "\"$ref\" " + id + " names no object written before it";
            return false;
        }
        const typename Subtypes::Entry* entry = Subtypes::ByType(known->second.type);
        if (!entry) {
            error = "\"$ref\" " + id + " names a " + known->second.typeName + " where a " + baseName + " belongs";
            return false;
        }
        out = entry->fromObject(known->second.object);
        return true;
    }
    const typename Subtypes::Entry* entry = Subtypes::ByType(typeid(Base));
    if (const auto tag = json.find("$type"); tag != json.end()) {
        if (!tag->is_string()) {
            error = "\"$type\" holds " + DescribeJson(*tag) + ", not a type name";
            return false;
        }
        const std::string& name = tag->template get_ref<const std::string&>();
        entry = Subtypes::ByName(name);
        if (!entry) {
            error = "holds a " + name + " where a " + baseName + " belongs";
            return false;
        }
    }
    std::shared_ptr<void> object = entry->make();
    std::shared_ptr<Base> typed = entry->fromObject(object);
    if (const auto id = json.find("$id"); id != json.end()) {
        if (!id->is_string())
            ctx.Warn(baseName + " \"$id\" holds " + DescribeJson(*id) + ", not an identifier; no \"$ref\" can name it");
        else if (!ctx.shared
                      .try_emplace(id->template get<std::string>(),
                                   BrelmReadContext::SharedObject{object, entry->cppType, entry->fullName})
                      .second)
            ctx.Warn(baseName + " \"$id\" " + id->template get<std::string>() +
                     " is given twice; later \"$ref\"s name the first object");
    }
    if (!entry->read(json, *typed, ctx, error)) return false;
    out = std::move(typed);
    return true;
}

}  // namespace detail

// An owning field of a shared record (see the top of this file).
template <class T>
requires BrelmSharedRecord<T>
struct BrelmCodec<std::shared_ptr<T>, void> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return std::string(T::TypeFullName); }
    static AnnotatedJson Write(const std::shared_ptr<T>& value, BrelmWriteContext& ctx) {
        return detail::WriteShared<T>(value.get(), ctx);
    }
    static bool Read(const AnnotatedJson& json, std::shared_ptr<T>& out, BrelmReadContext& ctx, std::string& error) {
        return detail::ReadShared<T>(json, out, ctx, error);
    }
};

// A field that names a shared record owned elsewhere: written like an owning
// field (null once the object is gone); read, it names the object that the
// text builds, which lives as long as an owning field holds it.
template <class T>
requires BrelmSharedRecord<T>
struct BrelmCodec<std::weak_ptr<T>, void> {
    static constexpr BrelmKind Kind = BrelmKind::Record;
    static std::string TypeName() { return std::string(T::TypeFullName); }
    static AnnotatedJson Write(const std::weak_ptr<T>& value, BrelmWriteContext& ctx) {
        const std::shared_ptr<T> object = value.lock();
        return detail::WriteShared<T>(object.get(), ctx);
    }
    static bool Read(const AnnotatedJson& json, std::weak_ptr<T>& out, BrelmReadContext& ctx, std::string& error) {
        std::shared_ptr<T> object;
        if (!detail::ReadShared<T>(json, object, ctx, error)) return false;
        out = object;
        return true;
    }
};

// Rewrites the provisional ids of one written text: "$id" is dropped from
// objects that no "$ref" names, and the others are numbered "1", "2", ... in
// text order. Called once on the whole text after writing.
void FinishReferences(AnnotatedJson& json);

// ---- templates of the registry and the value box -------------------------

namespace detail {
// Whether two values of T compare with ==: containers answer for their
// elements (their own == is declared for any element type), a weak link never.
template <class T>
struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <class T>
struct Comparable<std::weak_ptr<T>> : std::false_type {};
template <class T, class A>
struct Comparable<std::vector<T, A>> : Comparable<T> {};
template <class T, std::size_t N>
struct Comparable<std::array<T, N>> : Comparable<T> {};
template <class K, class V>
struct Comparable<OrderedMap<K, V>> : std::bool_constant<Comparable<K>::value && Comparable<V>::value> {};
template <class K, class V, class C, class A>
struct Comparable<std::map<K, V, C, A>> : std::bool_constant<Comparable<K>::value && Comparable<V>::value> {};
}  // namespace detail

template <class T>
const BrelmType& BrelmTypes::Of() {
    static_assert(!std::is_same_v<T, AnyValue>, "AnyValue is the declared type of any value, not a stored type");
    static const BrelmType& type = Add(Make<T>());
    return type;
}

template <class T>
std::unique_ptr<BrelmType> BrelmTypes::Make() {
    auto t = std::make_unique<BrelmType>();
    t->fullName = BrelmCodec<T>::TypeName();
    t->canonicalName = CanonicalName(t->fullName);
    t->cppType = typeid(T);
    t->kind = BrelmCodec<T>::Kind;
    t->write = [](const std::any& value, BrelmWriteContext& ctx) -> AnnotatedJson {
        return WriteValue(*std::any_cast<T>(&value), ctx);
    };
    t->read = [](const AnnotatedJson& content, AnyValue& out, BrelmReadContext& ctx, std::string& error) -> bool {
        T value{};
        if (!BrelmCodec<T>::Read(content, value, ctx, error)) return false;
        out = AnyValue(Of<T>(), std::any(std::move(value)));
        return true;
    };
    t->equals = [](const std::any& a, const std::any& b) -> bool {
        if constexpr (detail::Comparable<T>::value) return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
        else return false;
    };
    if constexpr (std::is_enum_v<T>) {
        t->enumNumber = [](const std::any& value) -> std::int64_t {
            return static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(*std::any_cast<T>(&value)));
        };
        t->enumText = [](const std::any& value, std::string_view separator) -> std::string {
            return detail::EnumToText(*std::any_cast<T>(&value), separator);
        };
    }
    return t;
}

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
AnyValue AnyValue::Of(T value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, AnyValue>) {
        return value;
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return value ? Of(std::string(value)) : AnyValue();
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        return Of(std::string(value));
    } else if constexpr (detail::IsOptional<D>::value) {
        return value ? Of(std::move(*value)) : AnyValue();
    } else {
        return AnyValue(BrelmTypes::Of<D>(), std::any(std::move(value)));
    }
}

template <class T>
bool ReadTyped(const AnnotatedJson& json, T& out, BrelmReadContext& ctx, std::string& error) {
    if constexpr (std::is_same_v<T, AnyValue>) {
        return BrelmCodec<AnyValue>::Read(json, out, ctx, error);
    } else if constexpr (detail::IsSharedHandle<T>::value) {
        // A shared record's "$type" names the derived record it holds.
        return BrelmCodec<T>::Read(json, out, ctx, error);
    } else {
        const AnnotatedJson* content = &json;
        if (json.is_object()) {
            const auto tag = json.find("$type");
            if (tag != json.end() && tag->is_string()) {
                const BrelmType& own = BrelmTypes::Of<T>();
                const auto& name = tag->template get_ref<const std::string&>();
                if (!own.Named(name)) {
                    error = "holds a " + name + " where a " + own.fullName + " belongs";
                    return false;
                }
                const auto wrapped = json.find("$content");
                if (wrapped != json.end()) content = &*wrapped;
            }
        }
        return BrelmCodec<T>::Read(*content, out, ctx, error);
    }
}

}  // namespace Game::GlobalComponent

// Registers T at start-up so that "$type" can name it before anything was
// written in this run. Use an alias for a type with commas in its name.
#define BRELM_REGISTER_TYPE(T) BRELM_REGISTER_TYPE_(T, __COUNTER__)
#define BRELM_REGISTER_TYPE_(T, N)                                       \
    [[maybe_unused]] static const bool ENGINE_CAT(brelmRegistered_, N) = \
        (::Game::GlobalComponent::BrelmTypes::Of<T>(), true)

// Registers Derived as a record that fields declared as Base may hold.
#define BRELM_REGISTER_DERIVED(Base, Derived) BRELM_REGISTER_DERIVED_(Base, Derived, __COUNTER__)
#define BRELM_REGISTER_DERIVED_(Base, Derived, N)                     \
    [[maybe_unused]] static const bool ENGINE_CAT(brelmDerived_, N) = \
        (::Game::GlobalComponent::BrelmSubtypes<Base>::template Add<Derived>(), true)
