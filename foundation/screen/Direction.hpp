#pragma once

namespace KX_Library::Common {

// A screen direction, for the library's users.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace KX_Library::Common
