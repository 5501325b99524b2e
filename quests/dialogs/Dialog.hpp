#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"

namespace Game {

// A short dialog of a quest: lines, each spoken by a named actor. Speaker
// names and lines are localisation keys. Its text is the annotated JSON of
// this record, held by quests and tasks.
struct Dialog {
    struct DialogReplica {
        static constexpr std::string_view TypeFullName = "Game.Dialog+DialogReplica";
        std::string Actor;
        std::string Replica;
        static constexpr auto fields() {
            return std::tuple{ENGINE_FIELD(DialogReplica, Actor), ENGINE_FIELD(DialogReplica, Replica)};
        }
    };

    static constexpr std::string_view TypeFullName = "Game.Dialog";
    std::string DialogName;  // identity: a dialog of the same name is not queued twice
    bool SaveDialog = false;
    std::vector<DialogReplica> Replics;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Dialog, DialogName), ENGINE_FIELD(Dialog, SaveDialog),
                          ENGINE_FIELD(Dialog, Replics)};
    }
};

}  // namespace Game
