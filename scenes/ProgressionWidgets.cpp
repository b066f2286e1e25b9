/*
 * Builds the widgets that show a player's progress: toasts, the level bar and the next-medal area
 * with its details panel. The larger builders create the game objects, add a controller component
 * and store in its fields the labels and images that change later. The level bar and the medal
 * area create their outer element first, under the caller's place or layout, and only then open a
 * layout of their own for the children; in the other order the outer element would be looked up in
 * the wrong layout. Toast displays share one animation, built on first use.
 */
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
#include "scenes/Layout.h"
#include "scenes/SlotFollower.h"
#include "scenes/UiKit.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using UiKit::Picture;
using UiKit::Place;

// Higher than the medal panel's order, so that a toast still shows while that panel is open.
constexpr int kToastCanvasOrder = 100;
constexpr int kMedalPanelCanvasOrder = 60;
// Toast centre to the slot's centre when out of sight, past the edge of the tallest phone.
constexpr float kToastAwayY = 2300;
// A whole toast takes 0.35 + 2.5 + 0.35 = 3.2: slide in, hold, slide out.
constexpr float kToastSlideTime = 0.35f;
constexpr float kToastHoldTime = 2.5f;

// Describes a straight vertical move; x and z stay 0. Equal `fromY` and `toY` make a state that
// stands still for `length`, as the hold and idle states do.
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
    // For the top edge, `away` is 2300: in runs from 2300 to 0, hold stays at 0, out runs from 0
    // to 2300. For the bottom edge the same numbers are negative.
    const float rest = 0, away = sign * kToastAwayY;
    // The edge is part of the names because both slides live in one controller, where the
    // transitions find their states by name.
    const std::string hold = "Toast_hold_" + edge, out = "Toast_out_" + edge;
    controller.states.push_back(Motion(in, away, rest, kToastSlideTime));
    controller.states.push_back(Motion(hold, rest, rest, kToastHoldTime));
    controller.states.push_back(Motion(out, rest, away, kToastSlideTime));
    // The chain runs in, hold, out and ends there. No transition leads into `in`, so a slide has
    // to be started from outside by that state's name.
    controller.transitions.push_back({in, "", hold});
    controller.transitions.push_back({hold, "", out});
}

std::shared_ptr<const Engine::AnimatorController> ToastAnimation() {
    // Built once, on the first call, and shared by every later display. Callers get a pointer to
    // const, as a change made through one display would show in all of them.
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        // The idle state keeps the toast below the screen, at the same -2300 where
        // BuildToastDisplay first places the container, so there is no jump when the animation
        // takes over.
        c->states.push_back(Motion("Toast_idle", -kToastAwayY, -kToastAwayY, 1, true));
        AddSlide(*c, "Anim_toast_from_bottom", "bottom", -1);
        AddSlide(*c, "Anim_toast_from_top", "top", 1);
        c->defaultState = "Toast_idle";
        return c;
    }();
    return controller;
}

Engine::Text* LevelNumber(GameObject* parent, const std::string& name) {
    return UiKit::Label(parent, {.name = name, .bold = true, .outline = Palette::kShadow, .rich = true});
}

// The toast's "Background" and "Icon" images are built without a sprite; the controller gets the
// whole choice of sprites here.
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
    // This layout is opened inside the one of BuildNextMedalArea, so the card and its lines are
    // placed by "NextMedalPanel" while this function runs.
    UiKit::Layout layout("NextMedalPanel");
    GameObject* canvas = UiKit::Canvas("NextMedalDetails Canvas", kMedalPanelCanvasOrder);
    GameObject* panel = UiKit::Fill(canvas, "NextMedalPanel");
    panel->AddComponent<Engine::Image>()->SetColor(Palette::kDim);  // dims and blocks the screen behind
    GameObject* card = UiKit::Image(panel, {.name = "Card", .sprite = "images/ui/panel"})->GetGameObject();
    UiKit::Label(card, {.name = "Title", .key = "UI_NEXT_MEDAL_TITLE", .bold = true, .outline = Palette::kShadow});
    // The names run from "Objective0" to "Objective2", and no place is given, so the layout must
    // know these very names. The labels are appended: a second call with the same `details` would
    // leave six lines in it.
    for (int i = 0; i < 3; ++i)
        details.m_objectivesProgressText.push_back(UiKit::Label(card, {.name = "Objective" + std::to_string(i)}));
    // Hides the panel with its veil and card together, so the screen behind can be pressed again.
    // The objects are kept, ready for the next opening.
    UiKit::Button(card, {.name = "Close", .sprite = "images/ui/button_blue", .caption = "UI_CLOSE", .onClick = [panel] {
                             panel->SetActive(false);
                         }});
    panel->SetActive(false);
    return panel;
}

// The gap between the track's edge and the fill, the same on all sides.
constexpr float kFillInset = 6;

// The fill is a pill inside the track whose round ends always fit: the slider drives a
// line of no height, and the pill is that line grown by half its height all round. It so
// starts as a sliver as wide as it is high and ends at the track's inner edges.
Engine::Slider* BuildPillFill(GameObject* track) {
    // The track must have its final size by now: the fill is worked out from it once and does not
    // follow later changes.
    const Vec2 trackSize = track->GetComponent<Engine::RectTransform>()->SizeDelta();
    // With a track of 700 x 60, the pill is 60 - 12 = 48 high. The line starts at 6 + 24 = 30 and
    // is 700 - 12 - 48 = 640 long, so it ends at 670. Grown by 24 on each side, a full pill
    // reaches from 6 to 694, and an empty one from 6 to 54.
    const float height = trackSize.y - 2 * kFillInset;
    GameObject* line =
        UiKit::Element(track, "Fill Area",
                       Place{UiKit::kLeft, {kFillInset + height / 2, 0}, {trackSize.x - 2 * kFillInset - height, 0}});
    // With the pivot at the left end, the position above means where the line starts, not its
    // middle.
    line->GetComponent<Engine::RectTransform>()->SetPivot({0, 0.5f});
    GameObject* fill = UiKit::Element(line, "Fill", Place{UiKit::kLeft, {0, 0}, {0, 0}});
    Engine::Image* pill = UiKit::Image(fill, {.name = "Pill",
                                              .sprite = "images/ui/slider_fill",
                                              .place = Place{UiKit::kCenter, {0, 0}, {0, 0}},
                                              .catchesPresses = false});
    // A negative inset pushes the pill's edges outwards, here by half its height, past the line
    // that the slider sizes.
    pill->GetGameObject()->GetComponent<Engine::RectTransform>()->SetStretch(true, -height / 2);
    auto* slider = line->AddComponent<Engine::Slider>();
    slider->SetFill(fill);
    return slider;
}

}  // namespace

GameObject* ToastSlot(GameObject* parent, const std::optional<Place>& place) {
    return UiKit::Element(parent, "Toast Slot", place);
}

Zarvo::ToastNotificationController* BuildToastDisplay(const std::vector<GameObject*>& slots) {
    GameObject* canvas = UiKit::Canvas("Toast Canvas", kToastCanvasOrder);
    auto* toast = canvas->AddComponent<Zarvo::ToastNotificationController>();
    // Two elements share the movement: the follower moves the area to a slot, and the animator
    // slides the container within it. On a single element, each would overwrite the position set
    // by the other.
    GameObject* area = UiKit::Element(canvas, "Toast Area", Place{UiKit::kCenter, {0, 0}, kToastSize});
    auto* follower = area->AddComponent<SlotFollower>();
    // The order of the slots is kept, because the last one on screen wins.
    for (GameObject* slot : slots) follower->m_slots.push_back(slot);
    GameObject* container =
        UiKit::Element(area, "ToastContainer", Place{UiKit::kCenter, {0, -kToastAwayY}, kToastSize});
    toast->m_challengeNoticationContainer = container;
    toast->m_animator = container->AddComponent<Engine::Animator>();
    toast->m_animator->SetController(ToastAnimation());
    // Opened only now, with the container as its root: the area and the container have fixed
    // places, the three parts below get theirs from "Toasts".
    UiKit::Layout layout("Toasts", container);
    toast->m_notificationIconBackground = UiKit::Image(container, {.name = "Background", .catchesPresses = false});
    toast->m_notificationIconImage = Picture(container, {.name = "Icon"});
    toast->m_notificationText = UiKit::Label(container, {.name = "Message", .rich = true});
    FillToastSprites(*toast);
    // Only the container is switched off. The controller sits on the canvas, which stays active,
    // so it can still react when there is something to show.
    container->SetActive(false);
    return toast;
}

Zarvo::LevelUpBarController* BuildLevelBar(GameObject* parent, const std::optional<Place>& place) {
    GameObject* root = UiKit::Element(parent, "LevelBar", place);
    UiKit::Layout layout("LevelBar", root);
    auto* bar = root->AddComponent<Zarvo::LevelUpBarController>();
    bar->m_currentLevelText = LevelNumber(root, "CurrentLevel");
    Engine::Image* track =
        UiKit::Image(root, {.name = "Slider", .sprite = "images/ui/slider_bg", .catchesPresses = false});
    // The track has to be built and placed first, as BuildPillFill reads its size.
    bar->m_levelUpSlider = BuildPillFill(track->GetGameObject());
    bar->m_nextLevelText = LevelNumber(root, "NextLevel");
    bar->m_xpText =
        UiKit::Label(track->GetGameObject(), {.name = "Experience", .bold = true, .outline = Palette::kVeil});
    return bar;
}

NextMedalArea BuildNextMedalArea(GameObject* parent, const std::optional<Place>& place) {
    NextMedalArea area;
    // A fully clear image: nothing is seen, but it gives the whole area a surface that catches
    // taps, not just the caption and the medal.
    Engine::Image* hit = UiKit::Image(parent, {.name = "NextMedal", .place = place, .color = Color::Clear()});
    GameObject* root = hit->GetGameObject();
    UiKit::Layout layout("NextMedalArea", root);
    area.details = root->AddComponent<NextMedalDetails>();
    // Room for two lines ("Prochaine médaille") inside the area, above the medal.
    UiKit::Label(root, {.name = "Caption", .key = "UI_NEXT_MEDAL", .bold = true, .outline = Palette::kShadow});
    area.medalImage = Picture(root, {.name = "Medal", .sprite = "images/medals/medal_locked"});
    // `details` must exist before this call, which adds the three objective labels to it and
    // returns the panel to open.
    area.details->m_nextMedalPanel = BuildNextMedalPanel(*area.details);
    return area;
}
