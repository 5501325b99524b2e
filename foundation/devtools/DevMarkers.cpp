/*
 * Registers four marker components under their "Game." type names; the registration bodies are
 * empty, so no method is bound by name.
 */
#include "foundation/devtools/DevMarkers.hpp"

ENGINE_REGISTER_TYPE(Game::DebugController, "Game.DebugController", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::DrawGizmoOnTransform, "Game.DrawGizmoOnTransform", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::LodEditorAll, "Game.LodEditorAll", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::Namespace, "Game.Namespace", engine::Behaviour) {}
