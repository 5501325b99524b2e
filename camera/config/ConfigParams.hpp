#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "foundation/profile/BrelmTypes.hpp"

// The parameter types of the camera configurations; Config names them as
// its own (Config::Param, Config::RangeParam ...).
namespace Game::ConfigTypes {

// The kinds of configuration parameter; the names are also the kind tags of
// the configuration files.
enum class ConfigValue : int { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };

// The kind's name ("Range" ...).
std::string_view ConfigValueName(ConfigValue kind);
// The kind named `name`, or false when the name is none of the six.
bool ParseConfigValue(std::string_view name, ConfigValue& kind);

// One typed parameter of a configuration set.
class Param {
public:
    virtual ~Param() = default;
    virtual ConfigValue Type() const = 0;
    // The file form: the kind name followed by the values.
    virtual GlobalComponent::AnyList Serialize() const = 0;
    // Reads the file form (the kind name first). False, with `error` set and
    // the parameter unchanged, when the values do not fit the kind.
    virtual bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) = 0;
    // Blends in place from p0 to p1 by t (0..1); a parameter of another kind
    // on either side changes nothing.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    // Takes p's values (a selection takes only the index); another kind changes nothing.
    virtual void Set(const Param& p) = 0;
    // A new parameter made by Set from this one (so a cloned selection
    // carries the index but no options).
    virtual std::unique_ptr<Param> Clone() const = 0;
    // A full copy (options included), for copies of whole configurations.
    virtual std::unique_ptr<Param> Copy() const = 0;

protected:
    Param() = default;
    Param(const Param&) = default;
    Param& operator=(const Param&) = default;
};

class RangeParam final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::Range;
    float value = 0.0f, min = 0.0f, max = 0.0f;

    RangeParam() = default;
    RangeParam(float value_, float min_, float max_) : value(value_), min(min_), max(max_) {}
    ConfigValue Type() const override { return ConfigValue::Range; }
    GlobalComponent::AnyList Serialize() const override;
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<RangeParam>(*this); }
};

class Vector3Param final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::Vector3;
    engine::Vec3 value;

    Vector3Param() = default;
    explicit Vector3Param(engine::Vec3 value_) : value(value_) {}
    ConfigValue Type() const override { return ConfigValue::Vector3; }
    GlobalComponent::AnyList Serialize() const override;
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<Vector3Param>(*this); }
};

class Vector2Param final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::Vector2;
    engine::Vec2 value;

    Vector2Param() = default;
    explicit Vector2Param(engine::Vec2 value_) : value(value_) {}
    ConfigValue Type() const override { return ConfigValue::Vector2; }
    GlobalComponent::AnyList Serialize() const override;
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<Vector2Param>(*this); }
};

class StringParam final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::String;
    std::string value;

    StringParam() = default;
    explicit StringParam(std::string value_) : value(std::move(value_)) {}
    ConfigValue Type() const override { return ConfigValue::String; }
    GlobalComponent::AnyList Serialize() const override;
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    // Takes p1's text at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<StringParam>(*this); }
};

class BoolParam final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::Bool;
    bool value = false;

    BoolParam() = default;
    explicit BoolParam(bool value_) : value(value_) {}
    ConfigValue Type() const override { return ConfigValue::Bool; }
    GlobalComponent::AnyList Serialize() const override;
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    // Takes p1's value at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<BoolParam>(*this); }
};

class SelectionParam final : public Param {
public:
    static constexpr ConfigValue Kind = ConfigValue::Selection;
    int index = 0;
    std::vector<std::string> value;  // the options

    SelectionParam() = default;
    SelectionParam(int index_, std::vector<std::string> options) : index(index_), value(std::move(options)) {}
    ConfigValue Type() const override { return ConfigValue::Selection; }
    GlobalComponent::AnyList Serialize() const override;
    // The index must name one of the options.
    bool Deserialize(const GlobalComponent::AnyList& values, std::string& error) override;
    // Takes p1's index at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    // Copies the index only.
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;
    std::unique_ptr<Param> Copy() const override { return std::make_unique<SelectionParam>(*this); }
    // The index of the first option equal to `text`, or -1.
    int Find(std::string_view text) const;
    // The option at index; empty when the index names none.
    std::string_view Selected() const;
};

// A new parameter of that kind with its zero values.
std::unique_ptr<Param> MakeParam(ConfigValue kind);

// A number that stands for the layout of what holds it (which entries it
// has, where they are): every construction, copy, move and renewal takes a
// new one from one clock, so a stamp seen before means nothing moved since.
// Code that keeps pointers into a table compares stamps instead of looking
// the names up again.
class LayoutStamp {
public:
    LayoutStamp() : value_(next()) {}
    LayoutStamp(const LayoutStamp&) : value_(next()) {}
    LayoutStamp& operator=(const LayoutStamp&) {
        value_ = next();
        return *this;
    }
    void renew() { value_ = next(); }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t next() {
        static std::uint64_t clock = 0;
        return ++clock;
    }
    std::uint64_t value_;
};

// The parameters of one configuration mode, by name, in the order they were
// added; names are looked up without allocating.
class ParamSet {
public:
    using Entry = std::pair<std::string, std::unique_ptr<Param>>;

    ParamSet() = default;
    ParamSet(ParamSet&& other) noexcept : entries_(std::move(other.entries_)) { other.layout_.renew(); }
    ParamSet& operator=(ParamSet&& other) noexcept {
        entries_ = std::move(other.entries_);
        layout_.renew();
        other.layout_.renew();
        return *this;
    }
    // Full copies of every parameter.
    ParamSet(const ParamSet& other);
    ParamSet& operator=(const ParamSet& other);

    // Changes whenever a parameter is added, replaced or taken out (values
    // set in place keep it).
    std::uint64_t Layout() const { return layout_.value(); }

    Param* Find(std::string_view name) const;
    // Find, trying the entry at `hint` first (sets built alike keep their names in step).
    Param* Find(std::string_view name, std::size_t hint) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Replaces the parameter of that name in place, or appends it.
    void Put(std::string_view name, std::unique_ptr<Param> param);
    // The first parameter of that name is taken out; false when there was none.
    bool Remove(std::string_view name);
    // Becomes a full copy of `other`. When both hold the same names in the
    // same order, with the same kinds and a selection the same options, the
    // values are taken in place and nothing is allocated.
    void CopyValuesFrom(const ParamSet& other);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        layout_.renew();
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    LayoutStamp layout_;
};

// A table by name that keeps the order of insertion; names are looked up
// without allocating.
template <class V>
class NamedTable {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view name) {
        for (Entry& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    const V* Find(std::string_view name) const { return const_cast<NamedTable*>(this)->Find(name); }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Replaces the value of that name in place, or appends it; the stored value.
    V& Put(std::string_view name, V value) {
        if (V* existing = Find(name)) {
            *existing = std::move(value);
            return *existing;
        }
        entries_.emplace_back(std::string(name), std::move(value));
        layout_.renew();
        return entries_.back().second;
    }
    bool Remove(std::string_view name) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == name) {
                entries_.erase(it);
                layout_.renew();
                return true;
            }
        return false;
    }
    // Changes whenever an entry is added or taken out, or the table is
    // copied or moved: the stored values may then stand elsewhere.
    std::uint64_t Layout() const { return layout_.value(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        layout_.renew();
    }
    typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
    typename std::vector<Entry>::iterator end() { return entries_.end(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    LayoutStamp layout_;
};

}  // namespace Game::ConfigTypes
