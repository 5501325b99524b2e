#pragma once

namespace KX_Library::Common {

// A layout orientation, for the library's users.
enum class Orientation { Horizontal = 0, Vertical = 1 };

}  // namespace KX_Library::Common
