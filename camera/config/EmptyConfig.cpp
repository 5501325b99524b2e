/*
 * Supplies a single built-in set, "Default", holding just the "Orthographic" flag, and builds it
 * only when ResetToLoaded returns false.
 */
#include "camera/config/EmptyConfig.hpp"

#include "camera/config/ParamSetBuilder.hpp"

ENGINE_REGISTER_TYPE(Game::EmptyConfig, "Game.EmptyConfig", Game::Config) {}

namespace Game {

void EmptyConfig::LoadDefault() {
    if (ResetToLoaded()) return;
    ConfigTypes::NamedTable<ParamSet> sets;
    sets.Put("Default", ConfigTypes::ParamSetBuilder().Bool("Orthographic", false).Build());
    LoadBuiltIn(std::move(sets));
}

}  // namespace Game
