#include "ui/game/UIGame.hpp"

namespace Game {

engine::Ref<UIGame> UIGame::instance;

UIGame* UIGame::Instance() { return instance.get(); }

void UIGame::onWake() { instance = engine::Ref<UIGame>(this); }

void UIGame::onDestroy() {
    if (instance.get() == this) instance = engine::Ref<UIGame>();
}

}  // namespace Game
