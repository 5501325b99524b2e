#pragma once
#include "engine/input/PointerEvent.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

class Engine;
class GameObject;

// Helpers for tests and the headless driver that operate widgets through the
// real input path: they script the device, run frames, and let the interface
// module hit-test and dispatch as it would for a player. They need the
// UiSystem module on the engine (an error log and false without it).
namespace uitest {

// The widget's centre on the screen, after laying the interface out; (0, 0)
// with an error log for a widget without a rectangle.
Vec2 screenCenter(Engine& engine, const GameObject& widget);

// Whether the hit test at the point finds the widget or one of its children.
bool hits(Engine& engine, const GameObject& widget, Vec2 screenPoint);

// Presses and releases at the widget's centre: the press in one frame, the
// release in the next (each frame `dt` seconds). Returns whether the hit test
// found the widget there, so a covered or transparent widget reads false (the
// tap is made either way). pointerId kMousePointerId taps with the mouse.
bool tap(Engine& engine, const GameObject& widget, int pointerId = 0, float dt = 0.02f);

// Presses at the widget's centre plus `from`, moves in `steps` equal frames to
// the centre plus `to`, and releases in the frame after. Returns whether the
// press hit the widget.
bool drag(Engine& engine, const GameObject& widget, Vec2 from, Vec2 to, int steps = 5, int pointerId = 0,
          float dt = 0.02f);

// The same between two screen points, with no widget in mind.
void dragScreen(Engine& engine, Vec2 from, Vec2 to, int steps = 5, int pointerId = 0, float dt = 0.02f);

}  // namespace uitest
}  // namespace engine
