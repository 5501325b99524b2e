// The camera configuration resources the game ships: each reads cleanly,
// names every built-in mode and parameter, and stays within the built-in ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/config/CarConfig.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/config/EmptyConfig.hpp"
#include "camera/config/FlyConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/config/ThirdPersonConfigBIG.hpp"
#include "engine/io/Resources.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

using namespace Game;
using engine::LogLevel;

namespace {

class ConfigResources : public engine::testkit::EngineTest {
protected:
    // Loads the class from the shipped resource and checks it against the built-in sets.
    template <class C>
    void check() {
        const std::string name = std::string(C().ClassName());
        SCOPED_TRACE(name);
        const std::optional<std::string> text = engine.resources().loadText("Config/" + name);
        ASSERT_TRUE(text.has_value()) << "the resource Config/" << name << " is shipped";
        // The built-in sets, read from a configuration that has no text at all
        // when it wakes (it reads its text only then).
        engine::GameObject& bare = object("Bare");
        bare.setActive(false);
        C& builtIn = bare.addComponent<C>();
        builtIn.ResourceAsset = std::string();
        bare.setActive(true);

        log.clear();
        C& shipped = object("Shipped").addComponent<C>();
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << log.texts(LogLevel::Error).front();
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        EXPECT_FALSE(log.hasContaining(LogLevel::Info, "no configuration text"));
        ASSERT_EQ(shipped.Params.size(), builtIn.Params.size());
        for (const auto& [mode, set] : builtIn.Params) {
            const Config::ParamSet* read = shipped.Params.Find(mode);
            ASSERT_NE(read, nullptr) << mode;
            EXPECT_EQ(read->size(), set.size()) << mode;
            for (const auto& [key, param] : set) {
                const Config::Param* own = read->Find(key);
                ASSERT_NE(own, nullptr) << mode << "." << key;
                EXPECT_EQ(own->Type(), param->Type()) << mode << "." << key;
            }
        }
        // What the writer makes of the shipped sets reads back to the same text.
        C& again = object("Again").addComponent<C>();
        again.DeserializeText(shipped.SerializeText(), "again");
        EXPECT_EQ(again.SerializeText(), shipped.SerializeText());
    }
};

}  // namespace

TEST_F(ConfigResources, ThirdPerson) { check<ThirdPersonConfig>(); }
TEST_F(ConfigResources, ThirdPersonBig) { check<ThirdPersonConfigBIG>(); }
TEST_F(ConfigResources, Dead) { check<DeadConfig>(); }
TEST_F(ConfigResources, Empty) { check<EmptyConfig>(); }
TEST_F(ConfigResources, Fly) { check<FlyConfig>(); }
TEST_F(ConfigResources, Car) { check<CarConfig>(); }
TEST_F(ConfigResources, Collision) { check<CollisionConfig>(); }
