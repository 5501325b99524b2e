#pragma once
#include <map>
#include <memory>
#include <string_view>

#include "engine/math/Color.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

class Texture;

// Per-renderer overrides of material properties: a renderer draws with the
// block's values where the block has them and with its materials' values
// elsewhere, so one shared material can show a different tint on each car.
// A plain value: renderers keep their own copy (Renderer::setPropertyBlock).
class MaterialPropertyBlock {
public:
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value) { floats_[id] = value; }
    void setColor(std::string_view name, Color value);
    void setColor(int id, Color value) { vectors_[id] = value.toVec4(); }
    void setVector(std::string_view name, Vec4 value);
    void setVector(int id, Vec4 value) { vectors_[id] = value; }
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void setTexture(int id, std::shared_ptr<Texture> texture) { textures_[id] = std::move(texture); }

    // 0, (0, 0, 0, 0) or nullptr when the block does not hold the property.
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    Color getColor(std::string_view name) const;
    Color getColor(int id) const { return Color::fromVec4(getVector(id)); }
    Vec4 getVector(std::string_view name) const;
    Vec4 getVector(int id) const;
    std::shared_ptr<Texture> getTexture(int id) const;

    bool hasFloat(int id) const { return floats_.count(id) != 0; }
    // Colours and vectors share one store.
    bool hasVector(int id) const { return vectors_.count(id) != 0; }
    bool hasTexture(int id) const { return textures_.count(id) != 0; }

    bool isEmpty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }
    void clear();

private:
    std::map<int, float> floats_;
    std::map<int, Vec4> vectors_;
    std::map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
