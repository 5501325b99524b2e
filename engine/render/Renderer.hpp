#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class Material;
class Transform;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class MotionVectorGenerationMode { Camera, Object, ForceNoMotion };
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume, CustomProvided };
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

// Base of everything that draws: its materials, a property block, the flags
// the lighting reads, the sorting order and the world box it covers.
//
// Materials: sharedMaterial() is the material as assigned, possibly shared
// with other renderers; material() gives this renderer its own copy on the
// first call (named "<name> (Instance)") and returns that copy from then on,
// so edits through it stay on this renderer. A copy of the renderer
// (instantiate) shares the materials it had, instance ones included, and
// makes its own instance again on its first material() call.
class Renderer : public Behaviour {
    ENGINE_TYPE(Renderer)
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    MotionVectorGenerationMode motionVectorGenerationMode = MotionVectorGenerationMode::Object;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    // Draw order among sprites and other sorted renderers: higher is drawn later (on top).
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // --- materials ---
    // Slot 0 (nullptr when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces slot 0 (adding it when there are no slots); the slot counts as shared.
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of slot 0, made on first use; nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Replaces slot 0 with a material this renderer treats as its own (no copy is made).
    void setMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Every slot as this renderer's own copy (copies made where needed).
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);

    // --- property block ---
    bool hasPropertyBlock() const { return !block_.isEmpty(); }
    // Copies the renderer's block into `out` (an empty block when none is set).
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // Stores a copy; an empty block removes the overrides.
    void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

    // The values this renderer draws slot `slot` with: the property block's
    // where it holds the property, else the material's (0 / zero when the
    // slot has no material).
    float renderedFloat(std::string_view property, std::size_t slot = 0) const;
    Vec4 renderedVector(std::string_view property, std::size_t slot = 0) const;
    Color renderedColor(std::string_view property, std::size_t slot = 0) const;

    // --- geometry ---
    // World-space box of what this renderer draws.
    virtual Bounds bounds() const;
    // True while enabled on an active object and inside the view of some
    // enabled camera whose culling mask holds this object's layer.
    bool isVisible() const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    // The world box around a box given in the transform's local space.
    static Bounds toWorld(const Transform& transform, const Bounds& local);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownInstance_;  // per slot: the material is this renderer's own copy
    MaterialPropertyBlock block_;
};

}  // namespace engine
