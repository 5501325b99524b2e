/*
 * Turns property names into ids and hands them to the id overloads, so a value set by name and one
 * set by id land in the same map entry. A read of a property the block does not hold gives a zero
 * value or nullptr and adds no entry.
 */
#include "engine/render/MaterialPropertyBlock.hpp"

#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

void MaterialPropertyBlock::setFloat(std::string_view name, float value) {
    setFloat(Shader::propertyToId(name), value);
}
void MaterialPropertyBlock::setColor(std::string_view name, Color value) {
    setColor(Shader::propertyToId(name), value);
}
void MaterialPropertyBlock::setVector(std::string_view name, Vec4 value) {
    setVector(Shader::propertyToId(name), value);
}
void MaterialPropertyBlock::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    setTexture(Shader::propertyToId(name), std::move(texture));
}

float MaterialPropertyBlock::getFloat(std::string_view name) const { return getFloat(Shader::propertyToId(name)); }

float MaterialPropertyBlock::getFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::getColor(std::string_view name) const { return getColor(Shader::propertyToId(name)); }

Vec4 MaterialPropertyBlock::getVector(std::string_view name) const { return getVector(Shader::propertyToId(name)); }

// (0, 0, 0, 0) also comes back for a property set to exactly that; hasVector(id) tells the two
// apart. getColor reads through here as well.
Vec4 MaterialPropertyBlock::getVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vec4() : it->second;
}

std::shared_ptr<Texture> MaterialPropertyBlock::getTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace engine
