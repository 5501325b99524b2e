/*
 * Runs the round-trip check over the samples once at scene start and logs each verdict.
 */
#include "foundation/testscenes/JsonCheck.hpp"

#include "engine/core/Log.hpp"
#include "foundation/testscenes/SceneMeasurements.hpp"

ENGINE_REGISTER_TYPE(Game::Test, "Game.Test", engine::Behaviour) {}

namespace Game {

void Test::onStart() {
    SceneMeasurements* m = SceneMeasurements::Find();
    int sample = 1;
    for (std::string_view text : Samples) {
        const bool valid = IsValidJson<MyStruct>(text);
        engine::log::info(std::string("Is valid JSON: ") + (valid ? "True" : "False"), this);
        // The figures are optional: without a SceneMeasurements in the world the log alone carries
        // the result.
        if (m) m->Set("sample " + std::to_string(sample), valid ? "valid" : "not valid");
        ++sample;
    }
}

}  // namespace Game
