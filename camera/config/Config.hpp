#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/config/ConfigParams.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The tuning of a camera mode: named parameter sets, one per configuration
// mode ("Default", "Aim", "SuperFly" ...), each mapping a parameter name
// ("FOV", "Distance" ...) to a typed parameter. One configuration mode is
// current; every frame the blended values (currParams) move from the values
// at the last switch (oldParams) to the current set, over that mode's
// transition time. The built-in sets of each configuration class can be
// overridden by its JSON file or text resource "Config/<class name>".
//
// A name missing from the current set (a set that only a file defines)
// blends towards, and reads, the "Default" set's entry.
class Config : public engine::Behaviour {
    ENGINE_TYPE(Config)

    using ConfigValue = ConfigTypes::ConfigValue;
    using Param = ConfigTypes::Param;
    using RangeParam = ConfigTypes::RangeParam;
    using Vector3Param = ConfigTypes::Vector3Param;
    using Vector2Param = ConfigTypes::Vector2Param;
    using StringParam = ConfigTypes::StringParam;
    using BoolParam = ConfigTypes::BoolParam;
    using SelectionParam = ConfigTypes::SelectionParam;
    using ParamSet = ConfigTypes::ParamSet;

    // The default transition into a mode, seconds.
    static constexpr float kDefaultTransition = 0.25f;

    // The authored sets, by configuration mode.
    ConfigTypes::NamedTable<ParamSet> Params;
    // How long the blend into each mode lasts, seconds.
    ConfigTypes::NamedTable<float> Transitions;
    // The text of the resource "Config/<class name>", loaded on demand.
    std::optional<std::string> ResourceAsset;
    // Raised each frame of a blend with (mode, share 0..1).
    engine::Event<const std::string&, float> TransitCallback;
    // Raised on a switch with (old mode, new mode).
    engine::Event<const std::string&, const std::string&> TransitionStartCallback;
    int ModeIndex = 0;
    // State of the editing window.
    engine::Vec2 scrolling;
    engine::Vec2 WindowPos{10.0f, 10.0f};
    engine::Vec2 WindowSize{400.0f, 800.0f};
    int modeIndex = 0;
    bool showTransitions = false;

    // --- files ---
    // "Config/": the resource folder of the configurations.
    static constexpr std::string_view ResourceDirRel = "Config/";
    // The folder of the configuration files in the game's data folder.
    static constexpr std::string_view ResourceDir = "Prefabs/Managers/GameCamera/Resources/Config/";
    // The configuration class's name ("ThirdPersonConfig" ...).
    virtual std::string_view ClassName() const { return "Config"; }
    // ResourceDir + class name + ".json".
    std::string DefaultConfigPath() const;
    // "Config/" + class name.
    std::string ResourcePath() const;

    // --- reading the blended values (every frame) ---
    // A missing name raises engine::Error, as does a parameter of another kind.
    float GetFloat(std::string_view key) const;
    engine::Vec3 GetVector3(std::string_view key) const;
    engine::Vec2 GetVector2(std::string_view key) const;
    // Whether the blended values hold the name (the two are the same test).
    bool IsFloat(std::string_view key) const { return currParams.Contains(key); }
    bool IsVector3(std::string_view key) const { return currParams.Contains(key); }

    // --- reading the current mode's authored set (no blend) ---
    bool GetBool(std::string_view key) const;
    std::string_view GetString(std::string_view key) const;
    // The selected option's text.
    std::string_view GetSelection(std::string_view key) const;
    float GetFloatMin(std::string_view key) const;
    float GetFloatMax(std::string_view key) const;
    engine::Vec3 GetVector3Direct(std::string_view key) const;
    // Whether the current mode's set holds the name.
    bool IsBool(std::string_view key) const;

    // --- reading a named mode's set: neutral values when mode or key is
    // missing (false, -1, the zero vector, no text) ---
    bool GetBool(std::string_view mode, std::string_view key) const;
    float GetFloat(std::string_view mode, std::string_view key) const;
    float GetFloatMin(std::string_view mode, std::string_view key) const;
    float GetFloatMax(std::string_view mode, std::string_view key) const;
    engine::Vec3 GetVector3(std::string_view mode, std::string_view key) const;
    engine::Vec2 GetVector2(std::string_view mode, std::string_view key) const;
    std::string_view GetString(std::string_view mode, std::string_view key) const;
    std::string_view GetSelection(std::string_view mode, std::string_view key) const;

    const std::string& GetCurrentMode() const { return currentMode; }
    // min(seconds since the last switch / the mode's transition, 1); 1 for a
    // mode with no transition time or one of 0.
    float GetTransitionTime(std::string_view mode) const;

    // --- writing: only when the mode and the key exist with that kind ---
    void SetBool(std::string_view mode, std::string_view key, bool value);
    // Changes the value, keeps min and max.
    void SetFloat(std::string_view mode, std::string_view key, float value);
    void SetVector3(std::string_view mode, std::string_view key, engine::Vec3 value);
    void SetVector2(std::string_view mode, std::string_view key, engine::Vec2 value);
    void SetString(std::string_view mode, std::string_view key, std::string_view value);
    void SetSelection(std::string_view mode, std::string_view key, int index);
    // Only when the option exists.
    void SetSelection(std::string_view mode, std::string_view key, std::string_view option);
    // A set copied from "Default" with a 0.25 s transition; false when the
    // name is taken or there is no "Default".
    bool AddMode(std::string_view name);
    // Removes the set and its transition and resets ModeIndex; "Default" and
    // the current mode are kept (false).
    bool DeleteMode(std::string_view name);
    void EnableLiveGUI(bool enable) { enableLiveGUI = enable; }
    bool LiveGUIEnabled() const { return enableLiveGUI; }

    // Makes `mode` current and starts the blend into it; false (nothing
    // changes, nothing raised) for an unknown or the current mode.
    bool SetCameraMode(std::string_view mode);

    // --- loading and saving ---
    // "Default" becomes current; the blended and old values become its set.
    virtual void LoadDefault();
    // Overrides parameters from the file (in the data folder), else from the
    // text resource. Anything unreadable, of a wrong kind or out of range
    // keeps the built-in value, with a log line naming the file and the parameter.
    void Deserialize(std::string_view file);
    // Reads configuration text as Deserialize does; `source` names it in the log.
    void DeserializeText(std::string_view text, std::string_view source);
    // Writes every mode with all its parameters (and, with more than one
    // mode, "Transitions") to the file, when there is anything to write.
    void Serialize(std::string_view file) const;
    // The text Serialize writes.
    std::string SerializeText() const;

    // The frame step: time moves on, the blend advances (see the .cpp).
    void Step();
    // The editing window, from a developer GUI pass.
    void GUIWindow(int id);

    const ParamSet& CurrentParams() const { return currParams; }
    const ParamSet& OldParams() const { return oldParams; }
    float TransitionElapsed() const { return transitionTime; }

    void onUpdate() override { Step(); }

protected:
    Config() = default;
    Config(const Config&) = default;

    // Builds the class's sets in code, each mode's transition 0.25 s, reads
    // the file or resource, keeps what that gave as the loaded values, then
    // LoadDefault of the base (for the classes' LoadDefault).
    void LoadBuiltIn(ConfigTypes::NamedTable<ParamSet> sets);
    // A configuration reads its file once. After that its LoadDefault comes
    // here: the sets and transitions go back to the loaded values (edits and
    // added or deleted modes undone), then LoadDefault of the base. Builds
    // and reads nothing, and allocates nothing while the sets hold the
    // loaded modes and parameters. False, with nothing changed, before the
    // first load.
    bool ResetToLoaded();

    std::string currentMode = "Default";
    float transitionTime = 0.0f;
    ParamSet currParams;
    ParamSet oldParams;
    bool enableLiveGUI = false;

private:
    // What the first load gave. A copy of the component starts without it
    // and loads for itself when it wakes.
    struct LoadedSets {
        ConfigTypes::NamedTable<ParamSet> params;
        ConfigTypes::NamedTable<float> transitions;
    };
    struct LoadedValues {
        std::unique_ptr<const LoadedSets> sets;
        LoadedValues() = default;
        LoadedValues(const LoadedValues&) {}
        LoadedValues& operator=(const LoadedValues&) {
            sets.reset();
            return *this;
        }
    };
    LoadedValues loaded;

    // What Step blends, found once: for each name of the first mode's set,
    // the blended, old and goal parameters. Found again only when the table
    // of modes, one of the sets read or the current mode's set changed
    // (their layout stamps), so a steady frame looks no name up.
    struct BlendLink {
        Param* now = nullptr;
        const Param* before = nullptr;
        const Param* goal = nullptr;
    };
    struct BlendLayout {
        std::uint64_t table = 0, names = 0, now = 0, before = 0, target = 0, defaults = 0;
        const ParamSet* targetSet = nullptr;
        bool operator==(const BlendLayout&) const = default;
    };
    std::vector<BlendLink> blendLinks;
    BlendLayout blendLayout;
    void linkBlend(const ParamSet& names, const ParamSet* target, const ParamSet* defaults);

    // The key's entry in the current mode's set, else in "Default"; nullptr when neither has it.
    const Param* authored(std::string_view key) const;
    const Param* authored(std::string_view mode, std::string_view key) const;
    template <class P>
    const P& blended(std::string_view key) const;
    template <class P>
    const P& current(std::string_view key) const;
    template <class P>
    P* writable(std::string_view mode, std::string_view key);
    // Copies `from` into `to`: Set on the names `to` has, Clone for new ones.
    static void copyInto(ParamSet& to, const ParamSet& from);
};

}  // namespace Game
