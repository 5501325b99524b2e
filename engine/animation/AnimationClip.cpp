/*
 * Reads animation clips from JSON and works out how far a clip's root travels between two times.
 * Text is parsed, then read member by member into curves, events and bones, with each reader
 * checking its own part. A reader reports bad input by throwing, and fromJson() turns that into a
 * logged message and no clip, so callers never see a half-read one. load() goes through the
 * resource loaders, which lead back to fromJson(). rootDelta() cuts a time span into stretches
 * that each lie within one cycle and adds them up.
 */
#include "engine/animation/AnimationClip.hpp"

#include <algorithm>

#include "engine/animation/AnimationAssets.hpp"
#include "engine/animation/AnimationJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

namespace engine {

using animjson::AssetReader;
using animjson::AssetReadFailure;

// An axis without a curve keeps the base value: with only a y curve that gives 5, a base of (1, 2,
// 3) becomes (1, 5, 3).
Vec3 CurveTriple::evaluate(float time, Vec3 base) const {
    return {x ? x->evaluate(time) : base.x, y ? y->evaluate(time) : base.y, z ? z->evaluate(time) : base.z};
}

namespace {

// The root's pose at clip time t (within one cycle).
Vec3 rootPositionAt(const RootMotionCurves& root, float t) { return root.position.evaluate(t, Vec3::zero()); }
float rootYawAt(const RootMotionCurves& root, float t) { return root.rotationY ? root.rotationY->evaluate(t) : 0.0f; }

// Adds the motion of one stretch [s0, s1] inside a single cycle to `total`.
void addSegment(const RootMotionCurves& root, float s0, float s1, RootDelta& total) {
    if (s0 == s1) return;
    const float yaw0 = rootYawAt(root, s0);
    const Vec3 moved = rootPositionAt(root, s1) - rootPositionAt(root, s0);
    // The curves are in the clip's start frame; the stretch is expressed in
    // the root's frame at its start, then in the frame where the delta began.
    // A turn of 0 leaves the vector as it is: most clips never turn.
    const Vec3 local = yaw0 == 0.0f ? moved : Quat::fromEuler(0.0f, -yaw0, 0.0f) * moved;
    // Uses the turn gathered before this stretch, so the yaw must be added afterwards. After a
    // cycle that turns by 90 degrees, the next cycle's movement is laid along the turned heading.
    total.position += total.yawDegrees == 0.0f ? local : Quat::fromEuler(0.0f, total.yawDegrees, 0.0f) * local;
    total.yawDegrees += rootYawAt(root, s1) - yaw0;
}

}  // namespace

// Crossing the end of a looping clip adds the rest of the cycle and then the start of the next, so
// the root does not jump back. With length 2, going from 1.5 to 4.5 adds [1.5, 2], [0, 2] and [0,
// 0.5].
RootDelta AnimationClip::rootDelta(float from, float to) const {
    RootDelta total;
    if (!root.any() || from == to || !(length > 0.0f)) return total;
    if (!loop) {
        // Times outside a clip that does not loop add no movement: with length 2, going from 1.5
        // to 3 counts only [1.5, 2].
        const float a = std::fmin(std::fmax(from, 0.0f), length);
        const float b = std::fmin(std::fmax(to, 0.0f), length);
        addSegment(root, a, b, total);
        return total;
    }
    const float first = std::floor(from / length);
    const float last = std::floor(to / length);
    if (to > from) {
        // Limits how many cycles one call walks, so a huge time step stays cheap; movement beyond
        // the limit is left out. `last` itself is kept, so a cut-off walk ends on a full cycle.
        const float end = std::fmin(last, first + static_cast<float>(kMaxCyclesPerDelta - 1));
        for (float k = first; k <= end; k += 1.0f) {
            const float s0 = k == first ? from - k * length : 0.0f;
            const float s1 = k == last ? to - k * length : length;
            // Rounding in k * length can put a time slightly past the cycle's end, hence the fmin.
            addSegment(root, std::fmin(s0, length), std::fmin(s1, length), total);
        }
    } else {
        // The same walk backwards, each stretch running from late to early: with length 2, going
        // from 4.5 to 1.5 adds 0.5 to 0, 2 to 0 and 2 to 1.5.
        const float end = std::fmax(last, first - static_cast<float>(kMaxCyclesPerDelta - 1));
        for (float k = first; k >= end; k -= 1.0f) {
            const float s0 = k == first ? from - k * length : length;
            const float s1 = k == last ? to - k * length : 0.0f;
            addSegment(root, std::fmin(s0, length), std::fmin(s1, length), total);
        }
    }
    return total;
}

namespace animjson {

// Takes keys in two forms, which may be mixed: [time, value] gets its tangents from its
// neighbours, while an object states its own, 0 when left out.
Curve readCurve(AssetReader& reader, const Json& json) {
    if (!json.is_array()) reader.fail("expects an array of keys");
    if (json.empty()) reader.fail("needs at least one key");
    struct Key {
        Keyframe frame;
        bool linear = false;  // tangents follow the neighbouring keys
    };
    std::vector<Key> keys;
    keys.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        AssetReader::Scope at(reader, i);
        const Json& k = json[i];
        Key key;
        if (k.is_array()) {
            if (k.size() != 2 || !k[0].is_number() || !k[1].is_number()) reader.fail("expects a key [time, value]");
            const double t = k[0].get<double>(), v = k[1].get<double>();
            // Checked as doubles, before narrowing: a larger number would not fit a float.
            if (!std::isfinite(t) || !std::isfinite(v) || std::fabs(t) > 3.4e38 || std::fabs(v) > 3.4e38)
                reader.fail("expects finite numbers");
            key.frame = Keyframe(static_cast<float>(t), static_cast<float>(v));
            key.linear = true;
        } else if (k.is_object()) {
            reader.checkMembers(k, {"time", "value", "inTangent", "outTangent"});
            key.frame.time = reader.requireNumber(k, "time");
            key.frame.value = reader.requireNumber(k, "value");
            key.frame.inTangent = reader.number(k, "inTangent", 0.0f);
            key.frame.outTangent = reader.number(k, "outTangent", 0.0f);
        } else {
            reader.fail("expects a key [time, value] or {\"time\", \"value\", ...}");
        }
        keys.push_back(key);
    }
    // Keys may be listed in any order, but the check for equal times and the slopes below both
    // compare neighbours.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.frame.time < b.frame.time; });
    // Two keys at one time would make slope() divide by zero.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].frame.time == keys[i - 1].frame.time)
            reader.fail("has two keys at time " + std::to_string(keys[i].frame.time));
    const auto slope = [&](std::size_t a, std::size_t b) {
        return (keys[b].frame.value - keys[a].frame.value) / (keys[b].frame.time - keys[a].frame.time);
    };
    // For the keys [0, 0], [1, 2], [3, 2] the middle one gets an in tangent of 2 and an out
    // tangent of 0. The outer sides of the first and last key have no neighbour and get 0. Keys
    // with tangents of their own are left as they are.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].linear) continue;
        keys[i].frame.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        keys[i].frame.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
    }
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (const Key& k : keys) frames.push_back(k.frame);
    return Curve(std::move(frames));
}

namespace {

// A missing member or axis is not an error: its curve stays unset, which evaluate() reads as "keep
// the base value".
CurveTriple readTriple(AssetReader& reader, const Json& owner, std::string_view name) {
    CurveTriple triple;
    const auto it = owner.find(name);
    if (it == owner.end()) return triple;
    AssetReader::Scope at(reader, name);
    reader.expectObject(*it);
    reader.checkMembers(*it, {"x", "y", "z"});
    const auto read = [&](const char* axis, std::optional<Curve>& out) {
        const auto c = it->find(axis);
        if (c == it->end()) return;
        AssetReader::Scope component(reader, axis);
        out = readCurve(reader, *c);
    };
    read("x", triple.x);
    read("y", triple.y);
    read("z", triple.z);
    return triple;
}

AnimationEvent readEvent(AssetReader& reader, const Json& json, float length) {
    reader.expectObject(json);
    reader.checkMembers(json, {"time", "method", "int", "float", "string", "bool"});
    AnimationEvent e;
    e.time = reader.requireNumber(json, "time");
    // Both ends are allowed, so an event may sit exactly on the clip's last moment.
    if (e.time < 0.0f || e.time > length)
        reader.failAt("time", "must lie within the clip, [0, " + std::to_string(length) + "]");
    e.method = reader.requireString(json, "method");
    // The event has room for one argument, and each one found overwrites the one before, so they
    // are counted and more than one is refused. With none, the argument keeps its default.
    int arguments = 0;
    if (reader.has(json, "int")) {
        e.argument = reader.integer(json, "int", 0);
        ++arguments;
    }
    if (reader.has(json, "float")) {
        e.argument = reader.number(json, "float", 0.0f);
        ++arguments;
    }
    if (reader.has(json, "string")) {
        e.argument = reader.string(json, "string", {});
        ++arguments;
    }
    if (reader.has(json, "bool")) {
        e.argument = reader.boolean(json, "bool", false);
        ++arguments;
    }
    if (arguments > 1) reader.fail("an event takes at most one argument (int, float, string or bool)");
    return e;
}

}  // namespace

AnimationClip readClip(AssetReader& reader, const Json& json) {
    reader.expectObject(json);
    reader.checkMembers(json, {"name", "length", "loop", "events", "root", "bones"});
    AnimationClip clip;
    clip.name = reader.requireString(json, "name");
    clip.length = reader.requireNumber(json, "length");
    // The length is a divisor in rootDelta() and in the players' wrapping, so 0 must not get
    // through; the negated test refuses NaN too. It is read before the events because they are
    // checked against it.
    if (!(clip.length > 0.0f)) reader.failAt("length", "must be above 0");
    clip.loop = reader.boolean(json, "loop", false);

    const Json& events = reader.array(json, "events");
    {
        // The inner block ends this scope before the next member is read, so later errors are not
        // reported under "events".
        AssetReader::Scope at(reader, "events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            AssetReader::Scope element(reader, i);
            clip.events.push_back(readEvent(reader, events[i], clip.length));
        }
    }
    // Stable, so events at the same time keep the order they have in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    if (const auto root = json.find("root"); root != json.end()) {
        AssetReader::Scope at(reader, "root");
        reader.expectObject(*root);
        reader.checkMembers(*root, {"position", "rotationY"});
        clip.root.position = readTriple(reader, *root, "position");
        if (const auto yaw = root->find("rotationY"); yaw != root->end()) {
            AssetReader::Scope component(reader, "rotationY");
            clip.root.rotationY = readCurve(reader, *yaw);
        }
    }

    const Json& bones = reader.array(json, "bones");
    AssetReader::Scope at(reader, "bones");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        AssetReader::Scope element(reader, i);
        const Json& b = bones[i];
        reader.expectObject(b);
        reader.checkMembers(b, {"path", "position", "rotation"});
        BoneCurves curves;
        curves.path = reader.requireString(b, "path");
        // A path may appear once only, as two entries would give one bone two sets of curves.
        for (const BoneCurves& other : clip.bones)
            if (other.path == curves.path) reader.failAt("path", "bone '" + curves.path + "' is listed twice");
        curves.position = readTriple(reader, b, "position");
        curves.rotation = readTriple(reader, b, "rotation");
        clip.bones.push_back(std::move(curves));
    }
    return clip;
}

}  // namespace animjson

// One bad member rejects the whole clip, and `source` tells the log which asset it was. Only read
// failures are caught here; other exceptions pass through.
std::optional<AnimationClip> AnimationClip::fromJson(const Json& json, std::string_view source) {
    AssetReader reader(source);
    try {
        return animjson::readClip(reader, json);
    } catch (const AssetReadFailure& failure) {
        log::error(failure.what());
        return std::nullopt;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::fromText(std::string_view text, std::string_view source) {
    JsonParseResult parsed = tryParseJson(text);
    if (!parsed) {
        // Text without a source is called "JSON" in the message, so it does not begin with a bare
        // colon.
        log::error(std::string(source.empty() ? "JSON" : source) + ": not valid JSON: " + parsed.error);
        return nullptr;
    }
    std::optional<AnimationClip> clip = fromJson(*parsed.value, source);
    if (!clip) return nullptr;
    return std::make_shared<const AnimationClip>(std::move(*clip));
}

std::shared_ptr<const AnimationClip> AnimationClip::load(Resources& resources, std::string_view path) {
    // Makes load() work without any setup by the caller; once the loaders are there this only
    // checks for them.
    registerAnimationAssetLoaders(resources);
    auto* asset = resources.loadAs<AnimationClipAsset>(kAnimationClipAssetKind, path);
    // The result shares ownership with the asset kept by Resources, and is null when loading
    // failed.
    return asset ? asset->clip : nullptr;
}

}  // namespace engine
