#include "app/RunTrace.hpp"

#include "app/HeroState.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"

namespace app {

std::string traceLine(const engine::Engine& game) {
    const engine::Scene* scene = game.scenes().activeScene();
    std::string line = fmt::format("trace {:8.2f} s  frame {:6}  {:<8}", game.time().now(), game.time().frame(),
                                   scene ? scene->name() : std::string_view("(none)"));
    const Game::Player* hero = findHero(game);
    if (!hero) return line + "  no hero";
    const HeroState s = readHero(*hero);
    return line + fmt::format("  hero at ({:.2f}, {:.2f}, {:.2f}) facing {:.1f} {:<8} health {:.1f}/{:.1f} weapon {}",
                              s.position.x, s.position.y, s.position.z, s.facing, movementStateName(s.movement),
                              s.health, s.maxHealth, s.weapon);
}

void RunTrace::afterFrame(const engine::Engine& game) {
    const long long second = static_cast<long long>(std::floor(static_cast<double>(game.time().now())));
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    std::fprintf(out_, "%s\n", traceLine(game).c_str());
}

}  // namespace app
