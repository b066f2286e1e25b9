#pragma once
#include <cstddef>

#include "gameplay/TimingReport.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class JuggleController;
namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

/// The game-over screen's timing coach: the round's touches as marks on a strip from
/// early through Perfect to late, in the judgements' colours, and one line of advice.
/// It only watches the round; after a round that showed the tutorial it stays hidden.
class TimingCoach : public Engine::Component {
public:
    /// Marks drawn at most: the latest touches of a long round.
    static constexpr std::size_t MAX_MARKS = 80;
    static constexpr Engine::Vec2 MARK_SIZE{8, 44};  // canvas units

    // Set in the scene layout.
    JuggleController* m_juggle = nullptr;
    /// The game-over panel; the coach shows once it is up.
    Engine::GameObject* m_panel = nullptr;
    /// The strip, the scale the marks sit on and the advice; hidden until shown.
    Engine::GameObject* m_coach = nullptr;
    Engine::RectTransform* m_scale = nullptr;
    Engine::Text* m_advice = nullptr;
    Engine::Color m_lateColor = Engine::Color::Red();

    const TimingReport& Report() const { return m_report; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Booked(const TouchTiming& touch);
    void Show();
    void Refresh();
    void Mark(float position, Engine::Color color);

    TimingReport m_report;
    bool m_shown = false;
    std::size_t m_marked = 0;  // touches drawn or left out so far
    Engine::Event<const TouchTiming&>::Token m_bookedToken = 0;
};
