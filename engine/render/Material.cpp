/*
 * Holds a material's own property values on top of the defaults of its shader. Names are turned
 * into ids by Shader::propertyToId, and the id overloads do the work: numeric reads try the
 * material's value, then the shader's default, then a fixed fallback. Texture scale and offset
 * share one vector property, and keywords are a sorted list searched by bisection.
 */
#include "engine/render/Material.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    // Reads the member, since the parameter is empty after the move.
    if (shader_) name_ = std::string(shader_->name());
}

// Values and keywords are copied, but the shader and textures are shared with the original.
// Members are listed by hand, so a new one must be added here or copies will lose it.
Material::Material(const Material& other)
    : Object(other),
      renderQueue(other.renderQueue),
      name_(other.name_),
      shader_(other.shader_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      keywords_(other.keywords_) {}

std::shared_ptr<Material> Material::create(std::string_view shaderName) {
    // An unknown name gives nullptr after the log entry, so callers must check the result.
    std::shared_ptr<Shader> shader = Shader::find(shaderName);
    if (!shader) {
        log::error("Material: there is no shader named \"" + std::string(shaderName) + "\".");
        return nullptr;
    }
    return std::make_shared<Material>(std::move(shader));
}

bool Material::isSupported() const { return shader_ && shader_->isSupported(); }

bool Material::hasProperty(std::string_view name) const { return hasProperty(Shader::propertyToId(name)); }

bool Material::hasProperty(int id) const {
    // Presence counts, not value: a texture set to nullptr still makes the property exist.
    if (floats_.count(id) || vectors_.count(id) || textures_.count(id)) return true;
    return shader_ && (shader_->defaultFloat(id) || shader_->defaultVector(id));
}

void Material::setFloat(std::string_view name, float value) { setFloat(Shader::propertyToId(name), value); }
void Material::setFloat(int id, float value) { floats_[id] = value; }
float Material::getFloat(std::string_view name) const { return getFloat(Shader::propertyToId(name)); }

float Material::getFloat(int id) const {
    if (auto it = floats_.find(id); it != floats_.end()) return it->second;
    if (shader_)
        if (auto d = shader_->defaultFloat(id)) return *d;
    return 0.0f;
}

void Material::setColor(std::string_view name, Color value) { setColor(Shader::propertyToId(name), value); }
// Colors live in the same map as vectors, so setting either under an id replaces the other, and
// getVector can read back a color.
void Material::setColor(int id, Color value) { vectors_[id] = value.toVec4(); }
Color Material::getColor(std::string_view name) const { return getColor(Shader::propertyToId(name)); }
Color Material::getColor(int id) const { return Color::fromVec4(getVector(id)); }
void Material::setVector(std::string_view name, Vec4 value) { setVector(Shader::propertyToId(name), value); }
void Material::setVector(int id, Vec4 value) { vectors_[id] = value; }
Vec4 Material::getVector(std::string_view name) const { return getVector(Shader::propertyToId(name)); }

Vec4 Material::getVector(int id) const {
    if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
    if (shader_)
        if (auto d = shader_->defaultVector(id)) return *d;
    return {};
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    setTexture(Shader::propertyToId(name), std::move(texture));
}
void Material::setTexture(int id, std::shared_ptr<Texture> texture) { textures_[id] = std::move(texture); }
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    return getTexture(Shader::propertyToId(name));
}

std::shared_ptr<Texture> Material::getTexture(int id) const {
    auto it = textures_.find(id);
    // An unset texture and one set to nullptr look the same here; hasProperty tells them apart.
    return it == textures_.end() ? nullptr : it->second;
}

// Builds the id of a texture's companion vector, so "_MainTex" leads to "_MainTex_ST". Its x and y
// hold the scale, z and w the offset.
int Material::stId(std::string_view textureName) {
    std::string st(textureName);
    st += "_ST";
    return Shader::propertyToId(st);
}

// Looks up like getVector but falls back to scale 1 and offset 0, because getVector's zeros would
// squash the texture to a single point.
Vec4 Material::textureST(std::string_view textureName) const {
    const int id = stId(textureName);
    if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
    if (shader_)
        if (auto d = shader_->defaultVector(id)) return *d;
    return {1.0f, 1.0f, 0.0f, 0.0f};
}

void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    // Starts from the current vector so that the scale survives: scale (2, 2) followed by offset
    // (0.5, 0) stores (2, 2, 0.5, 0). The write stores all four components, so a shader default no
    // longer applies to any of them.
    Vec4 st = textureST(name);
    st.z = offset.x;
    st.w = offset.y;
    vectors_[stId(name)] = st;
}

void Material::setTextureScale(std::string_view name, Vec2 scale) {
    // The mirror case of setTextureOffset: z and w are carried over unchanged.
    Vec4 st = textureST(name);
    st.x = scale.x;
    st.y = scale.y;
    vectors_[stId(name)] = st;
}

Vec2 Material::getTextureOffset(std::string_view name) const {
    const Vec4 st = textureST(name);
    return {st.z, st.w};
}

Vec2 Material::getTextureScale(std::string_view name) const {
    const Vec4 st = textureST(name);
    return {st.x, st.y};
}

void Material::enableKeyword(std::string_view keyword) {
    // The list must stay sorted and free of duplicates for the binary searches to work. Enabling
    // "B" in a list of "A" and "C" inserts it between them, and enabling it again does nothing.
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end() || *it != keyword) keywords_.insert(it, std::string(keyword));
}

void Material::disableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    // lower_bound gives the first keyword not less than the one sought, which may be a different
    // one, hence the equality test before erasing.
    if (it != keywords_.end() && *it == keyword) keywords_.erase(it);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

void Material::copyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    // Replaces the values instead of merging them, so a property set only on this material goes
    // back to its default. The name and shader stay, and the copied values are then read against
    // this material's own shader.
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue = other.renderQueue;
}

}  // namespace engine
