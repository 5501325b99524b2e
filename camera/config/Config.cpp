/*
 * Keeps camera parameters in named sets, one per mode, and blends from one mode's values to the
 * next. Loading starts from built-in sets, lays the configuration text over them and keeps a
 * snapshot for later resets. SetCameraMode only marks the start of a blend; each Step then moves
 * currParams towards the current mode's set. The one-key getters for floats and vectors read that
 * blend, while bools, strings and selections come straight from the sets. Sets must be loaded
 * first, since these getters throw for an unknown key.
 */
#include "camera/config/Config.hpp"

#include <cmath>

#include "camera/framework/GUIUtils.hpp"
#include "camera/framework/IO.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"
#include "engine/math/Rect.hpp"
#include "engine/time/Time.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

ENGINE_REGISTER_TYPE(Game::Config, "Game.Config", engine::Behaviour) {}

namespace Game {

using ConfigTypes::ConfigValue;
using GlobalComponent::AnyList;
using GlobalComponent::AnyTable;
using GlobalComponent::AnyValue;

namespace {

constexpr std::string_view kDefaultMode = "Default";
// A reserved name in the configuration text: the table under it holds blend times, so a mode of
// this name could not be read back.
constexpr std::string_view kTransitionsName = "Transitions";

[[noreturn]] void missingKey(std::string_view key) {
    throw engine::Error("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

[[noreturn]] void wrongKind(std::string_view key, ConfigValue wanted) {
    throw engine::Error("The configuration parameter '" + std::string(key) + "' is not a " +
                        std::string(ConfigTypes::ConfigValueName(wanted)) + " parameter");
}

// Accepts each number type the parsed value may hold. `out` can be overwritten even when the
// result is false, so callers must go by the result.
bool readSeconds(const AnyValue& v, float& out) {
    if (const float* f = v.As<float>()) out = *f;
    else if (const double* d = v.As<double>()) out = static_cast<float>(*d);
    else if (const std::int64_t* l = v.As<std::int64_t>()) out = static_cast<float>(*l);
    else if (const std::int32_t* i = v.As<std::int32_t>()) out = static_cast<float>(*i);
    else return false;
    // Turns away infinities, NaN and negative times.
    return std::isfinite(out) && out >= 0.0f;
}

// Ties each parameter class to its kind tag. There is no general definition, so a new parameter
// class needs its own specialisation before the typed lookups can use it.
template <class P>
constexpr ConfigValue kindOf();
template <>
constexpr ConfigValue kindOf<ConfigTypes::RangeParam>() {
    return ConfigValue::Range;
}
template <>
constexpr ConfigValue kindOf<ConfigTypes::Vector3Param>() {
    return ConfigValue::Vector3;
}
template <>
constexpr ConfigValue kindOf<ConfigTypes::Vector2Param>() {
    return ConfigValue::Vector2;
}
template <>
constexpr ConfigValue kindOf<ConfigTypes::StringParam>() {
    return ConfigValue::String;
}
template <>
constexpr ConfigValue kindOf<ConfigTypes::BoolParam>() {
    return ConfigValue::Bool;
}
template <>
constexpr ConfigValue kindOf<ConfigTypes::SelectionParam>() {
    return ConfigValue::Selection;
}

template <class P>
const P* asKind(const ConfigTypes::Param* p) {
    // The tag is compared before the cast, since static_cast itself checks nothing at run time.
    // Null stands for both a missing parameter and one of another kind.
    return p && p->Type() == kindOf<P>() ? static_cast<const P*>(p) : nullptr;
}

// Whether both tables hold the same names in the same order.
template <class V>
bool sameNames(const ConfigTypes::NamedTable<V>& a, const ConfigTypes::NamedTable<V>& b) {
    // Equal sizes also guarantee that `other` does not run past the end of the second table in the
    // loop.
    if (a.size() != b.size()) return false;
    auto other = b.begin();
    for (const auto& entry : a)
        if (entry.first != (other++)->first) return false;
    return true;
}

std::string formatFloat(float v) {
    // std::to_string writes six decimals; the trailing zeros and then a bare point are cut, so 0.5
    // becomes "0.5" and 10 becomes "10".
    std::string text = std::to_string(v);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// --- paths ------------------------------------------------------------------

std::string Config::DefaultConfigPath() const { return std::string(ResourceDir) + std::string(ClassName()) + ".json"; }

std::string Config::ResourcePath() const { return std::string(ResourceDirRel) + std::string(ClassName()); }

// --- lookups ----------------------------------------------------------------

const Config::Param* Config::authored(std::string_view key) const {
    // The current mode's own entry wins and "Default" fills the gaps, so a mode need only list
    // what differs.
    if (const ParamSet* set = Params.Find(currentMode))
        if (const Param* p = set->Find(key)) return p;
    if (const ParamSet* defaults = Params.Find(kDefaultMode)) return defaults->Find(key);
    return nullptr;
}

const Config::Param* Config::authored(std::string_view mode, std::string_view key) const {
    // Unlike the lookup without a mode, this one does not fall back to "Default".
    const ParamSet* set = Params.Find(mode);
    return set ? set->Find(key) : nullptr;
}

template <class P>
const P& Config::blended(std::string_view key) const {
    const Param* p = currParams.Find(key);
    if (!p) missingKey(key);
    const P* typed = asKind<P>(p);
    if (!typed) wrongKind(key, kindOf<P>());
    return *typed;
}

template <class P>
const P& Config::current(std::string_view key) const {
    // Reads the stored set, not the blend, so the answer changes at once when the mode does.
    const Param* p = authored(key);
    if (!p) missingKey(key);
    const P* typed = asKind<P>(p);
    if (!typed) wrongKind(key, kindOf<P>());
    return *typed;
}

template <class P>
P* Config::writable(std::string_view mode, std::string_view key) {
    // Null for an unknown mode, key or kind, which turns the setters built on it into silent
    // no-ops. They change the stored set; a blended value follows at a later Step.
    ParamSet* set = Params.Find(mode);
    Param* p = set ? set->Find(key) : nullptr;
    return p && p->Type() == kindOf<P>() ? static_cast<P*>(p) : nullptr;
}

float Config::GetFloat(std::string_view key) const { return blended<RangeParam>(key).value; }
engine::Vec3 Config::GetVector3(std::string_view key) const { return blended<Vector3Param>(key).value; }
engine::Vec2 Config::GetVector2(std::string_view key) const { return blended<Vector2Param>(key).value; }

bool Config::GetBool(std::string_view key) const { return current<BoolParam>(key).value; }
// The view points into the stored parameter, so it must not be kept beyond a change to that text
// or the removal of its mode.
std::string_view Config::GetString(std::string_view key) const { return current<StringParam>(key).value; }
std::string_view Config::GetSelection(std::string_view key) const { return current<SelectionParam>(key).Selected(); }
float Config::GetFloatMin(std::string_view key) const { return current<RangeParam>(key).min; }
float Config::GetFloatMax(std::string_view key) const { return current<RangeParam>(key).max; }
// Gives the value the blend is heading for, even in the middle of a transition.
engine::Vec3 Config::GetVector3Direct(std::string_view key) const { return current<Vector3Param>(key).value; }

bool Config::IsBool(std::string_view key) const {
    const ParamSet* set = Params.Find(currentMode);
    return set && set->Contains(key);
}

bool Config::GetBool(std::string_view mode, std::string_view key) const {
    const BoolParam* p = asKind<BoolParam>(authored(mode, key));
    return p && p->value;
}
float Config::GetFloat(std::string_view mode, std::string_view key) const {
    const RangeParam* p = asKind<RangeParam>(authored(mode, key));
    // -1 marks a missing parameter, so a range that may hold -1 itself cannot be told apart from
    // it.
    return p ? p->value : -1.0f;
}
float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
    const RangeParam* p = asKind<RangeParam>(authored(mode, key));
    return p ? p->min : -1.0f;
}
float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
    const RangeParam* p = asKind<RangeParam>(authored(mode, key));
    return p ? p->max : -1.0f;
}
engine::Vec3 Config::GetVector3(std::string_view mode, std::string_view key) const {
    const Vector3Param* p = asKind<Vector3Param>(authored(mode, key));
    return p ? p->value : engine::Vec3{};
}
engine::Vec2 Config::GetVector2(std::string_view mode, std::string_view key) const {
    const Vector2Param* p = asKind<Vector2Param>(authored(mode, key));
    return p ? p->value : engine::Vec2{};
}
std::string_view Config::GetString(std::string_view mode, std::string_view key) const {
    const StringParam* p = asKind<StringParam>(authored(mode, key));
    return p ? std::string_view(p->value) : std::string_view();
}
std::string_view Config::GetSelection(std::string_view mode, std::string_view key) const {
    const SelectionParam* p = asKind<SelectionParam>(authored(mode, key));
    return p ? p->Selected() : std::string_view();
}

float Config::GetTransitionTime(std::string_view mode) const {
    // The result is a share from the last switch, not seconds: 0.1 seconds into a transition of
    // 0.4 gives 0.25.
    const float* length = Transitions.Find(mode);
    // A mode without a time, or with a time of 0, counts as fully blended at once; this also
    // avoids dividing by zero.
    if (!length || !(*length > 0.0f)) return 1.0f;
    const float share = transitionTime / *length;
    return share < 1.0f ? share : 1.0f;
}

// --- writing ----------------------------------------------------------------

void Config::SetBool(std::string_view mode, std::string_view key, bool value) {
    if (BoolParam* p = writable<BoolParam>(mode, key)) p->value = value;
}
void Config::SetFloat(std::string_view mode, std::string_view key, float value) {
    if (RangeParam* p = writable<RangeParam>(mode, key)) p->value = value;
}
void Config::SetVector3(std::string_view mode, std::string_view key, engine::Vec3 value) {
    if (Vector3Param* p = writable<Vector3Param>(mode, key)) p->value = value;
}
void Config::SetVector2(std::string_view mode, std::string_view key, engine::Vec2 value) {
    if (Vector2Param* p = writable<Vector2Param>(mode, key)) p->value = value;
}
void Config::SetString(std::string_view mode, std::string_view key, std::string_view value) {
    if (StringParam* p = writable<StringParam>(mode, key)) p->value = std::string(value);
}
void Config::SetSelection(std::string_view mode, std::string_view key, int index) {
    if (SelectionParam* p = writable<SelectionParam>(mode, key)) p->index = index;
}
void Config::SetSelection(std::string_view mode, std::string_view key, std::string_view option) {
    SelectionParam* p = writable<SelectionParam>(mode, key);
    if (!p) return;
    const int index = p->Find(option);
    // An unknown option leaves the present choice alone.
    if (index >= 0) p->index = index;
}

bool Config::AddMode(std::string_view name) {
    const ParamSet* defaults = Params.Find(kDefaultMode);
    // A new mode starts as a copy of "Default", so without that set there is nothing to copy; an
    // existing mode is not overwritten.
    if (!defaults || Params.Contains(name)) return false;
    // The copy is finished before Put changes the table that `defaults` points into.
    ParamSet copy(*defaults);
    Params.Put(name, std::move(copy));
    Transitions.Put(name, kDefaultTransition);
    return true;
}

bool Config::DeleteMode(std::string_view name) {
    // "Default" is the fallback of the lookups and the current mode is the goal of the blend, so
    // neither may go.
    if (name == kDefaultMode || name == currentMode || !Params.Contains(name)) return false;
    Params.Remove(name);
    Transitions.Remove(name);
    ModeIndex = 0;
    return true;
}

// --- switching and stepping -------------------------------------------------

void Config::copyInto(ParamSet& to, const ParamSet& from) {
    std::size_t index = 0;
    for (const auto& [name, param] : from) {
        if (param) {
            // Existing parameters are overwritten in place, which keeps pointers to them usable;
            // only missing ones are cloned. Names found only in `to` stay as they were.
            if (Param* existing = to.Find(name, index)) existing->Set(*param);
            else to.Put(name, param->Clone());
        }
        ++index;
    }
}

bool Config::SetCameraMode(std::string_view mode) {
    // Asking for the current mode again does not restart its blend, and an unknown name changes
    // nothing; neither raises the callback.
    if (!Params.Contains(mode) || mode == currentMode) return false;
    const std::string old = currentMode;
    const std::string next(mode);
    // Raised before currentMode changes, so a listener that queries this object still sees the old
    // mode and its values.
    TransitionStartCallback.raise(old, next);
    currentMode = next;
    transitionTime = 0.0f;
    // The start of the blend is what the getters return now, not the old mode's stored set. A
    // switch in mid-blend thus goes on without a jump: a value that has got from 2 to 3 on its way
    // to 4 starts the next blend at 3.
    copyInto(oldParams, currParams);
    return true;
}

void Config::Step() {
    transitionTime += engine::Engine::current().time().delta();
    const float t = GetTransitionTime(currentMode);
    // Listeners hear of the steps strictly between start and end; the step that reaches 1 raises
    // nothing.
    if (t > 0.0f && t < 1.0f) TransitCallback.raise(currentMode, t);
    if (Params.empty()) return;
    // The first set in the table decides which names are blended at all.
    const ParamSet& names = Params.begin()->second;
    const ParamSet* target = Params.Find(currentMode);
    const ParamSet* defaults = Params.Find(kDefaultMode);
    // A fingerprint of all the sets the links point into. The target's address is part of it, so
    // moving to another mode's set renews the links even when the layout numbers agree; 0 stands
    // for a missing set.
    const BlendLayout layout{Params.Layout(),
                             names.Layout(),
                             currParams.Layout(),
                             oldParams.Layout(),
                             target ? target->Layout() : 0,
                             defaults ? defaults->Layout() : 0,
                             target};
    if (!(layout == blendLayout)) {
        // Looking names up again in each step is avoided; the links are rebuilt only when the
        // fingerprint changes.
        linkBlend(names, target, defaults);
        blendLayout = layout;
    }
    // This also runs once t has reached 1, so a later edit of the current mode's set still gets
    // through to the blended values.
    for (const BlendLink& link : blendLinks) link.now->Interpolate(*link.before, *link.goal, t);
}

// A name missing from the current mode's set blends towards "Default"'s
// entry; a name missing from one of the three sets is not blended.
void Config::linkBlend(const ParamSet& names, const ParamSet* target, const ParamSet* defaults) {
    // The links are plain pointers that own nothing. They hold only while the sets keep their
    // entries, which is what Step's layout comparison watches over.
    blendLinks.clear();
    std::size_t index = 0;
    for (const auto& entry : names) {
        const std::string& name = entry.first;
        Param* now = currParams.Find(name, index);
        const Param* before = oldParams.Find(name, index);
        const Param* goal = target ? target->Find(name, index) : nullptr;
        if (!goal && defaults) goal = defaults->Find(name, index);
        if (now && before && goal) blendLinks.push_back({now, before, goal});
        // Counts skipped names too, so that the index stays the position within `names`.
        ++index;
    }
}

// --- loading ----------------------------------------------------------------

void Config::LoadDefault() {
    // Sets the mode directly, so no transition callback is raised.
    currentMode = std::string(kDefaultMode);
    const ParamSet* defaults = Params.Find(kDefaultMode);
    // Without a "Default" set the blended values stay as they were, though the mode name has
    // already changed.
    if (!defaults) {
        engine::log::error(std::string(ClassName()) + " has no \"Default\" configuration mode", this);
        return;
    }
    copyInto(currParams, *defaults);
    // Start and goal of the blend are now equal, so no value drifts after loading.
    copyInto(oldParams, *defaults);
}

void Config::LoadBuiltIn(ConfigTypes::NamedTable<ParamSet> sets) {
    Params = std::move(sets);
    Transitions.clear();
    for (const auto& entry : Params) Transitions.Put(entry.first, kDefaultTransition);
    // Runs after the built-in sets and times are in place, because the text is checked against
    // them and replaces them entry by entry.
    Deserialize(DefaultConfigPath());
    // Taken after the text was read, so a later reset returns to the configured values and not
    // just to those built in code.
    loaded.sets = std::make_unique<const LoadedSets>(LoadedSets{Params, Transitions});
    // The explicit Config:: prevents a virtual call. A derived LoadDefault begins with
    // ResetToLoaded, which ends in this same function, so a virtual call there would recurse
    // without end.
    Config::LoadDefault();
}

bool Config::ResetToLoaded() {
    const LoadedSets* sets = loaded.sets.get();
    // False means that nothing has been loaded yet and tells the caller to build its sets.
    if (!sets) return false;
    if (sameNames(Params, sets->params)) {
        auto from = sets->params.begin();
        // With equal names in equal order the two tables can be walked in step, and the values are
        // copied without replacing the sets.
        for (auto& entry : Params) entry.second.CopyValuesFrom((from++)->second);
    } else {
        // Modes were added or removed since loading; replacing the whole table undoes that as
        // well.
        Params = sets->params;
    }
    if (sameNames(Transitions, sets->transitions)) {
        auto from = sets->transitions.begin();
        for (auto& entry : Transitions) entry.second = (from++)->second;
    } else {
        Transitions = sets->transitions;
    }
    Config::LoadDefault();
    return true;
}

void Config::Deserialize(std::string_view file) {
    // The file takes precedence over the packaged resource; an empty file counts as none.
    std::string text = IO::ReadTextFile(file);
    std::string source(file);
    if (text.empty()) {
        // A resource that was found once is kept and serves later calls without another load.
        if (!ResourceAsset) ResourceAsset = engine::Engine::current().resources().loadText(ResourcePath());
        source = ResourcePath();
        if (ResourceAsset) text = *ResourceAsset;
    }
    if (text.empty()) {
        engine::log::info(
            source + ": no configuration text; the built-in values of " + std::string(ClassName()) + " apply", this);
        return;
    }
    DeserializeText(text, source);
}

void Config::DeserializeText(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    const GlobalComponent::BrelmReadResult read = GlobalComponent::BrelmSerializier::TryJSONDeserialize(text);
    // Up to here no set has been touched, so unreadable text leaves the built-in values whole.
    // Further down, errors cost only the entry they occur in.
    if (!read.ok) {
        engine::log::error(
            source + ": the configuration is not readable (" + read.error + "); the built-in values apply", this);
        return;
    }
    const AnyTable* root = read.value.As<AnyTable>();
    if (!root) {
        engine::log::error(
            source + ": the configuration is not a table of configuration modes; the built-in values apply", this);
        return;
    }
    for (const auto& [entryName, entryValue] : *root) {
        const AnyTable* table = entryValue.As<AnyTable>();
        if (!table) {
            engine::log::warning(source + ": entry '" + entryName + "' is not a table; skipped", this);
            continue;
        }
        if (entryName == kTransitionsName) {
            for (const auto& [mode, seconds] : *table) {
                float length = 0.0f;
                if (readSeconds(seconds, length)) Transitions.Put(mode, length);
                else
                    engine::log::warning(source + ": transition of '" + mode +
                                             "' is not a number of seconds of 0 or more; the built-in value stays",
                                         this);
            }
            continue;
        }
        const std::string& mode = entryName;
        for (const auto& [paramName, paramValue] : *table) {
            const std::string where = source + ": parameter '" + mode + "." + paramName + "'";
            // Looked up afresh for each parameter, since storing the one before may have created
            // this mode's set.
            const ParamSet* builtInSet = Params.Find(mode);
            const Param* reference = builtInSet ? builtInSet->Find(paramName) : nullptr;
            // A parameter new to this mode is held to the kind and limits of its namesake in
            // "Default"; if that has none either, only its own limits count.
            if (!reference)
                if (const ParamSet* defaults = Params.Find(kDefaultMode)) reference = defaults->Find(paramName);
            const char* keeps = reference ? "; the built-in value stays" : "; skipped";

            const AnyList* values = paramValue.As<AnyList>();
            // A parameter is written as a list whose first element names its kind; an empty list
            // must not be indexed.
            const std::string* kindName = values && !values->empty() ? (*values)[0].As<std::string>() : nullptr;
            if (!kindName) {
                engine::log::error(where + " is not an array that starts with its kind" + keeps, this);
                continue;
            }
            ConfigValue kind{};
            if (!ConfigTypes::ParseConfigValue(*kindName, kind)) {
                engine::log::error(where + " has the unknown kind '" + *kindName + "'" + keeps, this);
                continue;
            }
            // Code that reads the parameter expects its built-in kind, and the typed getters throw
            // on another, so the text may change a value but not its kind.
            if (reference && reference->Type() != kind) {
                engine::log::error(where + " is a " + *kindName + ", not a " +
                                       std::string(ConfigTypes::ConfigValueName(reference->Type())) + keeps,
                                   this);
                continue;
            }
            // Parsed into a new object that enters the set only after all checks, so a faulty
            // entry cannot leave a half-changed parameter behind.
            std::unique_ptr<Param> param = ConfigTypes::MakeParam(kind);
            std::string problem;
            if (!param->Deserialize(*values, problem)) {
                engine::log::error(where + ": " + problem + keeps, this);
                continue;
            }
            if (kind == ConfigValue::Range) {
                const auto& range = static_cast<const RangeParam&>(*param);
                // The kinds were found equal above, so the cast holds; `limits` is null when there
                // is no reference.
                const auto* limits = static_cast<const RangeParam*>(reference);
                // The value must fit both its own limits and the built-in ones. For built-in
                // limits of 0 to 10, a value of 12 with its own limits of 0 to 20 is refused,
                // while 4 is accepted and brings its limits along. NaN fails the comparisons.
                const bool ownRange = range.min <= range.max && range.value >= range.min && range.value <= range.max;
                const bool builtInRange = !limits || (range.value >= limits->min && range.value <= limits->max);
                if (!ownRange || !builtInRange) {
                    const float lo = limits ? limits->min : range.min, hi = limits ? limits->max : range.max;
                    engine::log::error(where + ": value " + formatFloat(range.value) + " is outside [" +
                                           formatFloat(lo) + ", " + formatFloat(hi) + "]" + keeps,
                                       this);
                    continue;
                }
            }
            ParamSet* set = Params.Find(mode);
            // A mode known only from the text starts empty; names it leaves out are later found in
            // "Default".
            if (!set) set = &Params.Put(mode, ParamSet());
            set->Put(paramName, std::move(param));
        }
    }
    // A mode that only the file defines blends in over the default time unless the file says otherwise.
    for (const auto& entry : Params)
        if (!Transitions.Contains(entry.first)) Transitions.Put(entry.first, kDefaultTransition);
}

std::string Config::SerializeText() const {
    AnyTable root;
    for (const auto& [mode, set] : Params) {
        AnyTable params;
        for (const auto& [name, param] : set)
            if (param) params.InsertOrAssign(name, AnyValue::Of(param->Serialize()));
        root.InsertOrAssign(mode, AnyValue::Of(std::move(params)));
    }
    // With a single mode there is nothing to switch to, so the times are left out.
    if (Params.size() > 1) {
        AnyTable transitions;
        for (const auto& [mode, seconds] : Transitions) transitions.InsertOrAssign(mode, AnyValue::Of(seconds));
        root.InsertOrAssign(std::string(kTransitionsName), AnyValue::Of(std::move(transitions)));
    }
    return GlobalComponent::BrelmSerializier::JSONSerialize(AnyValue::Of(std::move(root)));
}

void Config::Serialize(std::string_view file) const {
    const std::string text = SerializeText();
    // Nothing to write leaves an existing file as it is.
    if (text.empty()) return;
    // The configuration folder is made on the first save.
    const std::size_t slash = file.rfind('/');
    // Only the part before the last slash is a folder: "a/b/c.json" creates "a/b", and a bare file
    // name creates nothing.
    if (slash != std::string_view::npos) engine::Engine::current().files().createDirectories(file.substr(0, slash));
    if (!IO::WriteTextFile(file, text))
        engine::log::error(std::string(file) + ": the configuration could not be written", this);
}

// --- editing window -----------------------------------------------------------

void Config::GUIWindow(int id) {
    (void)id;
    GUIUtils::BeginArea({WindowPos.x, WindowPos.y, WindowSize.x, WindowSize.y});
    // "All" takes index 0, so the modes count from 1; the loop below raises its index before
    // comparing for the same reason.
    std::vector<std::string> shown{"All"};
    for (const auto& entry : Params) shown.push_back(entry.first);
    GUIUtils::Selection("Show modes", shown, modeIndex);
    int index = 0;
    for (auto& [mode, set] : Params) {
        ++index;
        if (modeIndex != 0 && modeIndex != index) continue;
        GUIUtils::Separator(mode, 23.0f);
        for (const auto& [name, param] : set) {
            if (!param) continue;
            // A break inside the switch leaves only the switch, so this flag carries the news of
            // an edit out to the parameter loop.
            bool changed = false;
            switch (param->Type()) {
                case ConfigValue::Bool: changed = GUIUtils::Toggle(name, static_cast<BoolParam&>(*param).value); break;
                case ConfigValue::Range: {
                    auto& range = static_cast<RangeParam&>(*param);
                    // The slider works on the stored parameter itself and is bounded by that
                    // parameter's own limits.
                    changed = GUIUtils::SliderEdit(name, range.min, range.max, range.value);
                    break;
                }
                case ConfigValue::Vector3:
                    changed = GUIUtils::Vector3(name, static_cast<Vector3Param&>(*param).value);
                    break;
                case ConfigValue::Vector2:
                    changed = GUIUtils::Vector2(name, static_cast<Vector2Param&>(*param).value);
                    break;
                case ConfigValue::String:
                    changed = GUIUtils::String(name, static_cast<StringParam&>(*param).value);
                    break;
                case ConfigValue::Selection: {
                    auto& selection = static_cast<SelectionParam&>(*param);
                    changed = GUIUtils::Selection(name, selection.value, selection.index);
                    break;
                }
            }
            // The value is already stored in place; the rest of this mode waits for the next frame.
            if (changed) break;
        }
    }
    if (Params.size() > 1) {
        if (!showTransitions) GUIUtils::Separator("", 1.0f);
        GUIUtils::Toggle("Show transitions", showTransitions);
        if (showTransitions) {
            GUIUtils::Separator("Transitions", 23.0f);
            // The slider changes the stored time directly; after an edit the remaining modes are
            // not drawn in this pass.
            for (auto& [mode, seconds] : Transitions)
                if (GUIUtils::SliderEdit(mode, 0.0f, 2.0f, seconds)) break;
        }
    }
}

}  // namespace Game
