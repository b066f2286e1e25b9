/*
 * Gathers the round's booked touches into a report and, once the game-over panel is active, draws
 * them as coloured marks with a line of advice. Bookings are recorded from the moment the
 * component is enabled, but nothing is drawn until Update finds the panel active and calls Show,
 * once. After that each further booking goes through Refresh, which adds the missing marks and
 * rewrites the advice.
 */
#include "gameplay/TimingCoach.h"

#include <string>

#include "framework/LocalizationManager.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void TimingCoach::Start() {
    if (m_coach) m_coach->SetActive(false);
}

void TimingCoach::OnEnable() {
    if (m_juggle) m_bookedToken = m_juggle->onTouchBooked.Subscribe([this](const TouchTiming& t) { Booked(t); });
}

void TimingCoach::OnDisable() {
    if (m_juggle) m_juggle->onTouchBooked.Unsubscribe(m_bookedToken);
}

void TimingCoach::Update() {
    if (!m_juggle) return;
    if (!m_shown && m_panel && m_panel->ActiveSelf()) Show();
}

// A flight can still land and be booked after the screen came up: its mark joins the strip.
void TimingCoach::Booked(const TouchTiming& touch) {
    m_report.Add(touch);
    if (m_shown) Refresh();
}

void TimingCoach::Show() {
    m_shown = true;
    // EndLate has to come before Refresh, because the advice chosen there depends on it.
    if (m_juggle->EndedUntouched()) {
        m_report.EndLate();
        if (m_scale) Mark(TimingReport::LATE_AT, m_lateColor);
    }
    const auto& touches = m_report.Touches();
    // With 100 touches m_marked starts at 20, so the first twenty get no mark.
    m_marked = touches.size() > MAX_MARKS ? touches.size() - MAX_MARKS : 0;
    Refresh();
}

void TimingCoach::Refresh() {
    if (!m_coach || !m_scale || m_juggle->TutorialShown() || m_report.Touches().empty()) return;
    m_coach->SetActive(true);
    const auto& touches = m_report.Touches();
    // m_marked keeps its value between calls, so a later booking draws its own mark and repeats
    // none.
    for (; m_marked < touches.size(); ++m_marked)
        Mark(TimingReport::ScalePosition(touches[m_marked]), m_juggle->ScoreTypeColor(touches[m_marked].judgement));
    const TimingReport::Advice advice = m_report.GetAdvice();
    std::string text = Zarvo::LocalizationManager::GetLocalizedValue(advice.key);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(advice.perfectPercent));
    if (m_advice) m_advice->SetText(text);
}

// `position` is a share of the strip's width: 0.75 on a strip 400 wide gives an x of 300.
void TimingCoach::Mark(float position, Engine::Color color) {
    Engine::GameObject* mark = Engine::GameObject::Create("Mark", m_scale->GetGameObject());
    const float width = m_scale->SizeDelta().x;
    mark->AddComponent<Engine::RectTransform>()->Place({0, 0.5f}, {width * position, 0}, MARK_SIZE);
    auto* image = mark->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    color.a = 0.85f;
    image->SetColor(color);
}
