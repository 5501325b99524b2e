#pragma once
#include <memory>
#include <vector>

#include "economy/items/GameItemSkin.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Game {

class GameItemAccessory;

// Clothes: a mesh and its materials put on the renderer of the main slot.
class GameItemClothes : public GameItemSkin {
    ENGINE_TYPE(GameItemClothes)

    std::vector<std::shared_ptr<engine::Material>> SkinMaterials;
    std::shared_ptr<engine::Mesh> SkinMesh;
    // Put on and taken off with the clothes.
    std::vector<engine::Ref<GameItemAccessory>> RelatedAccesories;
    // On a body's default clothes: the main slot's renderer stays hidden while
    // no worn item covers the clothes' slots.
    bool HideByDefault = false;

    GameItemClothes() = default;
    GameItemClothes(const GameItemClothes&) = default;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
