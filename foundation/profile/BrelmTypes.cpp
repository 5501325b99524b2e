/*
 * Converts values to and from annotated JSON and keeps the table of types that a "$type" tag can
 * name. Reading any value looks the tag up in that table and hands the content to the reader of
 * the type found; writing does the reverse and adds the tag. The codecs report failure through a
 * bool and an error text, while lists and tables turn a bad entry into a warning and read on.
 * Shared records are written with provisional ids, which a last pass over the finished tree thins
 * out and renumbers. The table is shared by all threads and guarded by one lock.
 */
#include "foundation/profile/BrelmTypes.hpp"

#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "foundation/time/RoundTripDate.hpp"

namespace Game::GlobalComponent {

namespace {

// Types register from start-up code and on first use; a lock keeps a lookup
// from meeting a registration on another thread.
struct Registry {
    std::mutex mutex;
    // Owns the types; both maps only point at them. Holding them by unique_ptr keeps their
    // addresses fixed while the vector grows, and nothing is ever removed, so a pointer from a
    // lookup stays valid after the lock is released.
    std::vector<std::unique_ptr<BrelmType>> types;
    std::unordered_map<std::string, const BrelmType*> byName;
    std::unordered_map<std::string, const BrelmType*> byCanonicalName;
};

// Built on the first call, so a registration that runs during static initialization finds it ready
// whatever the order of the source files.
Registry& registry() {
    static Registry r;
    return r;
}

std::string describe(const AnnotatedJson& json) {
    std::string text = PrintAnnotatedJson(json);
    // Keeps error texts short: 41 characters become the first 37 plus three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// .NET's Convert.ToInt32/ToInt64 of a double: round half to even, refuse what
// is out of range (NaN included).
bool roundedInteger(double value, double low, double high, std::int64_t& out) {
    // Written as a negated range test because every comparison with NaN is false, so NaN is
    // refused here. The cast below relies on this check. With the default rounding mode, 2.5 gives
    // 2 and 3.5 gives 4.
    if (!(value >= low && value < high)) return false;
    out = static_cast<std::int64_t>(std::nearbyint(value));
    return true;
}

// Copies one type name of a generic argument list without its assembly
// details. `pos` is at the name's start; stops at the ']' that closes the
// argument (not consumed). Returns false for a malformed name.
bool canonicalType(std::string_view s, std::size_t& pos, std::string& out, int depth);

// Handles the bracketed part of a generic name. For List`1[[System.Int32, mscorlib]] it copies
// both opening brackets, lets canonicalType copy System.Int32 up to the comma, skips ", mscorlib"
// and copies the closing brackets, giving List`1[[System.Int32]].
bool canonicalArguments(std::string_view s, std::size_t& pos, std::string& out, int depth) {
    // At "[[": one or more "[name, assembly]" separated by ',' and closed by ']'.
    out += '[';
    ++pos;
    while (true) {
        if (pos >= s.size() || s[pos] != '[') return false;
        ++pos;
        out += '[';
        if (!canonicalType(s, pos, out, depth + 1)) return false;
        // Skip the assembly details up to this argument's closing bracket.
        int nested = 0;
        // Counts brackets inside the skipped details, so only a ']' at depth 0 ends the argument.
        while (pos < s.size() && !(s[pos] == ']' && nested == 0)) {
            if (s[pos] == '[') ++nested;
            else if (s[pos] == ']') --nested;
            ++pos;
        }
        if (pos >= s.size()) return false;
        ++pos;  // the argument's ']'
        out += ']';
        // The next argument must open right after the comma; a space there makes the whole name
        // malformed.
        if (pos < s.size() && s[pos] == ',') {
            out += ',';
            ++pos;
            continue;
        }
        if (pos < s.size() && s[pos] == ']') {
            ++pos;
            out += ']';
            return true;
        }
        return false;
    }
}

bool canonicalType(std::string_view s, std::size_t& pos, std::string& out, int depth) {
    // Limits the recursion, since names can come straight from the text being read. The outermost
    // name has depth 0, so arguments may nest eight levels deep.
    if (depth > 8) return false;
    while (pos < s.size() && s[pos] != '[' && s[pos] != ']' && s[pos] != ',') out += s[pos++];
    // Loops because suffixes can follow one another: a generic argument list may be followed by
    // "[]", and "[]" may repeat. A '[' followed by anything but ']' or '[' fails, as in "[,]".
    while (pos < s.size() && s[pos] == '[') {
        if (pos + 1 < s.size() && s[pos + 1] == ']') {  // array suffix
            out += "[]";
            pos += 2;
        } else if (pos + 1 < s.size() && s[pos + 1] == '[') {
            if (!canonicalArguments(s, pos, out, depth)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- registry ---------------------------------------------------------------

bool BrelmType::Named(std::string_view name) const {
    if (name == fullName) return true;
    // Without a bracket there are no arguments whose assembly details could differ, so the exact
    // comparison has already decided.
    if (name.find('[') == std::string_view::npos) return false;
    const std::string canonical = BrelmTypes::CanonicalName(name);
    // A malformed name has an empty canonical form; without the first test it would match a type
    // whose own canonicalName is empty.
    return !canonical.empty() && canonical == canonicalName;
}

const BrelmType& BrelmTypes::Add(std::unique_ptr<BrelmType> type) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Taken before the move, which leaves `type` empty.
    const BrelmType* raw = type.get();
    r.types.push_back(std::move(type));
    // The first registration of a name wins. A later one is still owned and returned, but lookups
    // by that name keep giving the first.
    r.byName.try_emplace(raw->fullName, raw);
    if (!raw->canonicalName.empty()) r.byCanonicalName.try_emplace(raw->canonicalName, raw);
    return *raw;
}

const BrelmType* BrelmTypes::Find(std::string_view fullName) {
    // Worked out before the lock is taken, so other threads don't wait for the name parsing.
    const std::string canonical =
        fullName.find('[') == std::string_view::npos ? std::string() : CanonicalName(fullName);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The exact name goes first; the canonical form only serves generic names whose assembly
    // details are spelled differently from the registered ones.
    if (auto it = r.byName.find(std::string(fullName)); it != r.byName.end()) return it->second;
    if (canonical.empty()) return nullptr;
    auto it = r.byCanonicalName.find(canonical);
    return it == r.byCanonicalName.end() ? nullptr : it->second;
}

std::string BrelmTypes::CanonicalName(std::string_view fullName) {
    std::string out;
    std::size_t pos = 0;
    // The whole text must be used up. A name followed by its own assembly details, such as
    // "System.Int32, mscorlib", stops at the comma and gives an empty result, which callers take
    // as "no canonical form".
    if (!canonicalType(fullName, pos, out, 0) || pos != fullName.size()) return {};
    return out;
}

std::string BrelmTypes::QualifiedName(std::string_view fullName) {
    std::string out(fullName);
    // A starts-with test that includes the dot: System.Int32 takes this branch, a name such as
    // Systematic the other.
    if (fullName.rfind("System.", 0) == 0)
        out += ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    else out += ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return out;
}

// ---- primitive codecs ----------------------------------------------------------

bool BrelmCodec<bool>::Read(const AnnotatedJson& json, bool& out, BrelmReadContext&, std::string& error) {
    if (!json.is_boolean()) {
        error = "System.Boolean expects true or false, not " + describe(json);
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool BrelmCodec<std::int32_t>::Read(const AnnotatedJson& json, std::int32_t& out, BrelmReadContext&,
                                    std::string& error) {
    std::int64_t value = 0;
    if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
        // An integer outside the range falls through to the error below instead of being cut to 32
        // bits.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(value);
            return true;
        }
    } else if (json.is_number_float() && roundedInteger(json.get<double>(), -2147483648.5, 2147483647.5, value)) {
        // The bounds let through exactly what rounds into range: 2147483647.4 gives 2147483647,
        // while 2147483647.5 is refused because it would round up to 2147483648. At the low end
        // -2147483648.5 is accepted, as the tie goes to the even -2147483648.
        out = static_cast<std::int32_t>(value);
        return true;
    }
    error = "System.Int32 expects a 32-bit integer, not " + describe(json);
    return false;
}

bool BrelmCodec<std::int64_t>::Read(const AnnotatedJson& json, std::int64_t& out, BrelmReadContext&,
                                    std::string& error) {
    if (json.is_number_integer()) {
        out = json.get<std::int64_t>();
        return true;
    }
    // The upper bound is 2^63 and is itself excluded, as it is one more than the largest 64-bit
    // integer. The next smaller double already fits.
    if (json.is_number_float() &&
        roundedInteger(json.get<double>(), -9223372036854775808.0, 9223372036854775808.0, out))
        return true;
    error = "System.Int64 expects an integer, not " + describe(json);
    return false;
}

AnnotatedJson BrelmCodec<float>::Write(float value) {
    constexpr float max = std::numeric_limits<float>::max();
    // The largest float skips the rounding because seven digits would turn 3.40282347e38 into
    // 3.402823e38, a smaller number that no longer reads back as the maximum. Infinities and NaN
    // have no digits to round.
    if (!std::isfinite(value) || value == max || value == -max) return static_cast<double>(value);
    return RoundFloatToSevenDigits(value);
}

bool BrelmCodec<float>::Read(const AnnotatedJson& json, float& out, BrelmReadContext&, std::string& error) {
    // Whole numbers may be written without a decimal point, so 5 is accepted as 5.0. Above 2^24
    // not every integer has an exact float, and the nearest one is taken.
    if (json.is_number_integer()) {
        out = static_cast<float>(json.get<std::int64_t>());
        return true;
    }
    if (json.is_number_float()) {
        out = NarrowToFloat(json.get<double>());
        return true;
    }
    error = "System.Single expects a number, not " + describe(json);
    return false;
}

bool BrelmCodec<double>::Read(const AnnotatedJson& json, double& out, BrelmReadContext&, std::string& error) {
    if (json.is_number_integer()) {
        out = static_cast<double>(json.get<std::int64_t>());
        return true;
    }
    if (json.is_number_float()) {
        out = json.get<double>();
        return true;
    }
    error = "System.Double expects a number, not " + describe(json);
    return false;
}

bool BrelmCodec<std::string>::Read(const AnnotatedJson& json, std::string& out, BrelmReadContext&, std::string& error) {
    if (json.is_string()) {
        out = json.get_ref<const std::string&>();
        return true;
    }
    if (json.is_null()) {  // a text field that held no text
        out.clear();
        return true;
    }
    error = "System.String expects a text, not " + describe(json);
    return false;
}

AnnotatedJson BrelmCodec<engine::DateTime>::Write(const engine::DateTime& value) {
    return FormatRoundTripDate(value, CurrentUtcOffsetMinutes());
}

bool BrelmCodec<engine::DateTime>::Read(const AnnotatedJson& json, engine::DateTime& out, BrelmReadContext&,
                                        std::string& error) {
    // A text that does not parse as a date ends in the same error as a value that is no text at
    // all, and `out` keeps its value.
    if (json.is_string()) {
        if (auto date = ParseRoundTripDate(json.get_ref<const std::string&>(), CurrentUtcOffsetMinutes())) {
            out = *date;
            return true;
        }
    }
    error = "System.DateTime expects a round-trip date text, not " + describe(json);
    return false;
}

// ---- any value -------------------------------------------------------------

AnnotatedJson BrelmCodec<AnyValue>::Write(const AnyValue& value, BrelmWriteContext& ctx) {
    if (value.IsNull()) return nullptr;
    const BrelmType& type = *value.Type();
    AnnotatedJson content = type.write(value.Raw(), ctx);
    if (content.is_object()) {
        // Appended straight to the member list, which puts the tag last and leaves the codec's own
        // member order alone.
        content.get_ref<AnnotatedJson::object_t&>().emplace_back("$type", type.fullName);
        return content;
    }
    AnnotatedJson wrapped = AnnotatedJson::object();
    auto& members = wrapped.get_ref<AnnotatedJson::object_t&>();
    members.emplace_back("$content", std::move(content));
    members.emplace_back("$type", type.fullName);
    return wrapped;
}

// Untagged values get a type from their JSON kind alone: a bare 5 becomes an Int64, while
// {"$content":5,"$type":"System.Int32"} becomes an Int32. Code that expects an Int32 back
// therefore depends on the tag.
bool BrelmCodec<AnyValue>::Read(const AnnotatedJson& json, AnyValue& out, BrelmReadContext& ctx, std::string& error) {
    using V = AnnotatedJson::value_t;
    switch (json.type()) {
        case V::null: out = AnyValue(); return true;
        case V::boolean: out = AnyValue::Of(json.get<bool>()); return true;
        case V::number_integer: out = AnyValue::Of(json.get<std::int64_t>()); return true;
        case V::number_unsigned: {
            const std::uint64_t u = json.get<std::uint64_t>();
            // Checked before the cast: 9223372036854775808 is one above the Int64 maximum and
            // would turn negative.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error = "System.Int64 expects an integer, not " + describe(json);
                return false;
            }
            out = AnyValue::Of(static_cast<std::int64_t>(u));
            return true;
        }
        case V::number_float: out = AnyValue::Of(json.get<double>()); return true;
        case V::string: out = AnyValue::Of(json.get<std::string>()); return true;
        case V::array: {
            AnyList list;
            list.reserve(json.size());
            for (const auto& item : json) {
                AnyValue element;
                std::string itemError;
                if (!Read(item, element, ctx, itemError))
                    ctx.Warn("list element " + std::to_string(list.size()) + " reads as null: " + itemError);
                // Pushed even after a failed read, so the list keeps its length and later elements
                // keep their positions. The warning above uses the size before the push, which is
                // this element's index.
                list.push_back(std::move(element));
            }
            out = AnyValue::Of(std::move(list));
            return true;
        }
        case V::object: break;
        default: error = "unsupported JSON value"; return false;
    }
    const auto tag = json.find("$type");
    const auto wrapped = json.find("$content");
    if (tag != json.end()) {
        if (!tag->is_string()) {
            error = "\"$type\" holds " + describe(*tag) + ", not a type name";
            return false;
        }
        const auto& name = tag->get_ref<const std::string&>();
        const BrelmType* type = BrelmTypes::Find(name);
        if (!type) {
            // An unknown type counts as a successful read of null, so one such entry does not
            // spoil the list or table around it. Only the first name met in the whole read is
            // kept.
            if (ctx.unknownType.empty()) ctx.unknownType = name;
            out = AnyValue();
            return true;
        }
        // Without "$content" the object itself is the content, and the type's reader gets it with
        // "$type" still among its members.
        const AnnotatedJson& content = wrapped != json.end() ? *wrapped : json;
        // Tested before the type's reader runs, because a codec may accept null: the string codec
        // would make an empty text of it, while here the result is null.
        if (content.is_null()) {
            out = AnyValue();
            return true;
        }
        return type->read(content, out, ctx, error);
    }
    // A wrapper without a tag is simply opened, and its content is read by the same rules.
    if (wrapped != json.end()) return Read(*wrapped, out, ctx, error);
    AnyTable table;
    for (const auto& [name, item] : json.get_ref<const AnnotatedJson::object_t&>()) {
        // The number of a shared record, not data, so it must not turn up as a table entry.
        if (name == "$id") continue;
        AnyValue element;
        std::string itemError;
        if (!Read(item, element, ctx, itemError)) ctx.Warn("entry " + name + " reads as null: " + itemError);
        table.InsertOrAssign(name, std::move(element));
    }
    out = AnyValue::Of(std::move(table));
    return true;
}

// ---- engine values -----------------------------------------------------------

namespace {

// The order ties names to values by position. Vec3 uses the first three and Quat all four, so the
// arrays built in their codecs must follow it.
constexpr const char* kVectorMembers[] = {"x", "y", "z", "w"};

AnnotatedJson writeFloatMembers(const float* values, std::size_t count) {
    AnnotatedJson json = AnnotatedJson::object();
    auto& members = json.get_ref<AnnotatedJson::object_t&>();
    for (std::size_t i = 0; i < count; ++i)
        members.emplace_back(kVectorMembers[i], BrelmCodec<float>::Write(values[i]));
    return json;
}

}  // namespace

AnnotatedJson BrelmCodec<engine::Vec3>::Write(const engine::Vec3& value) {
    const float values[] = {value.x, value.y, value.z};
    return writeFloatMembers(values, 3);
}

bool BrelmCodec<engine::Vec3>::Read(const AnnotatedJson& json, engine::Vec3& out, BrelmReadContext&,
                                    std::string& error) {
    // Starts from the current components, so members absent from the text keep them: {"x":1} read
    // onto (0,5,0) gives (1,5,0). `out` is assigned only after every member was read, so a failure
    // leaves it unchanged.
    float values[] = {out.x, out.y, out.z};
    if (!detail::ReadFloatMembers(json, TypeName(), kVectorMembers, values, 3, error)) return false;
    out = engine::Vec3(values[0], values[1], values[2]);
    return true;
}

AnnotatedJson BrelmCodec<engine::Quat>::Write(const engine::Quat& value) {
    const float values[] = {value.x, value.y, value.z, value.w};
    return writeFloatMembers(values, 4);
}

bool BrelmCodec<engine::Quat>::Read(const AnnotatedJson& json, engine::Quat& out, BrelmReadContext&,
                                    std::string& error) {
    // As with Vec3, a missing "w" keeps the component the caller passed in, so what `out` holds
    // beforehand matters.
    float values[] = {out.x, out.y, out.z, out.w};
    if (!detail::ReadFloatMembers(json, TypeName(), kVectorMembers, values, 4, error)) return false;
    out = engine::Quat(values[0], values[1], values[2], values[3]);
    return true;
}

// ---- shared records ------------------------------------------------------------

namespace {

// Collects the ids that some "$ref" names.
void collectReferences(const AnnotatedJson& json, std::unordered_map<std::string, std::string>& named) {
    if (json.is_array()) {
        for (const auto& item : json) collectReferences(item, named);
        return;
    }
    if (!json.is_object()) return;
    for (const auto& [name, item] : json.get_ref<const AnnotatedJson::object_t&>()) {
        // Stores the id with an empty final number, which means "not assigned yet". A second
        // "$ref" to the same id changes nothing.
        if (name == "$ref" && item.is_string()) named.try_emplace(item.get<std::string>());
        else collectReferences(item, named);
    }
}

// Drops the unnamed "$id"s and gives the named ones their final numbers, in
// text order; a "$ref" always comes after the "$id" it names.
void renumberReferences(AnnotatedJson& json, std::unordered_map<std::string, std::string>& named, std::int64_t& next) {
    if (json.is_array()) {
        for (auto& item : json) renumberReferences(item, named, next);
        return;
    }
    if (!json.is_object()) return;
    auto& members = json.get_ref<AnnotatedJson::object_t&>();
    // Has no step in the loop head because erasing already yields the next member; stepping again
    // after an erase would skip one.
    for (auto it = members.begin(); it != members.end();) {
        if (it->first == "$id" && it->second.is_string()) {
            const auto entry = named.find(it->second.get<std::string>());
            if (entry == named.end()) {
                it = members.erase(it);
                continue;
            }
            // Numbers are handed out as the kept ids are met. With provisional ids 1, 2 and 3 and
            // a single "$ref" to 3, the first two are dropped, 3 becomes 1 and the "$ref" is
            // changed to 1 when the walk reaches it.
            entry->second = std::to_string(next++);
            it->second = entry->second;
        } else if (it->first == "$ref" && it->second.is_string()) {
            const auto entry = named.find(it->second.get<std::string>());
            // An id with no final number yet leaves the "$ref" as it is, rather than blanking it.
            if (entry != named.end() && !entry->second.empty()) it->second = entry->second;
        } else {
            renumberReferences(it->second, named, next);
        }
        ++it;
    }
}

}  // namespace

// Needs two passes: an "$id" stands before the "$ref"s that name it, so when it is met nobody can
// tell yet whether it is needed. Call it once, on the complete tree, since ids named from a part
// left out would be dropped.
void FinishReferences(AnnotatedJson& json) {
    std::unordered_map<std::string, std::string> named;  // provisional id -> final id
    collectReferences(json, named);
    std::int64_t next = 1;
    renumberReferences(json, named, next);
}

// ---- helpers ---------------------------------------------------------------

namespace detail {

bool ReadFloatMembers(const AnnotatedJson& json, std::string_view typeName, const char* const* names, float* values,
                      std::size_t count, std::string& error) {
    if (!json.is_object()) {
        error = std::string(typeName) + " expects an object, not " + describe(json);
        return false;
    }
    // Only fills the parameter; the float codec ignores its context and reports through the error
    // text.
    BrelmReadContext unused;
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = json.find(names[i]);
        if (it == json.end()) continue;
        std::string memberError;
        // Members before the failing one have already been written to `values`, so callers must
        // not use the array after false.
        if (!BrelmCodec<float>::Read(*it, values[i], unused, memberError)) {
            error = std::string(typeName) + "." + names[i] + ": " + memberError;
            return false;
        }
    }
    return true;
}

void WarnSceneReference(BrelmReadContext& ctx, const AnnotatedJson& json) {
    ctx.Warn("a scene object reference is never stored; " + describe(json) + " reads as none");
}

void LogUnregisteredSubtype(std::string_view baseName, const char* cppName) {
    engine::log::error("BrelmSerializier: a " + std::string(baseName) + " field holds a " + cppName +
                       ", which is not registered under it; written as null");
}

std::string DescribeJson(const AnnotatedJson& json) { return describe(json); }

// Uses a fixed set of characters, so the result does not depend on the locale. The returned view
// points into the caller's text and is valid only as long as that is.
std::string_view TrimSpaces(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts only text whose first character is a sign or digit, so " 5" fails and surrounding spaces
// must be trimmed first. A number that parses as a float is refused too, and `out` is written only
// on success.
bool ParseDecimalInteger(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const char first = text.front();
    if (!(first == '+' || first == '-' || (first >= '0' && first <= '9'))) return false;
    const auto parsed = ParseAnnotatedJsonNumber(text);
    if (!parsed || !parsed.value->is_number_integer()) return false;
    out = parsed.value->get<std::int64_t>();
    return true;
}

}  // namespace detail

// The kinds the game stores, so that stores of earlier runs read back at once.
using IntToIntDictionary = OrderedMap<std::int32_t, std::int32_t>;
using TextToBoolDictionary = OrderedMap<std::string, bool>;
// A tag is understood only if its type is in the table; otherwise the value reads as null and its
// name is reported as unknown.
BRELM_REGISTER_TYPE(bool);
BRELM_REGISTER_TYPE(std::int32_t);
BRELM_REGISTER_TYPE(std::int64_t);
BRELM_REGISTER_TYPE(float);
BRELM_REGISTER_TYPE(double);
BRELM_REGISTER_TYPE(std::string);
BRELM_REGISTER_TYPE(engine::DateTime);
BRELM_REGISTER_TYPE(AnyList);
BRELM_REGISTER_TYPE(AnyTable);
// Registered through an alias because the comma between the template arguments would split the
// macro's argument in two.
BRELM_REGISTER_TYPE(IntToIntDictionary);
BRELM_REGISTER_TYPE(TextToBoolDictionary);

}  // namespace Game::GlobalComponent
