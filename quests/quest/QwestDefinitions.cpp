/*
 * Turns the quest definitions text into a list of usable quests and back. Read first rejects a
 * text that yields no list at all, then checks the quests one by one, so a bad entry costs only
 * itself. Quests that pass keep their order and get the run state that the stored fields do not
 * hold.
 */
#include "quests/quest/QwestDefinitions.hpp"

#include <unordered_set>

#include "engine/core/Log.hpp"
#include "foundation/profile/BrelmSerializier.hpp"
#include "quests/quest/QuestForBuyItem.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/tasks/BaseTask.hpp"

// Makes the derived quest known to the serializer, so a list of Qwest pointers can also carry
// buy-offer quests.
BRELM_REGISTER_DERIVED(Game::GlobalComponent::Qwest::Qwest, Game::GlobalComponent::Qwest::QuestForBuyItem);

namespace Game::GlobalComponent::Qwest {
namespace {

// A name is a key of the stored completion dictionary, whose member names are
// stored as they are: a quote, a backslash or a control character would make
// the whole stored dictionary unreadable.
bool storableName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
    // below 0x20 and get the name rejected.
    for (const char c : name)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Gives, for example, "city: quest 3 (Intro)", or just "city: quest 3" without a quest or a name.
// The index counts from 0.
std::string where(std::string_view source, std::size_t index, const Qwest* quest) {
    std::string text = std::string(source) + ": quest " + std::to_string(index);
    if (quest && !quest->Name.empty()) text += " (" + quest->Name + ")";
    return text;
}

}  // namespace

QwestDefinitions::List QwestDefinitions::Read(std::string_view text, std::string_view source) {
    auto read = BrelmSerializier::TryJSONDeserializeAs<List>(text, false);
    const std::string prefix = "QwestDefinitions " + std::string(source) + ": ";
    // Warnings are logged before the result is judged, so they also appear for a text that is then
    // rejected.
    for (const std::string& warning : read.warnings) engine::log::warning(prefix + warning);
    if (read.droppedWarnings > 0)
        engine::log::warning(prefix + std::to_string(read.droppedWarnings) + " more warnings");
    if (!read.ok) {
        engine::log::error(prefix + "not readable, no quests are loaded: " + read.error);
        return {};
    }
    // The text was parsed, but its top value is not a quest list.
    if (!read.value) {
        engine::log::error(prefix + "holds no quest list" +
                           (!read.otherType.empty() ? " but a " + read.otherType : std::string()) +
                           "; no quests are loaded");
        return {};
    }
    List quests;
    std::unordered_set<std::string> names;
    // i is the place in the text, not in the result, so messages still point at the right entry
    // after others were left out.
    for (std::size_t i = 0; i < read.value->size(); ++i) {
        const std::shared_ptr<Qwest>& quest = (*read.value)[i];
        if (!quest) {
            engine::log::error("QwestDefinitions " + where(source, i, nullptr) + " is not readable; it is left out");
            continue;
        }
        if (!storableName(quest->Name)) {
            engine::log::error("QwestDefinitions " + where(source, i, nullptr) + " has the name '" + quest->Name +
                               "', which cannot be stored; it is left out");
            continue;
        }
        // The flag carries the verdict out of the inner loop, where a continue would only move on
        // to the next task.
        bool tasksReadable = true;
        for (std::size_t t = 0; t < quest->TasksList.size(); ++t)
            if (!quest->TasksList[t]) {
                engine::log::error("QwestDefinitions " + where(source, i, quest.get()) + ", task " + std::to_string(t) +
                                   " is not readable; the quest is left out");
                tasksReadable = false;
                break;
            }
        if (!tasksReadable) continue;
        // Only quests that passed the checks above enter the set, so a left-out quest does not
        // make a later one count as a repeat.
        if (!names.insert(quest->Name).second)
            engine::log::warning("QwestDefinitions " + where(source, i, quest.get()) +
                                 " repeats a name; both share one completion entry");
        // currentTask is not among the serialized fields, so it is set here.
        quest->currentTask = quest->TasksList.empty() ? nullptr : quest->TasksList.front();
        // ParentQwest and QwestTree are weak links; the returned list is what keeps the quests
        // alive.
        quests.push_back(quest);
    }
    return quests;
}

std::string QwestDefinitions::Write(const List& quests) { return BrelmSerializier::JSONSerializeAs(quests); }

}  // namespace Game::GlobalComponent::Qwest
