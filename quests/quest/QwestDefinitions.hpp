#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The quest definitions text: the annotated JSON of the list of every quest,
// a bare JSON array in authoring order (every root quest followed by its
// descendants, depth first). Tasks and quests named by several fields (the
// task links, ParentQwest, QwestTree) are shared through "$id"/"$ref"; a
// derived quest or task carries its "$type".
class QwestDefinitions {
public:
    using List = std::vector<std::shared_ptr<Qwest>>;

    // The quests of a definitions text. Never throws. A text that is not
    // readable gives no quests; a quest that cannot be used (not readable, a
    // task not readable, or a name the stored completion dictionary cannot
    // hold: empty, or with '"', '\' or control characters) is left out. Every
    // problem is logged with `source` (the resource name) and the place.
    static List Read(std::string_view text, std::string_view source);

    // The definitions text of a list of quests.
    static std::string Write(const List& quests);
};

}  // namespace Game::GlobalComponent::Qwest
