#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

class Shader;
class Texture;

// A shader with property values and keywords. Materials are shared by
// pointer: an edit shows on every renderer that uses the material (a
// renderer's instance material is its own copy, see Renderer::material).
//
// Properties are named ("_Color") or addressed by id (Shader::propertyToId).
// A property the material never set reads the shader's default, else 0,
// (0, 0, 0, 0) or nullptr. Colours and vectors share one store, so a colour
// reads back as a vector (r, g, b, a) and the other way round. A texture's
// placement is the vector "<name>_ST" = (scale x, scale y, offset x, offset y).
class Material : public Object {
public:
    // A material without a shader draws nothing (isSupported() is false).
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader, values and keywords (and name).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // A new material of the named shader; nullptr with an error log when the
    // render system has no shader of that name.
    static std::shared_ptr<Material> create(std::string_view shaderName);

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // The shader exists and the device runs it.
    bool isSupported() const;
    int renderQueue = 2000;

    // True when the material or its shader's defaults hold the property (any kind).
    bool hasProperty(std::string_view name) const;
    bool hasProperty(int id) const;

    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    // Ints are stored as floats (truncated on read).
    void setInt(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    int getInt(std::string_view name) const { return static_cast<int>(getFloat(name)); }

    void setColor(std::string_view name, Color value);
    void setColor(int id, Color value);
    Color getColor(std::string_view name) const;
    Color getColor(int id) const;
    void setVector(std::string_view name, Vec4 value);
    void setVector(int id, Vec4 value);
    Vec4 getVector(std::string_view name) const;
    Vec4 getVector(int id) const;

    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void setTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    std::shared_ptr<Texture> getTexture(int id) const;
    // Placement of a texture property; offset (0, 0) and scale (1, 1) until set.
    void setTextureOffset(std::string_view name, Vec2 offset);
    void setTextureScale(std::string_view name, Vec2 scale);
    Vec2 getTextureOffset(std::string_view name) const;
    Vec2 getTextureScale(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return getColor("_Color"); }
    void setColor(Color value) { setColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vec2 offset) { setTextureOffset("_MainTex", offset); }
    Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
    void setMainTextureScale(Vec2 scale) { setTextureScale("_MainTex", scale); }

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    // The enabled keywords, sorted.
    std::vector<std::string> shaderKeywords() const { return keywords_; }

    // Takes over every value and keyword of `other` (not its shader or name).
    void copyPropertiesFrom(const Material& other);

private:
    static int stId(std::string_view textureName);
    Vec4 textureST(std::string_view textureName) const;

    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::map<int, float> floats_;
    std::map<int, Vec4> vectors_;
    std::map<int, std::shared_ptr<Texture>> textures_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
