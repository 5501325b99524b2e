#include "city/ragdoll/RagdollDamageReciever.hpp"

#include "city/ragdoll/RagdollStatus.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollDamageReciever, "Game.RagdollDamageReciever", Game::HitEntity) {}

void RagdollDamageReciever::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    RdStatus = map.map(RdStatus);
}

}  // namespace Game
