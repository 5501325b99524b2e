/*
 * Collects parameters into one ParamSet through chained calls, then gives the set away with Build.
 * Each call allocates a parameter that the set owns, and the order of calls becomes the order of
 * entries. Repeating a name replaces the earlier parameter in its old position.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "camera/config/ConfigParams.hpp"

namespace Game::ConfigTypes {

// Builds a configuration set in code, parameter by parameter, in order.
class ParamSetBuilder {
public:
    // The value is stored as given, without clamping it to min and max.
    ParamSetBuilder& Range(std::string_view name, float value, float min, float max) {
        set_.Put(name, std::make_unique<RangeParam>(value, min, max));
        return *this;
    }
    ParamSetBuilder& Vector3(std::string_view name, engine::Vec3 value) {
        set_.Put(name, std::make_unique<Vector3Param>(value));
        return *this;
    }
    ParamSetBuilder& Vector2(std::string_view name, engine::Vec2 value) {
        set_.Put(name, std::make_unique<Vector2Param>(value));
        return *this;
    }
    ParamSetBuilder& Bool(std::string_view name, bool value) {
        set_.Put(name, std::make_unique<BoolParam>(value));
        return *this;
    }
    ParamSetBuilder& String(std::string_view name, std::string value) {
        set_.Put(name, std::make_unique<StringParam>(std::move(value)));
        return *this;
    }
    ParamSetBuilder& Selection(std::string_view name, int index, std::initializer_list<const char*> options) {
        // The literals are copied into strings, so the parameter does not depend on the caller's
        // list.
        std::vector<std::string> texts(options.begin(), options.end());
        set_.Put(name, std::make_unique<SelectionParam>(index, std::move(texts)));
        return *this;
    }
    // Moves the set out, which leaves the builder empty.
    ParamSet Build() { return std::move(set_); }

private:
    ParamSet set_;
};

}  // namespace Game::ConfigTypes
