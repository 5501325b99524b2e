/*
 * Registers the input feeder's type in one source file, as the header is shared.
 */
#include "player/tests/LocomotionStageFixture.hpp"

ENGINE_REGISTER_TYPE(stagetest::StageInputFeeder, "Test.StageInputFeeder", engine::Behaviour) {}
