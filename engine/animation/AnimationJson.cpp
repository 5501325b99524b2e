/*
 * Reads typed members out of JSON while tracking the path of the field being read, so that each
 * message can name its place. Scope objects extend the shared path on entry and cut it back on
 * exit, and the fail, warn and error methods put that path in front of their text. Optional reads
 * return a fallback when the member is absent, but a member of the wrong type throws; the require
 * variants also throw on absence.
 */
#include "engine/animation/AnimationJson.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"

namespace engine::animjson {
namespace {

// Static because array() returns a reference, which must outlive the call.
const Json& emptyArray() {
    static const Json empty = Json::array();
    return empty;
}

std::string describe(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

}  // namespace

// With source "a.json" and path "bones[0]", the text is "a.json: field 'bones[0]': ..."; at the
// top level the field part is dropped.
void AssetReader::fail(std::string_view problem) const {
    std::string text = source_;
    if (!path_.empty()) text += ": field '" + path_ + "'";
    text += ": ";
    text += problem;
    throw AssetReadFailure(text);
}

// The message is built while the scope is still open, so it includes `name`; unwinding then
// restores the path.
void AssetReader::failAt(std::string_view name, std::string_view problem) {
    Scope scope(*this, name);
    fail(problem);
}

// Uses the given path instead of the current one, for problems found after the reader has left the
// field.
void AssetReader::failAtPath(const std::string& path, std::string_view problem) {
    std::string text = source_;
    if (!path.empty()) text += ": field '" + path + "'";
    text += ": ";
    text += problem;
    throw AssetReadFailure(text);
}

void AssetReader::warn(std::string_view problem) const {
    std::string text = source_;
    if (!path_.empty()) text += ": field '" + path_ + "'";
    text += ": ";
    text += problem;
    log::warning(text);
}

void AssetReader::error(std::string_view problem) const {
    std::string text = source_;
    if (!path_.empty()) text += ": field '" + path_ + "'";
    text += ": ";
    text += problem;
    log::error(text);
}

// The mark is the path length before anything is appended. Entering "clip" from "states[2]" stores
// 9 and gives "states[2].clip"; at the top level no dot is added.
AssetReader::Scope::Scope(AssetReader& reader, std::string_view member) : reader_(reader), mark_(reader.path_.size()) {
    if (!reader_.path_.empty()) reader_.path_ += '.';
    reader_.path_ += member;
}

AssetReader::Scope::Scope(AssetReader& reader, std::size_t index) : reader_(reader), mark_(reader.path_.size()) {
    reader_.path_ += '[';
    reader_.path_ += std::to_string(index);
    reader_.path_ += ']';
}

// Truncation undoes everything appended since the mark, so nested scopes must end in reverse order
// of their creation.
AssetReader::Scope::~Scope() { reader_.path_.resize(mark_); }

void AssetReader::expectObject(const Json& obj) {
    if (!obj.is_object()) fail("expects an object but holds " + describe(obj));
}

void AssetReader::checkMembers(const Json& obj, std::initializer_list<std::string_view> known) const {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // The warning carries the path of the containing object; the unknown member is named in
        // the text itself.
        if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end())
            warn("unknown member '" + it.key() + "' is ignored");
    }
}

bool AssetReader::has(const Json& obj, std::string_view name) const {
    return obj.is_object() && obj.find(name) != obj.end();
}

float AssetReader::number(const Json& obj, std::string_view name, float fallback) {
    const auto it = obj.find(name);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) failAt(name, "expects a number but holds " + describe(*it));
    const double d = it->get<double>();
    // Checked as a double before narrowing, since converting a value beyond the float range is
    // undefined. 1e39 fails here, for example.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        failAt(name, "expects a finite 32-bit number");
    return static_cast<float>(d);
}

float AssetReader::requireNumber(const Json& obj, std::string_view name) {
    // Tested separately because number() would quietly return its fallback for an absent member.
    if (obj.find(name) == obj.end()) failAt(name, "is required");
    return number(obj, name, 0.0f);
}

int AssetReader::integer(const Json& obj, std::string_view name, int fallback) {
    const auto it = obj.find(name);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) failAt(name, "expects an integer but holds " + describe(*it));
    const double d = it->get<double>();
    // Accepts whole numbers written as decimals: 3.0 reads as 3, while 3.5 or 3000000000 fails.
    // The range test must come before the cast.
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        failAt(name, "expects a 32-bit integer");
    return static_cast<int>(d);
}

bool AssetReader::boolean(const Json& obj, std::string_view name, bool fallback) {
    const auto it = obj.find(name);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) failAt(name, "expects true or false but holds " + describe(*it));
    return it->get<bool>();
}

std::string AssetReader::string(const Json& obj, std::string_view name, std::string_view fallback) {
    const auto it = obj.find(name);
    if (it == obj.end()) return std::string(fallback);
    if (!it->is_string()) failAt(name, "expects a string but holds " + describe(*it));
    return it->get<std::string>();
}

std::string AssetReader::requireString(const Json& obj, std::string_view name) {
    if (obj.find(name) == obj.end()) failAt(name, "is required");
    std::string s = string(obj, name, {});
    // Present but empty is reported differently from absent.
    if (s.empty()) failAt(name, "must not be empty");
    return s;
}

// The result refers into `obj` or to the shared empty array, so the caller must keep `obj` alive
// while using it.
const Json& AssetReader::array(const Json& obj, std::string_view name) {
    const auto it = obj.find(name);
    if (it == obj.end()) return emptyArray();
    if (!it->is_array()) failAt(name, "expects an array but holds " + describe(*it));
    return *it;
}

std::vector<std::string> AssetReader::strings(const Json& obj, std::string_view name) {
    // Must run before the scope below opens, because array() adds `name` to the path itself when
    // it fails; inside the scope the name would appear twice.
    const Json& list = array(obj, name);
    std::vector<std::string> out;
    Scope member(*this, name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Puts the index into the path, so a bad second entry of "tags" is reported at "tags[1]".
        Scope element(*this, i);
        if (!list[i].is_string()) fail("expects a string but holds " + describe(list[i]));
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

}  // namespace engine::animjson
