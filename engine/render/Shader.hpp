#pragma once
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

// A shader as the render model knows it: a name, whether the device can run
// it, and the values its properties have in a material that never set them.
// Shaders are shared; materials hold them by pointer.
class Shader : public Object {
public:
    explicit Shader(std::string name, bool supported = true) : name_(std::move(name)), supported_(supported) {}

    std::string_view name() const override { return name_; }
    bool isSupported() const { return supported_; }
    void setSupported(bool supported) { supported_ = supported; }

    // Defaults by property id (see propertyToId); colours are stored as vectors.
    void setDefaultFloat(std::string_view property, float value);
    void setDefaultVector(std::string_view property, Vec4 value);
    void setDefaultColor(std::string_view property, Color value) { setDefaultVector(property, value.toVec4()); }
    std::optional<float> defaultFloat(int id) const;
    std::optional<Vec4> defaultVector(int id) const;

    // The id of a property name: the same name gives the same id for the
    // whole run; never 0 for a non-empty name ("" is 0).
    static int propertyToId(std::string_view name);
    // The name of an id handed out by propertyToId; "" for any other.
    static std::string propertyName(int id);

    // The shader of that name in the current render system's library;
    // nullptr when there is none (no log: callers decide how to report it).
    static std::shared_ptr<Shader> find(std::string_view name);

private:
    std::string name_;
    bool supported_ = true;
    std::map<int, float> floatDefaults_;
    std::map<int, Vec4> vectorDefaults_;
};

// The shaders the game can ask for by name. It starts with the built-in ones
// ("Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent",
// "Sprites/Default", "UI/Default", "VertexLit", "Legacy Shaders/Diffuse",
// "Particles/Standard Unlit", "Skybox/Procedural"), each with "_Color" white
// by default; content adds its own.
class ShaderLibrary {
public:
    ShaderLibrary();

    // nullptr when no shader has that name.
    std::shared_ptr<Shader> find(std::string_view name) const;
    // Adds a shader, or returns the existing one of that name with its
    // supported flag updated. An empty name is refused (error log, nullptr).
    std::shared_ptr<Shader> add(std::string name, bool supported = true);

    // The highest shader level of detail drawn; "no limit" (INT_MAX) by default.
    int globalMaximumLOD() const { return globalMaximumLOD_; }
    void setGlobalMaximumLOD(int lod) { globalMaximumLOD_ = lod; }

private:
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
    int globalMaximumLOD_ = INT_MAX;
};

}  // namespace engine
