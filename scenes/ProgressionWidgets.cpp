#include "scenes/ProgressionWidgets.h"

#include <memory>
#include <string>

#include "framework/LocalizedText.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelUpBarController.h"
#include "progression/NextMedalDetails.h"
#include "progression/ToastNotificationController.h"
#include "scenes/SlotFollower.h"
#include "scenes/UiKit.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using UiKit::Picture;
using UiKit::Place;

constexpr int kToastCanvasOrder = 100;
constexpr int kMedalPanelCanvasOrder = 60;
// Toast centre to the slot's centre when out of sight, past the edge of the tallest phone.
constexpr float kToastAwayY = 2300;
constexpr float kToastSlideTime = 0.35f;
constexpr float kToastHoldTime = 2.5f;

Engine::AnimationState Motion(const std::string& name, float fromY, float toY, float length, bool loop = false) {
    Engine::AnimationState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    state.moveFrom = Vec3{0, fromY, 0};
    state.moveTo = Vec3{0, toY, 0};
    return state;
}

// In, hold, out along one edge; `sign` is -1 for the bottom edge, +1 for the top. The
// toast rests on its slot.
void AddSlide(Engine::AnimatorController& controller, const std::string& in, const std::string& edge, float sign) {
    const float rest = 0, away = sign * kToastAwayY;
    const std::string hold = "Toast_hold_" + edge, out = "Toast_out_" + edge;
    controller.states.push_back(Motion(in, away, rest, kToastSlideTime));
    controller.states.push_back(Motion(hold, rest, rest, kToastHoldTime));
    controller.states.push_back(Motion(out, rest, away, kToastSlideTime));
    controller.transitions.push_back({in, "", hold});
    controller.transitions.push_back({hold, "", out});
}

std::shared_ptr<const Engine::AnimatorController> ToastAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->states.push_back(Motion("Toast_idle", -kToastAwayY, -kToastAwayY, 1, true));
        AddSlide(*c, "Anim_toast_from_bottom", "bottom", -1);
        AddSlide(*c, "Anim_toast_from_top", "top", 1);
        c->defaultState = "Toast_idle";
        return c;
    }();
    return controller;
}

Engine::Text* LevelNumber(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position) {
    return UiKit::Label(parent, {.name = name,
                                 .place = {anchor, position, {110, 110}},
                                 .fontSize = 64,
                                 .bold = true,
                                 .outline = Palette::kShadow,
                                 .rich = true});
}

void FillToastSprites(Zarvo::ToastNotificationController& toast) {
    using Engine::Resources;
    toast.m_notificationBackground_Gold = Resources::LoadSprite("images/toasts/toast_gold");
    toast.m_notificationBackground_Silver = Resources::LoadSprite("images/toasts/toast_silver");
    toast.m_notificationBackground_Bronze = Resources::LoadSprite("images/toasts/toast_bronze");
    toast.m_notificationIcon_ActiveChallenge = Resources::LoadSprite("images/toasts/icon_active_challenge");
    toast.m_notificationIcon_ChallengeCompleted = Resources::LoadSprite("images/toasts/icon_challenge_completed");
    toast.m_notificationIcon_LevelUp = Resources::LoadSprite("images/toasts/icon_level_up");
    toast.m_notificationIcon_Highscore = Resources::LoadSprite("images/toasts/icon_highscore");
}

// The panel the next-medal area opens, hidden until then; its three lines go to `details`.
GameObject* BuildNextMedalPanel(NextMedalDetails& details) {
    GameObject* canvas = UiKit::Canvas("NextMedalDetails Canvas", kMedalPanelCanvasOrder);
    GameObject* panel = UiKit::Fill(canvas, "NextMedalPanel");
    panel->AddComponent<Engine::Image>()->SetColor(Palette::kDim);  // dims and blocks the screen behind
    GameObject* card =
        UiKit::Image(panel,
                     {.name = "Card", .sprite = "images/ui/panel", .place = {UiKit::kCenter, {0, 0}, {900, 900}}})
            ->GetGameObject();
    UiKit::Label(card, {.name = "Title",
                        .key = "UI_NEXT_MEDAL_TITLE",
                        .place = {UiKit::kTop, {0, -110}, {820, 120}},
                        .fontSize = 60,
                        .bold = true,
                        .outline = Palette::kShadow});
    constexpr UiKit::Stack kObjectiveRows{{UiKit::kCenter, {0, 150}, {820, 120}}, 140};
    for (int i = 0; i < 3; ++i) {
        Engine::Text* row = UiKit::Label(
            card, {.name = "Objective" + std::to_string(i), .place = kObjectiveRows.Row(i), .fontSize = 46});
        details.m_objectivesProgressText.push_back(row);
    }
    UiKit::Button(card, {.name = "Close",
                         .sprite = "images/ui/button_blue",
                         .caption = "UI_CLOSE",
                         .place = {UiKit::kBottom, {0, 130}, {420, 140}},
                         .onClick = [panel] { panel->SetActive(false); }});
    panel->SetActive(false);
    return panel;
}

constexpr Vec2 kTrackSize{760, 56};
constexpr float kFillInset = 6;

// The fill is a pill inside the track whose round ends always fit: the slider drives a
// line of no height, and the pill is that line grown by half its height all round. It so
// starts as a sliver as wide as it is high and ends at the track's inner edges.
Engine::Slider* BuildPillFill(GameObject* track) {
    const float height = kTrackSize.y - 2 * kFillInset;
    GameObject* line = UiKit::Element(
        track, "Fill Area", {UiKit::kLeft, {kFillInset + height / 2, 0}, {kTrackSize.x - 2 * kFillInset - height, 0}});
    line->GetComponent<Engine::RectTransform>()->SetPivot({0, 0.5f});
    GameObject* fill = UiKit::Element(line, "Fill", {UiKit::kLeft, {0, 0}, {0, 0}});
    Engine::Image* pill = UiKit::Image(fill, {.name = "Pill",
                                              .sprite = "images/ui/slider_fill",
                                              .place = {UiKit::kCenter, {0, 0}, {0, 0}},
                                              .catchesPresses = false});
    pill->GetGameObject()->GetComponent<Engine::RectTransform>()->SetStretch(true, -height / 2);
    auto* slider = line->AddComponent<Engine::Slider>();
    slider->SetFill(fill);
    return slider;
}

}  // namespace

GameObject* ToastSlot(GameObject* parent, Vec2 anchor, Vec2 position) {
    return UiKit::Element(parent, "Toast Slot", {anchor, position, kToastSize});
}

Zarvo::ToastNotificationController* BuildToastDisplay(const std::vector<GameObject*>& slots) {
    GameObject* canvas = UiKit::Canvas("Toast Canvas", kToastCanvasOrder);
    auto* toast = canvas->AddComponent<Zarvo::ToastNotificationController>();
    GameObject* area = UiKit::Element(canvas, "Toast Area", {UiKit::kCenter, {0, 0}, kToastSize});
    auto* follower = area->AddComponent<SlotFollower>();
    for (GameObject* slot : slots) follower->m_slots.push_back(slot);
    GameObject* container = UiKit::Element(area, "ToastContainer", {UiKit::kCenter, {0, -kToastAwayY}, kToastSize});
    toast->m_challengeNoticationContainer = container;
    toast->m_animator = container->AddComponent<Engine::Animator>();
    toast->m_animator->SetController(ToastAnimation());
    toast->m_notificationIconBackground = UiKit::Image(
        container, {.name = "Background", .place = {UiKit::kCenter, {0, 0}, kToastSize}, .catchesPresses = false});
    toast->m_notificationIconImage =
        Picture(container, {.name = "Icon", .place = {UiKit::kLeft, {115, 0}, {150, 150}}});
    toast->m_notificationText = UiKit::Label(container, {.name = "Message",
                                                         .place = {UiKit::kCenter, {85, 0}, {680, 170}},
                                                         .fontSize = 44,
                                                         .color = Palette::kInk,
                                                         .rich = true});
    FillToastSprites(*toast);
    container->SetActive(false);
    return toast;
}

Zarvo::LevelUpBarController* BuildLevelBar(GameObject* parent, Vec2 anchor, Vec2 position) {
    GameObject* root = UiKit::Element(parent, "LevelBar", {anchor, position, {1000, 110}});
    auto* bar = root->AddComponent<Zarvo::LevelUpBarController>();
    bar->m_currentLevelText = LevelNumber(root, "CurrentLevel", UiKit::kLeft, {55, 0});
    Engine::Image* track = UiKit::Image(root, {.name = "Slider",
                                               .sprite = "images/ui/slider_bg",
                                               .place = {UiKit::kCenter, {0, 0}, kTrackSize},
                                               .catchesPresses = false});
    bar->m_levelUpSlider = BuildPillFill(track->GetGameObject());
    bar->m_nextLevelText = LevelNumber(root, "NextLevel", UiKit::kRight, {-55, 0});
    bar->m_xpText = UiKit::Label(track->GetGameObject(), {.name = "Experience",
                                                          .place = {UiKit::kCenter, {0, 0}, {740, 56}},
                                                          .fontSize = 34,
                                                          .bold = true,
                                                          .outline = Palette::kVeil});
    return bar;
}

NextMedalArea BuildNextMedalArea(GameObject* parent, Vec2 anchor, Vec2 position) {
    NextMedalArea area;
    Engine::Image* hit = UiKit::Image(
        parent, {.name = "NextMedal", .place = {anchor, position, kNextMedalAreaSize}, .color = Color::Clear()});
    GameObject* root = hit->GetGameObject();
    area.details = root->AddComponent<NextMedalDetails>();
    // Room for two lines ("Prochaine médaille") inside the area, above the medal.
    UiKit::Label(root, {.name = "Caption",
                        .key = "UI_NEXT_MEDAL",
                        .place = {UiKit::kTop, {0, -50}, {kNextMedalAreaSize.x, 100}},
                        .fontSize = 36,
                        .bold = true,
                        .outline = Palette::kShadow});
    area.medalImage = Picture(
        root,
        {.name = "Medal", .sprite = "images/medals/medal_locked", .place = {UiKit::kBottom, {0, 110}, {200, 200}}});
    area.details->m_nextMedalPanel = BuildNextMedalPanel(*area.details);
    return area;
}
