#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/Json.hpp"
#include "engine/math/Vec3.hpp"

// Field-name mapping between plain records and JSON objects.
//
// A record lists its fields once, by name and member pointer:
//
//   struct CustomConfig {
//       int temp = 0;
//       std::vector<Entry> entries;
//       static constexpr auto fields() {
//           return std::tuple{ENGINE_FIELD(CustomConfig, temp), ENGINE_FIELD(CustomConfig, entries)};
//       }
//   };
//
// A derived record lists its base's fields too:
//   std::tuple_cat(Base::fields(), std::tuple{ENGINE_FIELD(Derived, extra)}).
//
// Reading (fromJson) matches members to fields by name: a member that is missing
// leaves its field as it was (the record's default), a member of no field is
// ignored, and a member of the wrong type (or out of the field's range) logs a
// warning naming the field and leaves that field as it was; every other field
// still loads. Writing (toJson) gives one member per field.
//
// Supported field types: bool; integer types; float, double; enumerations
// (as their numbers); std::string; Vec3 (as {"x":..,"y":..,"z":..}); records with
// fields(); std::vector of any of these; std::map from std::string to any of
// these (a JSON object). Other types get a JsonCodec specialisation.

namespace engine {

// One named field of a record: `name` is the JSON member name.
template <class Owner, class M>
struct FieldDesc {
    std::string_view name;
    M Owner::*member;
};

template <class Owner, class M>
constexpr FieldDesc<Owner, M> field(std::string_view name, M Owner::*member) {
    return {name, member};
}

// The field `member` of `Type` under its own name.
#define ENGINE_FIELD(Type, member) ::engine::field(#member, &Type::member)

template <class T>
concept JsonRecord = requires {
    T::fields();
};

// Keeps the position inside the document for warnings ("parts[2].speed") and
// counts them.
class JsonReader {
public:
    // `source` names the document in warnings (a resource or file name); may be empty.
    explicit JsonReader(std::string_view source = {}) : source_(source) {}

    void pushMember(std::string_view name);
    void pushIndex(std::size_t index);
    void pop();

    // Logs "<source>: field '<path>' expects <expected> but holds <what value holds>;
    // it keeps its default".
    void mismatch(std::string_view expected, const Json& value);

    int warnings() const { return warnings_; }

private:
    std::string source_;
    std::string path_;
    std::vector<std::size_t> marks_;
    int warnings_ = 0;
};

// How one C++ type reads from and writes to JSON. read() returns false, after
// reporting through the reader, when the value does not fit; `out` is then
// unchanged.
template <class T, class Enable = void>
struct JsonCodec {
    static_assert(sizeof(T) == 0, "no JsonCodec for this field type");
};

namespace detail {
// The float's shortest decimal text as a double, so 0.1f is written as 0.1.
double floatForJson(float value);
}  // namespace detail

template <>
struct JsonCodec<bool> {
    static bool read(const Json& j, bool& out, JsonReader& r) {
        if (!j.is_boolean()) {
            r.mismatch("true or false", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static Json write(bool v) { return v; }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const Json& j, T& out, JsonReader& r) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(L::max())) {
                out = static_cast<T>(v);
                return true;
            }
        } else if (j.is_number_integer()) {
            const std::int64_t v = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v >= static_cast<std::int64_t>(L::min()) && v <= static_cast<std::int64_t>(L::max())) {
                    out = static_cast<T>(v);
                    return true;
                }
            } else if (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(L::max())) {
                out = static_cast<T>(v);
                return true;
            }
        } else if (j.is_number_float()) {
            // 3.0 is accepted as 3; 3.5, NaN and values out of range are not.
            const double d = j.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && static_cast<long double>(d) >= L::min() &&
                static_cast<long double>(d) <= L::max()) {
                out = static_cast<T>(d);
                return true;
            }
        }
        r.mismatch("an integer from " + std::to_string(L::min()) + " to " + std::to_string(L::max()), j);
        return false;
    }
    static Json write(T v) { return v; }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const Json& j, T& out, JsonReader& r) {
        if (!j.is_number()) {
            r.mismatch("a number", j);
            return false;
        }
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            r.mismatch("a number within the float range", j);
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
    // NaN and infinities have no JSON form and are written as null.
    static Json write(T v) {
        if constexpr (std::is_same_v<T, float>) return detail::floatForJson(v);
        else return static_cast<double>(v);
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool read(const Json& j, T& out, JsonReader& r) {
        U number{};
        if (!JsonCodec<U>::read(j, number, r)) return false;
        out = static_cast<T>(number);
        return true;
    }
    static Json write(T v) { return static_cast<U>(v); }
};

template <>
struct JsonCodec<std::string> {
    static bool read(const Json& j, std::string& out, JsonReader& r) {
        if (!j.is_string()) {
            r.mismatch("a string", j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct JsonCodec<Vec3> {
    static bool read(const Json& j, Vec3& out, JsonReader& r) {
        if (!j.is_object()) {
            r.mismatch("an object {\"x\", \"y\", \"z\"}", j);
            return false;
        }
        readAxis(j, "x", out.x, r);
        readAxis(j, "y", out.y, r);
        readAxis(j, "z", out.z, r);
        return true;
    }
    static Json write(const Vec3& v) {
        return Json{
            {"x", detail::floatForJson(v.x)}, {"y", detail::floatForJson(v.y)}, {"z", detail::floatForJson(v.z)}};
    }

private:
    static void readAxis(const Json& j, std::string_view name, float& out, JsonReader& r) {
        const auto it = j.find(name);
        if (it == j.end()) return;
        r.pushMember(name);
        JsonCodec<float>::read(*it, out, r);
        r.pop();
    }
};

template <class E, class A>
struct JsonCodec<std::vector<E, A>> {
    // An element that does not fit (a wrong scalar, a non-object for a record)
    // leaves the whole list as it was; a record element with a bad member of its
    // own keeps that member's default and stays in the list.
    static bool read(const Json& j, std::vector<E, A>& out, JsonReader& r) {
        if (!j.is_array()) {
            r.mismatch("an array", j);
            return false;
        }
        std::vector<E, A> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            E item{};  // read aside: std::vector<bool> has no element references
            r.pushIndex(i);
            const bool ok = JsonCodec<E>::read(j[i], item, r);
            r.pop();
            if (!ok) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json write(const std::vector<E, A>& v) {
        Json array = Json::array();
        for (const E& e : v) array.push_back(JsonCodec<E>::write(e));
        return array;
    }
};

template <class V, class C, class A>
struct JsonCodec<std::map<std::string, V, C, A>> {
    static bool read(const Json& j, std::map<std::string, V, C, A>& out, JsonReader& r) {
        if (!j.is_object()) {
            r.mismatch("an object", j);
            return false;
        }
        std::map<std::string, V, C, A> items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            r.pushMember(it.key());
            const bool ok = JsonCodec<V>::read(it.value(), items[it.key()], r);
            r.pop();
            if (!ok) return false;
        }
        out = std::move(items);
        return true;
    }
    static Json write(const std::map<std::string, V, C, A>& v) {
        Json object = Json::object();
        for (const auto& [key, value] : v) object[key] = JsonCodec<V>::write(value);
        return object;
    }
};

template <JsonRecord T>
struct JsonCodec<T> {
    static bool read(const Json& j, T& out, JsonReader& r) {
        if (!j.is_object()) {
            r.mismatch("an object", j);
            return false;
        }
        std::apply([&](const auto&... f) { (readField(j, out, f, r), ...); }, T::fields());
        return true;
    }
    static Json write(const T& v) {
        Json object = Json::object();
        std::apply([&](const auto&... f) { ((object[std::string(f.name)] = writeField(v, f)), ...); }, T::fields());
        return object;
    }

private:
    template <class Owner, class M>
    static void readField(const Json& j, T& out, const FieldDesc<Owner, M>& f, JsonReader& r) {
        const auto it = j.find(f.name);
        if (it == j.end()) return;
        r.pushMember(f.name);
        JsonCodec<M>::read(*it, static_cast<Owner&>(out).*(f.member), r);
        r.pop();
    }
    template <class Owner, class M>
    static Json writeField(const T& v, const FieldDesc<Owner, M>& f) {
        return JsonCodec<M>::write(static_cast<const Owner&>(v).*(f.member));
    }
};

// Fills the fields of `out` from the members of `json` (see the top of this
// file). Returns false, with a warning, only when `json` is not an object (then
// nothing changes); wrong members are warned about one by one. `source` names
// the document in warnings.
template <JsonRecord T>
bool fromJson(const Json& json, T& out, std::string_view source = {}) {
    JsonReader reader(source);
    return JsonCodec<T>::read(json, out, reader);
}

// One member per field, named as the field.
template <JsonRecord T>
Json toJson(const T& value) {
    return JsonCodec<T>::write(value);
}

}  // namespace engine
