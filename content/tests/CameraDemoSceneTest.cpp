/*
 * Loads the camera demo scene, kills its enemies by direct calls to their hit handlers and reads
 * the result from the on-screen score texts. The fixture lets the scene run for one second before
 * the test body starts. Kills also feed a static corpse counter that outlives the engine, so it is
 * cleared on both sides of the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/demo/CaveWorm.hpp"
#include "camera/demo/EnemyAI.hpp"
#include "camera/demo/Zombie.hpp"
#include "camera/demo/ZombieHUD.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

namespace {

using Game::Character::Extras::CaveWorm;
using Game::Character::Extras::EnemyAI;
using Game::Character::Extras::Zombie;
using Game::Character::Extras::ZombieHUD;

constexpr float kDelta = 1.0f / 60.0f;

// The camera kit's demo scene as it ships, its first second run.
class CameraDemoScene : public ::testing::Test {
protected:
    CameraDemoScene() {
        // Cleared before the scene loads, because the test expects exactly 3 corpses at the end
        // and a count left by an earlier test would add to it.
        EnemyAI::corpseCounter = 0;
        game = content::testing::projectEngine();
        game->scenes().load("CameraDemo");
        game->runFrames(60, kDelta);
    }
    ~CameraDemoScene() override { EnemyAI::corpseCounter = 0; }

    // Throws when the object or its text is absent, so a renamed path fails the test with that
    // path instead of dereferencing null.
    const engine::Text& line(const char* path) const {
        const engine::GameObject* o = game->world().find(path);
        const engine::Text* text = o ? o->get<engine::Text>() : nullptr;
        if (!text) throw std::runtime_error(std::string("no text at ") + path);
        return *text;
    }
    // What the two score lines read, as the player sees them.
    std::string score() const {
        return line("UI/ZombieCount").visibleText() + " | " + line("UI/WormCount").visibleText();
    }

    std::unique_ptr<engine::Engine> game;
};

TEST_F(CameraDemoScene, TheScoreDisplayCountsTheZombiesAndTheWormAsTheyDie) {
    ASSERT_NE(ZombieHUD::Instance(), nullptr);
    EXPECT_EQ(score(), "Zombies: 0 | Worms: 0");

    const std::vector<Zombie*> zombies = game->world().findAll<Zombie>();
    const std::vector<CaveWorm*> worms = game->world().findAll<CaveWorm>();
    ASSERT_EQ(zombies.size(), 3u);
    ASSERT_EQ(worms.size(), 1u);

    // Shot down: one zombie at once, the worm by two hits of half its health.
    zombies[0]->OnHit(Game::DamageType::Bullet, nullptr, 1000.0f, {}, {}, 0.0f);
    game->runFrames(1, kDelta);
    EXPECT_EQ(score(), "Zombies: 1 | Worms: 0");
    worms[0]->OnHit(Game::DamageType::Bullet, nullptr, 15.0f, {}, {}, 0.0f);
    EXPECT_EQ(score(), "Zombies: 1 | Worms: 0") << "a wounded worm is no kill";
    worms[0]->OnHit(Game::DamageType::Bullet, nullptr, 15.0f, {}, {}, 0.0f);
    EXPECT_EQ(score(), "Zombies: 1 | Worms: 1");
    // The first zombie is already dead here, so of these two hits only the second may raise the
    // count, from 1 to 2.
    zombies[0]->OnHit(Game::DamageType::Bullet, nullptr, 1000.0f, {}, {}, 0.0f);
    zombies[1]->OnHit(Game::DamageType::Explosion, nullptr, 1000.0f, {}, {}, 0.0f);
    game->runFrames(30, kDelta);
    EXPECT_EQ(score(), "Zombies: 2 | Worms: 1") << "a corpse shot again is not counted again";
    // Two zombies and one worm make 3; the repeated hit adds no corpse either.
    EXPECT_EQ(EnemyAI::corpseCounter, 3);
}

}  // namespace
