// libFuzzer target for the quest definitions reader: the text the game event
// hub reads when the game scene starts.
//
// Every input is read as the hub reads it. The quests that come back must be
// usable (every task there, a name the completion dictionary can store); they
// are written and read back twice, and the texts must settle.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/WallClock.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/quest/QwestDefinitions.hpp"
#include "quests/tasks/BaseTask.hpp"

namespace {

using Game::GlobalComponent::Qwest::QwestDefinitions;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "quest definitions fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void host() {
    static engine::FixedWallClock clock;
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::log::setEnabled(false);
        engine::EngineOptions options;
        options.wallClock = &clock;
        options.defaultModules = false;
        return std::make_unique<engine::Engine>(std::move(options));
    }();
}

void checkUsable(const QwestDefinitions::List& quests, std::string_view text) {
    for (const auto& quest : quests) {
        if (!quest) fail("a quest left in the list is null", text);
        if (quest->Name.empty() || quest->Name.find_first_of("\"\\") != std::string::npos)
            fail("a quest kept a name the store cannot hold", text);
        for (const auto& task : quest->TasksList)
            if (!task) fail("a quest kept a task that is null", text);
        if (!quest->TasksList.empty() && quest->GetCurrentTask() != quest->TasksList.front())
            fail("the first task is not current", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QwestDefinitions::List quests = QwestDefinitions::Read(text, "fuzz");
    checkUsable(quests, text);
    std::string written = QwestDefinitions::Write(quests);
    for (int round = 0; round < 2; ++round) {
        const QwestDefinitions::List again = QwestDefinitions::Read(written, "fuzz");
        if (again.size() != quests.size()) fail("written quests do not read back", written);
        checkUsable(again, written);
        std::string rewritten = QwestDefinitions::Write(again);
        if (round == 1 && rewritten != written) fail("written text does not settle", written + "\n" + rewritten);
        written = std::move(rewritten);
    }
    return 0;
}
