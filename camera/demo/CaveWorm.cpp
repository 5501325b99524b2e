/*
 * Shows the enemy's state with clips and sets its crawling speed. The base class picks the state
 * and calls UpdateAnimState, which starts the matching clip and eases agentSpeed towards that
 * state's target.
 */
#include "camera/demo/CaveWorm.hpp"

#include "camera/demo/ZombieHUD.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::CaveWorm, "Game.Character.Extras.CaveWorm",
                     Game::Character::Extras::EnemyAI) {}

namespace Game::Character::Extras {

void CaveWorm::PlayClip(const engine::ClipRef& clip) {
    if (!clip) return;
    engine::Animation* player = gameObject().getInChildren<engine::Animation>();
    if (!player) return;
    // A clip is added to the player on first use, under its own name.
    if (!player->state(clip->name)) player->addClip(clip, clip->name);
    if (!player->isPlaying(clip->name)) player->play(clip->name);
}

void CaveWorm::OnDie() {
    // Read before the base call, which may change it, so a repeated death does not count the worm
    // twice.
    const bool wasDead = IsDead();
    EnemyAI::OnDie();
    if (wasDead) return;
    if (ZombieHUD* hud = ZombieHUD::Instance()) hud->AddWorm();
}

void CaveWorm::UpdateAnimState() {
    if (animState == AnimationState::Run) return;
    float target = 0.0f;
    switch (animState) {
        case AnimationState::Idle:
            PlayClip(ClipIdle);
            StopAgent();
            target = 0.0f;
            break;
        case AnimationState::Walk:
            PlayClip(ClipMove);
            target = 2.0f;
            break;
        case AnimationState::Attack:
            PlayClip(ClipAttack);
            target = 0.5f;
            break;
        case AnimationState::Dead:
            if (!deadClipPlayed) {
                deadClipPlayed = true;
                PlayClip(ClipDead);
            }
            StopAgent();
            target = 0.5f;
            break;
        case AnimationState::Run: break;
    }
    // With a 0.02 s frame the share is 0.1, so a worm starting to walk from rest goes from 0 to
    // 0.2.
    targetSpeed += (target - targetSpeed) * SmoothingShare();
    agentSpeed = targetSpeed;
}

}  // namespace Game::Character::Extras
