#pragma once
// The name of the generic JSON tree, for headers that only pass trees around;
// engine/io/Json.hpp has the tree itself and the parse and print helpers.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

}  // namespace engine
