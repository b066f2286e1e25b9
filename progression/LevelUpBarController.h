#pragma once
#include "framework/Singleton.h"
#include "platform/engine/Event.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Zarvo {

/// The level bar: current level, next level and the share of the current level earned,
/// also as figures.
/// Hides itself at the top level.
class LevelUpBarController : public Singleton<LevelUpBarController> {
public:
    Engine::Slider* m_levelUpSlider = nullptr;
    Engine::Text* m_currentLevelText = nullptr;
    Engine::Text* m_nextLevelText = nullptr;
    /// Optional: the experience earned in this level out of what it takes ("350 / 500 XP").
    Engine::Text* m_xpText = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { RefreshView(0); }

    /// Redraws from the experience system; the amount is not used.
    void RefreshView(int _xpWon);

private:
    Engine::Event<int>::Token m_subscription = 0;
};

}  // namespace Zarvo
