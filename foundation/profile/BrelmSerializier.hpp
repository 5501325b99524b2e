#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.hpp"
#include "foundation/profile/BrelmTypes.hpp"

namespace Game::GlobalComponent {

// What reading a text as "any value" gave.
struct BrelmReadResult {
    bool ok = false;                    // false: the text is not readable, see `error`
    AnyValue value;                     // null for the text "null" and when "$type" names no registered type
    std::string error;                  // "No input", "Bad double format with x", "Bad Int64 format with x", ...
    std::string unknownType;            // the unregistered "$type" that made the value null
    std::vector<std::string> warnings;  // fields and entries that kept their defaults
    std::size_t droppedWarnings = 0;
};

// What reading a text as a T gave.
template <class T>
struct BrelmTypedReadResult {
    bool ok = false;
    std::optional<T> value;  // empty for null, an unknown "$type" or another type
    std::string error;
    std::string unknownType;  // "$type" named no registered type
    std::string otherType;    // the text holds a value of this other type
    std::vector<std::string> warnings;
    std::size_t droppedWarnings = 0;
};

// Annotated JSON text of any value and back: the format of the stored
// profile, the camera configuration files, the quest list and the dialogs.
class BrelmSerializier {
public:
    // The compact text of `obj` with its type named: an object gets "$type"
    // as its last member, any other value is wrapped as
    // {"$content":<value>,"$type":"<full name>"}; null is "null".
    // So 5 gives {"$content":5,"$type":"System.Int32"} and 1.0f gives
    // {"$content":1.0,"$type":"System.Single"}.
    template <class T>
    static std::string JSONSerialize(const T& obj) {
        BrelmWriteContext ctx;
        AnnotatedJson json = BrelmCodec<AnyValue>::Write(AnyValue::Of(obj), ctx);
        if (ctx.nextId > 1) FinishReferences(json);
        return PrintAnnotatedJson(json);
    }

    // The compact text of `obj` written with its own type as the declared
    // type, so the outermost value carries no tag: a list of records is a bare
    // JSON array of objects. Derived records inside still name their type.
    template <class T>
    static std::string JSONSerializeAs(const T& obj) {
        BrelmWriteContext ctx;
        AnnotatedJson json = WriteValue(obj, ctx);
        if (ctx.nextId > 1) FinishReferences(json);
        return PrintAnnotatedJson(json);
    }

    // Reads with the declared type "any value": the concrete type comes from
    // "$type". Raises engine::Error with the failure text when the text cannot
    // be read; a "$type" naming no registered type gives null and raises
    // nothing. Warnings (fields that kept their defaults) are logged.
    static AnyValue JSONDeserialize(std::string_view str);

    // Reads with the declared type T: an untagged text is read as a T, a
    // tagged one must name T. Empty for "null" and for an unknown "$type";
    // raises engine::Error when the text cannot be read or holds another type.
    template <class T>
    static std::optional<T> JSONDeserialize(std::string_view str) {
        BrelmTypedReadResult<T> r = TryJSONDeserializeAs<T>(str, false);
        LogWarnings(r.warnings, r.droppedWarnings);
        if (!r.ok) throw engine::Error(r.error);
        if (!r.otherType.empty())
            throw engine::Error("The text holds a " + r.otherType + ", not a " + BrelmTypes::Of<T>().fullName);
        return std::move(r.value);
    }

    // JSONDeserialize without raising or logging.
    static BrelmReadResult TryJSONDeserialize(std::string_view str);

    // Reads a T without raising or logging. With `tagRequired` the text must be
    // a value tagged with T's name, as one written by JSONSerialize is; an
    // untagged value then counts as another type.
    template <class T>
    static BrelmTypedReadResult<T> TryJSONDeserializeAs(std::string_view str, bool tagRequired);

    // Logs each warning of a read as "BrelmSerializier: <warning>".
    static void LogWarnings(const std::vector<std::string>& warnings, std::size_t dropped);

private:
    // The name of an untagged JSON value's kind, for "holds a ..." texts.
    static std::string UntaggedKind(const AnnotatedJson& json);
};

template <class T>
BrelmTypedReadResult<T> BrelmSerializier::TryJSONDeserializeAs(std::string_view str, bool tagRequired) {
    static_assert(!std::is_same_v<T, AnyValue>, "use TryJSONDeserialize for any value");
    BrelmTypedReadResult<T> result;
    AnnotatedJsonParse parsed = ParseAnnotatedJson(str);
    if (!parsed) {
        result.error = std::move(parsed.error);
        return result;
    }
    const AnnotatedJson& root = *parsed.value;
    BrelmReadContext ctx;
    const BrelmType& own = BrelmTypes::Of<T>();
    const AnnotatedJson* content = nullptr;
    if (root.is_null()) {
        result.ok = true;
        return result;
    }
    const auto tag = root.is_object() ? root.find("$type") : root.end();
    if (tag != root.end() && tag->is_string()) {
        const auto& name = tag->template get_ref<const std::string&>();
        if (own.Named(name)) {
            const auto wrapped = root.find("$content");
            content = wrapped != root.end() ? &*wrapped : &root;
        } else {
            result.ok = true;
            if (BrelmTypes::Find(name)) result.otherType = name;
            else result.unknownType = name;
            return result;
        }
    } else if (tagRequired) {
        result.ok = true;
        result.otherType = UntaggedKind(root);
        return result;
    } else {
        content = &root;
    }
    if (content->is_null()) {
        result.ok = true;
        return result;
    }
    T value{};
    if (!BrelmCodec<T>::Read(*content, value, ctx, result.error)) return result;
    result.ok = true;
    result.value = std::move(value);
    result.warnings = std::move(ctx.warnings);
    result.droppedWarnings = ctx.dropped;
    return result;
}

}  // namespace Game::GlobalComponent
