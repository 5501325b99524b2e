#include "engine/render/Renderer.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Shader.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Renderer, "engine.Renderer", engine::Behaviour) {}

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      motionVectorGenerationMode(other.motionVectorGenerationMode),
      lightProbeUsage(other.lightProbeUsage),
      reflectionProbeUsage(other.reflectionProbeUsage),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      materials_(other.materials_),
      ownInstance_(other.materials_.size(), false),
      block_(other.block_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownInstance_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    ownInstance_[0] = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!ownInstance_[0]) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->setName(std::string(materials_[0]->name()) + " (Instance)");
        materials_[0] = std::move(copy);
        ownInstance_[0] = true;
    }
    return materials_[0];
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    setSharedMaterial(std::move(material));
    ownInstance_[0] = materials_[0] != nullptr;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownInstance_.assign(materials_.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i] || ownInstance_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->setName(std::string(materials_[i]->name()) + " (Instance)");
        materials_[i] = std::move(copy);
        ownInstance_[i] = true;
    }
    return materials_;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownInstance_.assign(materials_.size(), true);
}

float Renderer::renderedFloat(std::string_view property, std::size_t slot) const {
    const int id = Shader::propertyToId(property);
    if (block_.hasFloat(id)) return block_.getFloat(id);
    if (slot < materials_.size() && materials_[slot]) return materials_[slot]->getFloat(id);
    return 0.0f;
}

Vec4 Renderer::renderedVector(std::string_view property, std::size_t slot) const {
    const int id = Shader::propertyToId(property);
    if (block_.hasVector(id)) return block_.getVector(id);
    if (slot < materials_.size() && materials_[slot]) return materials_[slot]->getVector(id);
    return {};
}

Color Renderer::renderedColor(std::string_view property, std::size_t slot) const {
    return Color::fromVec4(renderedVector(property, slot));
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vec3::zero()); }

Bounds Renderer::toWorld(const Transform& transform, const Bounds& local) {
    const Vec3 lo = local.min(), hi = local.max();
    Bounds world(transform.transformPoint(lo), Vec3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.encapsulate(transform.transformPoint(p));
    }
    return world;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    RenderSystem* render = renderOrNull();
    if (!render) return false;
    const Bounds box = bounds();
    const std::uint32_t layerBit = 1u << (static_cast<unsigned>(gameObject().layer()) % 32u);
    return render->anyCamera(
        [&](const Camera& camera) { return (camera.cullingMask & layerBit) && camera.isInFrustum(box); });
}

}  // namespace engine
