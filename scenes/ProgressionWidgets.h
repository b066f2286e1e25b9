#pragma once
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "scenes/Place.h"

namespace Engine {
class Image;
}
namespace Zarvo {
class LevelUpBarController;
class ToastNotificationController;
}  // namespace Zarvo
class NextMedalDetails;

/// The size of a toast, and of the slots a screen keeps free for toasts.
inline constexpr Engine::Vec2 kToastSize{900, 200};
/// A slot for toasts in a screen's layout: where a toast rests while the slot is on screen.
/// Without a `place`, the open layout places it (as every builder's `place` below).
Engine::GameObject* ToastSlot(Engine::GameObject* parent, const std::optional<UiKit::Place>& place = {});

/// The toast display, on a canvas of its own above the screen. Build one in every
/// screen that shows toasts; it listens from the end of the layout on. A toast rests on
/// the last of `slots` on screen. Toasts never catch taps.
Zarvo::ToastNotificationController* BuildToastDisplay(const std::vector<Engine::GameObject*>& slots = {});

/// The level bar, 1000 x 110 canvas units: current level, progress with its experience
/// figures, next level.
Zarvo::LevelUpBarController* BuildLevelBar(Engine::GameObject* parent, const std::optional<UiKit::Place>& place = {});

/// The parts of the next-medal area a screen fills in.
struct NextMedalArea {
    NextMedalDetails* details = nullptr;  // on the tappable element
    Engine::Image* medalImage = nullptr;  // the next medal's picture, set by the screen
};

inline constexpr Engine::Vec2 kNextMedalAreaSize{260, 340};
/// The tappable next-medal area (kNextMedalAreaSize): caption and medal picture. A tap
/// opens the details panel, built on a canvas of its own on top: title, three objective
/// lines and a close button.
NextMedalArea BuildNextMedalArea(Engine::GameObject* parent, const std::optional<UiKit::Place>& place = {});
