/*
 * Checks that a new-game reset runs its registered actions in step order and clears progress while
 * settings stay. The fixture's tests lend recording actions to three steps, and each action
 * appends a word to one shared list. The reset is then started through the profile or directly
 * through Run, and the list or the stored keys are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/NewGameReset.hpp"

using Game::BaseProfile;
using Game::NewGameReset;
using Game::NewGameResetStep;

namespace {

// Lives at file scope because the recording lambdas capture nothing. The fixture's constructor
// empties it, so no test sees another's entries.
std::vector<std::string> ran;

// Registers recording actions for the steps that subsystems above the
// foundation own, and takes them away again afterwards.
class NewGameResetSteps : public engine::testkit::EngineTest {
protected:
    static constexpr NewGameResetStep borrowed[] = {NewGameResetStep::Garage, NewGameResetStep::StatLevels,
                                                    NewGameResetStep::PlayerCounters};
    NewGameResetSteps() { ran.clear(); }
    // Registrations outlast the fixture, so a lambda left in place would also run in later resets.
    ~NewGameResetSteps() override {
        for (NewGameResetStep step : borrowed) NewGameReset::Register(step, nullptr);
    }
};

TEST_F(NewGameResetSteps, RunInStepOrderWhateverTheOrderOfRegistration) {
    NewGameReset::Register(NewGameResetStep::Garage, [] { ran.emplace_back("garage"); });
    NewGameReset::Register(NewGameResetStep::StatLevels, [] { ran.emplace_back("stats"); });
    NewGameReset::Register(NewGameResetStep::PlayerCounters, [] { ran.emplace_back("counters"); });
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(ran, (std::vector<std::string>{"stats", "counters", "garage"}));
}

TEST_F(NewGameResetSteps, ASecondRegistrationReplacesTheFirstAndRunsOnce) {
    NewGameReset::Register(NewGameResetStep::Garage, [] { ran.emplace_back("first"); });
    NewGameReset::Register(NewGameResetStep::Garage, [] { ran.emplace_back("second"); });
    NewGameReset::Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(NewGameResetSteps, TheFoundationsOwnStepsForgetTrainingAndPropertyTimesAndKeepSettings) {
    BaseProfile::SetSkipTraining(true);
    BaseProfile::SetSoundVolume(0.5f);
    BaseProfile::StoreValue(3, "QualityLevel");
    // "Bank" is both an element of the array and a key of its own; the reset must remove the
    // element, kept as SavedPropertyArray0, and the key it names.
    BaseProfile::StoreArray(std::vector<std::string>{"Bank"}, "SavedPropertyArray");
    BaseProfile::StoreValue(std::string("-8584975396854775808"), "Bank");
    ASSERT_TRUE(NewGameReset::IsRegistered(NewGameResetStep::Training));
    ASSERT_TRUE(NewGameReset::IsRegistered(NewGameResetStep::PropertyTimes));

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    EXPECT_FALSE(BaseProfile::HasKey("SkipTraining"));
    EXPECT_FALSE(BaseProfile::HasKey("Bank"));
    EXPECT_FALSE(BaseProfile::HasKey("SavedPropertyArray0"));
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
    // The fallback is 0, so reading 3 proves that the stored value survived.
    EXPECT_EQ(BaseProfile::ResolveValue("QualityLevel", 0), 3);
}

}  // namespace
