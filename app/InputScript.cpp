/*
 * Turns the bytes of an input script into checked events ordered by time, or into one fault that
 * names a line and a member. loadInputScript reads the file and hands its text to
 * parseInputScript, which parses it into a tree and then scans the same text again with JsonLines,
 * because the tree holds neither line numbers nor repeated members. Checker ties the two together:
 * it tests values from the tree and looks up their lines by path. Each failed check fills the
 * caller's fault and ends the parse at once, so the first fault found is the one reported.
 */
#include "app/InputScript.hpp"

#include "app/EchoedText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/io/Json.hpp"

namespace app {
namespace {

using engine::Json;

// Scripts are flat; anything deeper than this is not one.
constexpr std::size_t kMaxDepth = 16;

// Lines of the members and elements of a JSON text that has already parsed:
// for a member the line of its name, for an element the line where it
// starts, keyed by its path ("events[2].at"). Also finds the first member
// given twice in one object, which the parser would silently take the last of.
class JsonLines {
public:
    // The whole scan happens here, starting from the root, whose path is empty. Later lookups use
    // only the stored map, not the text.
    explicit JsonLines(std::string_view text) : text_(text) { value(""); }

    // Gives 0 for a path that is not in the text, such as a missing member.
    int of(const std::string& path) const {
        const auto it = lines_.find(path);
        return it == lines_.end() ? 0 : it->second;
    }
    const std::optional<std::pair<std::string, int>>& duplicate() const { return duplicate_; }

private:
    // The only place that counts lines. That is enough because valid JSON has no raw line break
    // inside a string, so skipping a token never passes one.
    void skipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            else if (c != ' ' && c != '\t' && c != '\r') break;
            ++pos_;
        }
    }

    // Skips a string token and returns its raw text, quotes included.
    std::string_view stringToken() {
        // Starts after the opening quote. A backslash skips two characters, so an escaped quote
        // does not end the token: "a\"b" comes back as all six characters.
        const std::size_t start = pos_++;
        while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
        ++pos_;
        // The position can step past the end, so the length is clamped to the text.
        return text_.substr(start, std::min(pos_, text_.size()) - start);
    }

    void value(const std::string& path) {
        skipSpace();
        // object() has already stored the line of a member's name, and its value may start on a
        // later line; without this test that line would be overwritten. Elements and the root get
        // their line here.
        if (!lines_.contains(path)) lines_[path] = line_;
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        if (c == '{') {
            object(path);
        } else if (c == '[') {
            array(path);
        } else if (c == '"') {
            stringToken();
        } else {
            // A number, true, false or null runs up to the next delimiter, which is left for the
            // caller to read.
            while (pos_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[pos_]) == std::string_view::npos)
                ++pos_;
        }
    }

    void object(const std::string& path) {
        ++pos_;
        // One set for each object, so "at" in two different events is no duplicate.
        std::set<std::string> seen;
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] == '}') break;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            const int keyLine = line_;
            const Json key = Json::parse(stringToken(), nullptr, false);
            const std::string name = key.is_string() ? key.get<std::string>() : std::string();
            const std::string child = path.empty() ? name : path + "." + name;
            // Names are met in text order and only the first repeat is kept.
            if (!seen.insert(name).second && !duplicate_) duplicate_ = std::pair{child, keyLine};
            lines_[child] = keyLine;
            skipSpace();
            ++pos_;  // ':'
            value(child);
        }
        ++pos_;
    }

    void array(const std::string& path) {
        ++pos_;
        int index = 0;
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] == ']') break;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            // Elements are numbered from 0, so the third one under "events" is "events[2]", the
            // same form parseInputScript builds.
            value(path + "[" + std::to_string(index++) + "]");
        }
        ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::map<std::string, int> lines_;
    std::optional<std::pair<std::string, int>> duplicate_;
};

// The line named in the parser's "... at line N, column M: ..." message.
int lineOfParseError(const std::string& error) {
    const std::size_t at = error.find("line ");
    if (at == std::string::npos) return 1;
    int line = 1;
    const char* begin = error.data() + at + 5;
    std::from_chars(begin, error.data() + error.size(), line);
    return line;
}

// Runs the checks shared by the script and its events. It holds references, so the line table and
// the fault must outlive it.
class Checker {
public:
    Checker(const JsonLines& lines, InputScriptFault& fault) : lines_(lines), fault_(fault) {}

    // The one place that writes the fault. It returns false so that a check can end with "return
    // fail(...)". A line of 0 means looking the member up; for a missing member the caller passes
    // the line of the enclosing object instead.
    bool fail(const std::string& member, std::string problem, int line = 0) {
        fault_.line = line > 0 ? line : lines_.of(member);
        fault_.member = member;
        fault_.problem = std::move(problem);
        return false;
    }

    // Every member is one of `allowed`; else the fault is the stranger that
    // comes first in the text (the tree keeps members sorted by name).
    bool onlyMembers(const Json& object, const std::string& path, std::initializer_list<std::string_view> allowed,
                     std::string_view what) {
        std::string stranger;
        int strangerLine = 0;
        for (const auto& [name, v] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
            const int line = lines_.of(join(path, name));
            if (stranger.empty() || line < strangerLine) {
                stranger = join(path, name);
                strangerLine = line;
            }
        }
        if (stranger.empty()) return true;
        return fail(stranger, "is not a member of " + std::string(what), strangerLine);
    }

    // An absent optional member succeeds and leaves `out` as it was, so an empty optional tells
    // the caller that nothing was given.
    bool seconds(const Json& object, const std::string& path, const char* name, bool required,
                 std::optional<float>& out) {
        const auto it = object.find(name);
        const std::string member = join(path, name);
        if (it == object.end()) return required ? fail(member, "is missing", lines_.of(path)) : true;
        if (!it->is_number()) return fail(member, "must be a number of seconds, not " + typeOf(*it));
        const double v = it->get<double>();
        // Checked as a double before narrowing to float. Both ends are accepted: 0 and 1000000
        // pass, -0.5 does not.
        if (!std::isfinite(v) || v < 0.0 || v > 1.0e6)
            return fail(member, "must be a number of seconds from 0 to 1000000, not " + echoed(it->dump()));
        out = static_cast<float>(v);
        return true;
    }

    bool name(const Json& value, const std::string& member, std::string& out) {
        if (!value.is_string()) return fail(member, "must be a name (a text), not " + typeOf(value));
        out = value.get<std::string>();
        if (out.empty()) return fail(member, "must not be empty");
        return true;
    }

    static std::string join(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    static std::string typeOf(const Json& v) {
        switch (v.type()) {
            case Json::value_t::null: return "null";
            case Json::value_t::boolean: return "true or false";
            case Json::value_t::string: return "a text";
            case Json::value_t::array: return "a list";
            case Json::value_t::object: return "an object";
            // Covers the signed, unsigned and floating types the library keeps apart.
            default: return "a number";
        }
    }

    const JsonLines& lines() const { return lines_; }

private:
    const JsonLines& lines_;
    InputScriptFault& fault_;
};

// Checks one event in a fixed order: shape, unknown members, kind and name, times, drag, value. On
// failure `event` may be half filled and the caller drops it.
bool readEvent(Checker& check, const Json& json, const std::string& path, InputScriptEvent& event) {
    if (!json.is_object()) return check.fail(path, "must be an object, not " + Checker::typeOf(json));
    if (!check.onlyMembers(json, path, {"at", "touch", "axis", "button", "hold", "drag", "value"}, "an event"))
        return false;
    event.line = check.lines().of(path);

    const char* kinds[] = {"touch", "axis", "button"};
    const char* kind = nullptr;
    // With two kinds present, the fault falls on the later one in this list, whatever their order
    // in the script: "button" before "touch" still blames "button".
    for (const char* k : kinds) {
        if (!json.contains(k)) continue;
        if (kind)
            return check.fail(Checker::join(path, k),
                              std::string("cannot be given together with \"") + kind + "\": an event does one thing");
        kind = k;
    }
    if (!kind) return check.fail(path, "needs one of \"touch\", \"axis\" or \"button\"");
    // The first letter is enough because the three kinds start differently; a new kind sharing one
    // of these letters would need a fuller test.
    event.kind = kind[0] == 't' ? InputScriptEvent::Kind::Touch
                                : (kind[0] == 'a' ? InputScriptEvent::Kind::Axis : InputScriptEvent::Kind::Button);
    // Kept with the event so that a fault found during play can still name this member.
    event.member = Checker::join(path, kind);
    if (!check.name(json.at(kind), event.member, event.name)) return false;

    std::optional<float> at;
    if (!check.seconds(json, path, "at", true, at)) return false;
    // Safe to dereference because `at` was required: seconds() returns true only after filling it.
    event.at = *at;
    if (!check.seconds(json, path, "hold", false, event.hold)) return false;

    if (const auto drag = json.find("drag"); drag != json.end()) {
        const std::string member = Checker::join(path, "drag");
        if (event.kind != InputScriptEvent::Kind::Touch) return check.fail(member, "applies to touches only");
        // The size is tested before the elements are read, since indexing past the end of a
        // constant list is undefined.
        if (!drag->is_array() || drag->size() != 2 || !(*drag)[0].is_number() || !(*drag)[1].is_number())
            return check.fail(member, "must be a list of two numbers [x, y] of pixels, not " + echoed(drag->dump()));
        const double x = (*drag)[0].get<double>(), y = (*drag)[1].get<double>();
        // Each coordinate is limited on its own, so [100000, -100000] passes.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1.0e5 || std::abs(y) > 1.0e5)
            return check.fail(member,
                              "must be pixels within 100000 of the widget's centre, not " + echoed(drag->dump()));
        event.drag = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    }

    // Required for an axis and refused for the other kinds, so a misplaced value is reported
    // instead of ignored.
    const auto value = json.find("value");
    const std::string valueMember = Checker::join(path, "value");
    if (event.kind == InputScriptEvent::Kind::Axis) {
        if (value == json.end()) return check.fail(valueMember, "is missing: an axis event sets a value", event.line);
        if (!value->is_number()) return check.fail(valueMember, "must be a number, not " + Checker::typeOf(*value));
        const double v = value->get<double>();
        // Written as a negated range so that a NaN, which fails both comparisons, would be refused
        // too.
        if (!(v >= -1.0 && v <= 1.0))
            return check.fail(valueMember, "must be from -1 to 1, not " + echoed(value->dump()));
        event.value = static_cast<float>(v);
    } else if (value != json.end()) {
        return check.fail(valueMember, "applies to axis events only");
    }
    return true;
}

}  // namespace

std::string InputScriptFault::text() const {
    // The member can contain a name typed by the user, so it is shortened like other quoted input.
    std::string out = "line " + std::to_string(line);
    if (!member.empty()) out += ", member '" + echoed(member) + "'";
    return out + ": " + problem;
}

std::optional<InputScript> parseInputScript(std::string_view text, InputScriptFault& fault) {
    // Drops a UTF-8 byte order mark before both passes. It holds no line break, so line numbers
    // stay the same.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    engine::JsonParseResult parsed = engine::tryParseJson(text, kMaxDepth);
    if (!parsed) {
        fault = {lineOfParseError(parsed.error), "", "not valid JSON: " + parsed.error};
        return std::nullopt;
    }
    const JsonLines lines(text);
    Checker check(lines, fault);
    // Must come before any value is read: the tree has kept just one of the repeated members, so
    // nothing later could notice.
    if (const auto& dup = lines.duplicate()) {
        check.fail(dup->first, "is given twice", dup->second);
        return std::nullopt;
    }
    const Json& root = *parsed.value;
    if (!root.is_object()) {
        check.fail("", "the script must be an object with \"events\", not " + Checker::typeOf(root), lines.of(""));
        return std::nullopt;
    }
    if (!check.onlyMembers(root, "", {"scene", "end", "events"}, "the script")) return std::nullopt;

    InputScript script;
    if (const auto scene = root.find("scene"); scene != root.end()) {
        if (!check.name(*scene, "scene", script.scene)) return std::nullopt;
        // Stays 0 when the script names no scene and the default applies.
        script.sceneLine = lines.of("scene");
    }
    if (!check.seconds(root, "", "end", false, script.end)) return std::nullopt;
    const auto events = root.find("events");
    if (events == root.end()) {
        check.fail("events", "is missing", lines.of(""));
        return std::nullopt;
    }
    if (!events->is_array()) {
        check.fail("events", "must be a list of events, not " + Checker::typeOf(*events));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
        InputScriptEvent event;
        if (!readEvent(check, (*events)[i], "events[" + std::to_string(i) + "]", event)) return std::nullopt;
        script.events.push_back(std::move(event));
    }
    // Sorted only after all events are read, so paths keep the positions in the script. Times 2,
    // 1, 1 become events[1], events[2], events[0], each still carrying its own path and line.
    // Playback walks the list with a single index and stops at the first event not yet due, so it
    // depends on this order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> loadInputScript(const std::filesystem::path& file, InputScriptFault& fault) {
    std::error_code ec;
    // A directory, or a path whose status cannot be read, ends here as well.
    if (!std::filesystem::is_regular_file(file, ec)) {
        fault = {0, "", "there is no such file"};
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated, so the limit also bounds the memory used. A file of
    // exactly 4194304 bytes is accepted.
    if (ec || size > kMaxInputScriptBytes) {
        fault = {0, "", ec ? "its size cannot be read" : "it is larger than 4 MiB"};
        return std::nullopt;
    }
    // Binary mode keeps line endings untranslated, so the bytes read match the size measured
    // above.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Fails if the file did not open or now holds fewer bytes than measured. An empty file passes,
    // and the parser then judges the empty text.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        fault = {0, "", "it cannot be read"};
        return std::nullopt;
    }
    // The text is local, but the script and the fault hold their own strings, so nothing points
    // into it after the return.
    return parseInputScript(text, fault);
}

}  // namespace app
