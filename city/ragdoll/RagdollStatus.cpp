#include "city/ragdoll/RagdollStatus.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollStatus, "Game.RagdollStatus", Game::HitEntity) {}

engine::Rigidbody* RagdollStatus::MainRigidbody() const { return gameObject().getInParent<engine::Rigidbody>(); }

}  // namespace Game
