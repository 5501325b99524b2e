/*
 * Keeps two death counts and their widgets in step. Both Add methods raise a counter and then call
 * Refresh, which rewrites both lines. A widget with an empty reference is skipped, but its count
 * still grows.
 */
#include "camera/demo/ZombieHUD.hpp"

#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::ZombieHUD, "Game.Character.Extras.ZombieHUD", engine::Behaviour) {}

namespace Game::Character::Extras {

void ZombieHUD::onWake() {
    instance.set(*this);
    Refresh();
}

void ZombieHUD::remapReferences(const engine::CloneMap& map) {
    ZombieText = map.map(ZombieText);
    WormText = map.map(WormText);
}

void ZombieHUD::AddZombie() {
    ++zombies;
    Refresh();
}

void ZombieHUD::AddWorm() {
    ++worms;
    Refresh();
}

void ZombieHUD::Refresh() {
    if (engine::Text* t = ZombieText.get()) t->setText(ZombieLine());
    if (engine::Text* t = WormText.get()) t->setText(WormLine());
}

}  // namespace Game::Character::Extras
