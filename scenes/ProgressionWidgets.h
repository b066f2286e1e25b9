#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Engine {
class Image;
}
namespace Zarvo {
class LevelUpBarController;
class ToastNotificationController;
}  // namespace Zarvo
class NextMedalDetails;

/// The toast display, on a canvas of its own above the screen. Build one in every
/// screen that shows toasts; it listens from the end of the layout on. Toasts never
/// catch taps.
Zarvo::ToastNotificationController* BuildToastDisplay();

/// The level bar, 1000 x 110 canvas units: current level, progress, next level.
Zarvo::LevelUpBarController* BuildLevelBar(Engine::GameObject* parent, Engine::Vec2 anchor, Engine::Vec2 position);

/// The parts of the next-medal area a screen fills in.
struct NextMedalArea {
    NextMedalDetails* details = nullptr;  // on the tappable element
    Engine::Image* medalImage = nullptr;  // the next medal's picture, set by the screen
};

/// The tappable next-medal area, 300 x 340 canvas units: caption and medal picture. A tap
/// opens the details panel, built on a canvas of its own on top: title, three objective
/// lines and a close button.
NextMedalArea BuildNextMedalArea(Engine::GameObject* parent, Engine::Vec2 anchor, Engine::Vec2 position);
