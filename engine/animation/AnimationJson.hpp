#pragma once
// Reading the animation assets (clips, controllers, avatars) from JSON trees
// with error messages that name the file and the field:
//
//   "Controllers/Hero.json: field 'layers[0].stateMachine.states[2].clip': clip 'Run' is not defined"
//
// The parsers stop at the first error: AssetReader::fail throws
// AssetReadFailure, which the public loading functions catch, log and turn into
// an empty result. Members the format does not know are warned about (a typo
// such as "hasExitTme" would otherwise be silently ignored).
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.hpp"

namespace engine::animjson {

// Thrown by AssetReader::fail; carries the whole message.
class AssetReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetReader {
public:
    // `source` names the document ("Controllers/Hero.json"); may be empty.
    explicit AssetReader(std::string_view source) : source_(source.empty() ? "JSON" : source) {}

    const std::string& source() const { return source_; }

    // The current field path ("layers[0].states[2]"), empty at the top.
    const std::string& path() const { return path_; }

    // Throws AssetReadFailure("<source>: field '<path>': <problem>").
    [[noreturn]] void fail(std::string_view problem) const;
    // Fails at the member `name` of the current object.
    [[noreturn]] void failAt(std::string_view name, std::string_view problem);
    // Fails as if the reader stood at `path` (recorded earlier from path()).
    [[noreturn]] void failAtPath(const std::string& path, std::string_view problem);
    // Logs a warning, or an error that does not stop the reading, with the same prefix.
    void warn(std::string_view problem) const;
    void error(std::string_view problem) const;

    // Enters a member or an array element for the lifetime of the scope.
    class Scope {
    public:
        Scope(AssetReader& reader, std::string_view member);
        Scope(AssetReader& reader, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AssetReader& reader_;
        std::size_t mark_;
    };

    // --- typed member reads of the JSON object `obj` (fail on a wrong type) ---
    // The object itself must be an object.
    void expectObject(const Json& obj);
    // Warns once per member of obj whose name is not in `known`.
    void checkMembers(const Json& obj, std::initializer_list<std::string_view> known) const;
    bool has(const Json& obj, std::string_view name) const;
    float number(const Json& obj, std::string_view name, float fallback);
    float requireNumber(const Json& obj, std::string_view name);
    int integer(const Json& obj, std::string_view name, int fallback);
    bool boolean(const Json& obj, std::string_view name, bool fallback);
    std::string string(const Json& obj, std::string_view name, std::string_view fallback);
    // A non-empty string.
    std::string requireString(const Json& obj, std::string_view name);
    // The member as an array; an absent member reads as an empty array.
    const Json& array(const Json& obj, std::string_view name);
    // A list of strings (absent: empty).
    std::vector<std::string> strings(const Json& obj, std::string_view name);

private:
    std::string source_;
    std::string path_;
};

}  // namespace engine::animjson
