#include "engine/render/TextMesh.hpp"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(engine::TextMesh, "engine.TextMesh", engine::Component) {}

int TextMesh::lineCount() const {
    if (text.empty()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace engine
