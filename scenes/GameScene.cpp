// The "Game" scene: the stadium, Tavik behind his five sensors, the ball, the in-round
// labels and the game-over screen.
#include <array>
#include <string>
#include <utility>

#include "countries/BallSkinController.h"
#include "countries/CharacterSpriteSwapper.h"
#include "countries/FlagsSkinController.h"
#include "countries/Ranking.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameAnimations.h"
#include "gameplay/GameOverPresenter.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "gameplay/RoundCardFacts.h"
#include "gameplay/SensorController.h"
#include "gameplay/TapFeedback.h"
#include "gameplay/TimingCoach.h"
#include "gameplay/TouchHaptics.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progression/LevelUpBarController.h"
#include "progression/NextMedalDetails.h"
#include "scenes/Layout.h"
#include "scenes/Layouts.h"
#include "scenes/LeaderboardWidgets.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/TallWindowGrowth.h"
#include "scenes/UiKit.h"
#include "scenes/WideWindowCover.h"
#include "shell/SettingsController.h"
#include "shell/ShareButton.h"

using namespace UiKit;

namespace {

// The camera shows 9 x 16 world units, 120 canvas units each.
constexpr float kCameraSize = 8;
constexpr float kCanvasUnitsPerWorldUnit = 1080.0f / 9.0f;
// The character's 500 x 800 px art is 5 x 8 units; sensors sit on its limbs, in
// index order right foot, left foot, right knee, left knee, head (his right is the
// screen's left). He stands high enough to leave a toast's height of grass under his
// feet, where the ball never goes.
constexpr Vec3 kCharacterAt{0, -1.7f, 0};
constexpr Vec2 kCharacterSize{5, 8};
// Measured in pixels of the character's art from its top-left corner, with y growing downwards;
// SensorPosition turns them into world units. This array and kSensorNames are both read by sensor
// index, so they must keep the same order.
constexpr std::array<Vec2, 5> kSensorPixels{{{150, 760}, {350, 760}, {170, 560}, {330, 560}, {250, 110}}};
constexpr std::array<const char*, 5> kSensorNames{"RightFoot", "LeftFoot", "RightKnee", "LeftKnee", "Head"};
constexpr float kSensorSize = 1.2f;
constexpr float kBallSize = 1.0f;

// Sorting orders, higher drawn in front. The scenery counts up from 0 to 6, and kSensor and
// kOverlay follow kGlow as 20 and 21, so a name inserted in the middle shifts the unnumbered ones
// after it. The ball passes in front of the character and the sensors, and the feedback and the
// miss marker stay in front of the ball.
enum Order {
    kSky,
    kClouds,
    kFloodlights,
    kPitch,
    kStadium,
    kCrowd,
    kFlags,
    kCharacter = 10,
    kGlow = 19,
    kSensor,
    kOverlay,
    kBall = 30,
    kFeedback = 35,
    kMiss = 40
};

// Measures from the middle of the art, pixel (250, 400), at 100 pixels per world unit and flips y,
// because pixels count down and the world counts up. The right foot at (150, 760) gives x = 0 - 1
// = -1 and y = -2.4 - 3.6 = -6. The index must be 0 to 4; nothing here checks it.
Vec3 SensorPosition(int index) {
    const Vec2 px = kSensorPixels[std::size_t(index)];
    return {kCharacterAt.x + (px.x - 250) / 100, kCharacterAt.y + (400 - px.y) / 100, 0};
}

// Where a world point lands on the 1080 x 1920 canvas (origin bottom-left).
Vec2 WorldToCanvas(Vec3 world) {
    // The view is centred on the world's origin, so adding half its width (4.5) and half its
    // height (8) moves the origin to the bottom-left corner. The right foot at (-1, -6) lands on
    // (420, 240).
    return {(world.x + 4.5f) * kCanvasUnitsPerWorldUnit, (world.y + kCameraSize) * kCanvasUnitsPerWorldUnit};
}

Engine::Text* Caption(GameObject* parent, const std::string& name) {
    return Label(parent, {.name = name, .bold = true, .outline = Palette::kShadow, .rich = true});
}

void BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetPosition({0, 0, -10});
    auto* component = camera->AddComponent<Engine::Camera>();
    component->SetOrthographicSize(kCameraSize);
    component->SetBackground(Palette::kSkyTop);
}

// Adds an animator that plays the given controller and returns it, so a caller can keep it for
// later control or ignore it when the animation just runs.
Engine::Animator* Animate(GameObject* object, std::shared_ptr<const Engine::AnimatorController> controller) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

// The scenery; the clouds and the crowd are the animations the round starts and stops.
GameObject* BuildBackground(GameState& state) {
    GameObject* background = GameObject::Create("Background");
    Sky(background, kSky);
    const auto cloud = [&](const std::string& sprite, Vec3 start, Vec2 size, float speed) {
        GameObject* object =
            WorldSprite(background, sprite, "images/scene/" + sprite, start, size, kClouds)->GetGameObject();
        const float edge = 4.5f + size.x / 2;
        state.m_backgroundAnimations.push_back(
            Animate(object, GameAnimations::CloudDrift(start, {-edge, start.y, 0}, {edge, start.y, 0}, speed)));
    };
    cloud("cloud_0", {-1.5f, 7.1f, 0}, {4, 1.83f}, 0.28f);
    cloud("cloud_1", {3.2f, 6.2f, 0}, {3, 1.5f}, 0.18f);
    for (float x : {-3.6f, 3.6f})
        WorldSprite(background, "Floodlight", "images/scene/floodlight", {x, 5.67f, 0}, {2, 5.33f}, kFloodlights);
    // Its top edge is the screen's; the grass runs on below for tall phones.
    WorldSprite(background, "Pitch", "images/scene/pitch", {0, -1.5f, 0}, {9, 19}, kPitch);
    WorldSprite(background, "Stadium", "images/scene/stadium", {0, 4.25f, 0}, {9, 7.5f}, kStadium);
    GameObject* crowd =
        WorldSprite(background, "Crowd", "images/scene/crowd_0", {0, 2.0f, 0}, {9, 1.67f}, kCrowd)->GetGameObject();
    state.m_backgroundAnimations.push_back(Animate(crowd, GameAnimations::Crowd()));
    BuildSupporterFlags(background, kFlags)->GetGameObject()->SetLocalPosition({0, 1.2f, 0});
    // A wide window sees the stadium grow about the foot of its stands, the line behind Tavik.
    background->AddComponent<WideWindowCover>()->m_pivot = {0, 0.5f, 0};
    return background;
}

// Hands the juggle controller both the renderer and the animator of the same object. The sprite
// swapper sits on that object too, so a change to how the character is drawn has to suit all
// three.
void BuildCharacter(JuggleController& juggle) {
    auto* renderer =
        WorldSprite(nullptr, "Tavik", "images/character/tavik_idle_0", kCharacterAt, kCharacterSize, kCharacter);
    GameObject* character = renderer->GetGameObject();
    juggle.m_characterSpriteRenderer = renderer;
    juggle.m_characterAnimator = Animate(character, GameAnimations::Tavik());
    character->AddComponent<CharacterSpriteSwapper>();
}

// Builds one sensor as a parent object with its glow, tap picture and tutorial overlay as children
// at its centre, so they move with it. The index picks both place and name and must be 0 to 4.
SensorController* BuildSensor(int index) {
    GameObject* object = GameObject::Create(std::string("Sensor ") + kSensorNames[std::size_t(index)]);
    object->SetPosition(SensorPosition(index));
    auto* sensor = object->AddComponent<SensorController>();
    Animate(object, GameAnimations::Sensor());
    // The radius is half of kSensorSize, 0.6 units, so the collider covers the same 1.2 unit
    // circle as the tap picture; the 1.7 unit glow reaches beyond it.
    Engine::Collider2D::Circle(object, kSensorSize / 2, true);
    WorldSprite(object, "Glow", "images/sensors/sensor_glow", {0, 0, 0}, {1.7f, 1.7f}, kGlow);

    auto* picture =
        WorldSprite(object, "Tap", "images/sensors/sensor_tap_1", {0, 0, 0}, {kSensorSize, kSensorSize}, kSensor);
    auto* control = picture->GetGameObject()->AddComponent<ControlMultiTap>();
    // The sensor and its tap control point at each other: this link leads from the control to the
    // sensor, and m_controlTap below leads back. Both have to be set for either one to reach its
    // partner.
    control->m_sensorController = sensor;
    control->m_sensorSprite = picture;
    // One picture for each tap count from one to three. The renderer above starts with the
    // single-tap picture, the same one as m_spriteTapx1.
    control->m_spriteTapx1 = Engine::Resources::LoadSprite("images/sensors/sensor_tap_1");
    control->m_spriteTapx2 = Engine::Resources::LoadSprite("images/sensors/sensor_tap_2");
    control->m_spriteTapx3 = Engine::Resources::LoadSprite("images/sensors/sensor_tap_3");
    sensor->m_controlTap = control;

    sensor->m_tutorialOverlay =
        WorldSprite(object, "TutorialOverlay", "images/ui/tutorial_overlay", {0, 0, 0}, {1.9f, 1.9f}, kOverlay)
            ->GetGameObject();
    // The overlay starts hidden; the sensor keeps the object so that it can be switched on later.
    sensor->m_tutorialOverlay->SetActive(false);
    return sensor;
}

// The ball starts 10 units above the right foot, at (-1, 4), which is inside the view. Its
// collider radius is half of kBallSize, so picture and collider have the same diameter, and the
// collider is dynamic, so physics moves the ball.
void BuildBallAndMarker(JuggleController& juggle) {
    GameObject* ball = WorldSprite(nullptr, "Ball", "images/ball/ball_default", SensorPosition(0) + Vec3{0, 10, 0},
                                   {kBallSize, kBallSize}, kBall)
                           ->GetGameObject();
    Engine::Collider2D::Circle(ball, kBallSize / 2)->SetDynamic(true);
    ball->AddComponent<BallSkinController>();
    juggle.m_ball = ball;
    juggle.m_tapMissedAnimation =
        WorldSprite(nullptr, "Miss Marker", "images/ui/miss_marker", {0, 0, 0}, {1.1f, 1.1f}, kMiss)->GetGameObject();
}

// The first move always goes to the right foot: the hand points at that sensor.
GameObject* BuildTutorialPanel(GameObject* canvas) {
    GameObject* panel = Fill(canvas, "Tutorial");
    Engine::Image* card = Image(panel, {.name = "Card", .sprite = "images/ui/panel_small", .catchesPresses = false});
    Label(card->GetGameObject(), {.name = "Text", .key = "UI_TUTORIAL_TAP", .bold = true, .outline = Palette::kShadow});
    const Vec2 sensor = WorldToCanvas(SensorPosition(0));
    Engine::Image* hand = Picture(panel, {.name = "Hand",
                                          .sprite = "images/ui/tutorial_hand",
                                          .place = Place{kBottomLeft, {sensor.x + 10, sensor.y - 150}, {200, 200}}});
    Animate(hand->GetGameObject(),
            GameAnimations::Press({sensor.x + 10, sensor.y - 135, 0}, {sensor.x + 10, sensor.y - 165, 0}, 0.7f));
    panel->SetActive(false);
    return panel;
}

void BuildTapFeedback(JuggleController& juggle, GameState& state) {
    GameObject::Create("Touch Haptics")->AddComponent<TouchHaptics>()->m_juggle = &juggle;
    auto* feedback = GameObject::Create("Tap Feedback")->AddComponent<TapFeedback>();
    feedback->m_juggle = &juggle;
    feedback->m_gameState = &state;
    feedback->m_ringSprite = Engine::Resources::LoadSprite("images/sensors/tap_ring");
    feedback->m_sparkSprite = Engine::Resources::LoadSprite("images/sensors/spark");
    feedback->m_sortingOrder = kFeedback;
}

// Answers the slot where toasts rest in play: on the grass under the feet, below every
// flight of the ball and far from the score.
GameObject* BuildRoundUi(JuggleController& juggle) {
    GameObject* canvas = Canvas("InGame Canvas", 1);
    juggle.m_ingameUICanvas = canvas->GetComponent<Engine::Canvas>();
    // The label's own colour is the score's colour in play (white outline); the
    // countdown is white on black.
    juggle.m_scoreText = Label(canvas, {.name = "Score", .bold = true, .outline = Color::Black()});
    juggle.m_scorePointsText = Label(canvas, {.name = "Points", .bold = true, .outline = Palette::kShadow});
    juggle.m_livesImage = Picture(canvas, {.name = "Lives Icon", .sprite = "images/ui/icon_heart"});
    juggle.m_livesText = Label(canvas, {.name = "Lives", .bold = true});
    juggle.m_gestureTextTmp = Caption(canvas, "Gesture Caption");
    juggle.m_scoreTypeTextTmp = Caption(canvas, "Judgement Caption");
    // "Miss" stays red.
    juggle.m_scoreTypeColor_Perfect = Palette::kPerfectGold;
    juggle.m_scoreTypeColor_Good = Palette::kGoodGreen;
    juggle.m_scoreTypeColor_Ok = Palette::kOkBlue;
    juggle.m_tutorialUI = BuildTutorialPanel(canvas);
    return ToastSlot(canvas);
}

// The game-over screen, from the top: title; the toast slot; one row of the latest
// medal, the scores and the next medal; the level bar; the country panels; the current
// challenge; the buttons.

// A score under its gold caption.
Engine::Text* ScoreLines(GameObject* panel, const std::string& name, const std::string& key) {
    Label(panel, {.name = name + " Caption", .key = key, .bold = true, .outline = Palette::kShadow});
    return Label(panel, {.name = name, .bold = true, .outline = Palette::kShadow});
}

// A gold caption that the presenter shows and beats when there is something to celebrate.
GameObject* Badge(GameObject* panel, const std::string& name, const std::string& key) {
    return Label(panel, {.name = name, .key = key, .bold = true, .outline = Palette::kBadgeOutline})->GetGameObject();
}

void BuildMedals(GameObject* panel, GameState& state, GameOverPresenter& presenter) {
    state.m_gameOverCurrentMedalImage =
        Picture(panel, {.name = "Current Medal", .sprite = "images/medals/medal_locked"});
    presenter.m_currentMedal = state.m_gameOverCurrentMedalImage->GetGameObject();
    presenter.m_medalWonBadge = Badge(panel, "Medal Won", "UI_MEDAL_WON");
    NextMedalArea next = BuildNextMedalArea(panel);
    state.m_gameOverNextMedalImage = next.medalImage;
    state.m_gameOverNextMedalText = next.details->GetGameObject()->FindChild("Caption")->GetComponent<Engine::Text>();
    // The details panel shows the medal it is about, as a badge over its top edge.
    GameObject* card = next.details->m_nextMedalPanel->FindChild("Card");
    state.m_medalPreviewNextMedalImage =
        Picture(card, {.name = "Medal Preview", .sprite = "images/medals/medal_locked"});
}

void BuildCurrentChallenge(GameObject* panel, GameOverPresenter& presenter) {
    GameObject* row = Element(panel, "Current Challenge");
    Label(row, {.name = "Caption", .key = "UI_CURRENT_CHALLENGE", .bold = true, .outline = Palette::kShadow});
    presenter.m_currentChallengeText = Label(row, {.name = "Name", .bold = true, .outline = Palette::kShadow});
}

void BuildButtons(GameObject* panel, GameState& state, SettingsController* settings, GameOverPresenter& presenter) {
    Button(panel, {.name = "Restart", .sprite = "images/ui/button_green", .caption = "UI_RESTART", .onClick = [&state] {
                       state.Restart();
                   }});
    Button(panel, {.name = "Menu", .sprite = "images/ui/button_blue", .caption = "UI_MENU", .onClick = [] {
                       GameState::LoadMainMenu();
                   }});
    presenter.m_skipButton = Button(panel, {.name = "Skip Challenge",
                                            .sprite = "images/ui/button_orange",
                                            .caption = "UI_SKIP_CHALLENGE",
                                            .onClick = [&state] { state.SkipChallenge(); }});
    Engine::Button* gear = Button(
        panel, {.name = "Settings", .sprite = "images/ui/button_round", .onClick = [settings] { settings->Show(); }});
    Picture(gear->GetGameObject(), {.name = "Icon", .sprite = "images/ui/icon_settings"});
    // Beside "Play again", level with the gear below: the round's card to share.
    auto* share = panel->AddComponent<ShareButton>();
    share->m_facts = [&state] { return GatherRoundCardFacts(state); };
    Engine::Button* shareButton =
        Button(panel, {.name = "Share", .sprite = "images/ui/button_round", .onClick = [share] { share->Share(); }});
    Picture(shareButton->GetGameObject(), {.name = "Icon", .sprite = "images/ui/icon_share"});
}

// The leaderboard takes what lies between the progression panel and the current challenge:
// three and a half rows at 9:16, and all a taller window adds.
void BuildCountryPanels(GameObject* panel, GameState& state, GameObject* standings) {
    const LeaderboardPanels leaderboards = BuildGameOverLeaderboards(panel, standings);
    state.m_gameOverCountryProgressionPanel = leaderboards.countryProgressionPanel;
    state.m_gameOverCountryLeaderboardPanel = leaderboards.countryLeaderboardPanel;
}

// Under the scores, the timing coach: a strip from early (left) through the zone's
// Perfect band to late (right), and its advice; the level bar keeps to the room its
// track and figures take, just above the country panel.

void BuildTimingCoach(GameObject* canvas, GameObject* content, JuggleController& juggle, GameObject* panel) {
    auto* coach = canvas->AddComponent<TimingCoach>();
    coach->m_juggle = &juggle;
    coach->m_panel = panel;
    coach->m_lateColor = Color::Red();
    GameObject* root = Element(content, "Timing Coach");
    coach->m_coach = root;
    GameObject* scale = Image(root, {.name = "Scale"})->GetGameObject();
    coach->m_scale = scale->GetComponent<Engine::RectTransform>();
    // The band and the zone's mark sit where the judging rule puts them on the strip.
    const Vec2 strip = coach->m_scale->SizeDelta();
    const float w = strip.x;
    const float band = TimingReport::ScalePosition({ScoreType::Perfect, GameState::m_perfectDitance, false});
    const float zone = TimingReport::ZONE_AT;
    Color gold = Palette::kPerfectGold;
    gold.a = 0.3f;
    Image(scale, {.name = "Perfect Band",
                  .place = Place{kLeft, {w * (band + zone) / 2, 0}, {w * (zone - band), strip.y}},
                  .color = gold,
                  .catchesPresses = false});
    Image(scale, {.name = "Zone", .place = Place{kLeft, {w * zone, 0}, {4, strip.y}}, .catchesPresses = false});
    for (const auto& [name, key] :
         {std::pair{"Early", "UI_COACH_SCALE_EARLY"}, std::pair{"Late", "UI_COACH_SCALE_LATE"}})
        Label(root, {.name = name, .key = key, .bold = true, .outline = Palette::kShadow});
    coach->m_advice = Label(root, {.name = "Advice", .bold = true, .outline = Palette::kShadow});
}

// Answers the slot where toasts rest at game over: between the title and the medals.
GameObject* BuildGameOverScreen(JuggleController& juggle, SettingsController* settings, GameObject* standings) {
    GameState& state = *juggle.m_gameState;
    GameObject* canvas = Canvas("GameOver Canvas", 10);
    auto* presenter = canvas->AddComponent<GameOverPresenter>();
    presenter->m_gameState = &state;
    GameObject* panel = Fill(canvas, "GameOver Panel");
    presenter->m_backdrop = panel->AddComponent<Engine::Image>();
    presenter->m_backdrop->SetColor(Palette::kNight);
    state.m_GameOverPanel = panel;
    presenter->m_panel = panel;
    // As tall as the window: the top rows keep to its top, the buttons to its bottom.
    GameObject* content = Element(panel, "Sliding Content", Place{kCenter, {0, 0}, {1080, 1920}});
    content->AddComponent<TallWindowGrowth>()->m_baseHeight = 1920;
    presenter->m_content = content;
    Label(content, {.name = "Title", .key = "UI_GAME_OVER", .bold = true, .outline = Palette::kShadow});
    GameObject* slot = ToastSlot(content);
    state.m_gameOverScore = ScoreLines(content, "Score", "UI_SCORE");
    presenter->m_countingScore = Label(content, {.name = "Counting Score", .bold = true, .outline = Palette::kShadow});
    state.m_gameOverBestScore = ScoreLines(content, "Best Score", "UI_BEST_SCORE");
    presenter->m_newBestBadge = Badge(content, "New Best", "UI_NEW_BEST");
    BuildMedals(content, state, *presenter);
    BuildTimingCoach(canvas, content, juggle, panel);
    BuildLevelBar(content);
    BuildCountryPanels(content, state, standings);
    BuildCurrentChallenge(content, *presenter);
    BuildButtons(content, state, settings, *presenter);
    panel->SetActive(false);
    return slot;
}

// An overload in this file's own namespace, distinct from the BuildSettings() without arguments
// that builds a screen of its own. This one lays the settings over the game and returns the
// controller that the gear button needs.
SettingsController* BuildSettings(Engine::AudioSource* music) {
    GameObject* canvas = Canvas("Settings Canvas", 50);
    return BuildSettingsPanel(canvas, music, true);
}

}  // namespace

void BuildGame() {
    Layout layout("Game");
    BuildStartup();
    Engine::AudioSource* music = BuildSceneAudio(true);
    GameObject::Create("Ranking")->AddComponent<Ranking>();
    BuildCamera();

    auto* state = GameObject::Create("GameState")->AddComponent<GameState>();
    auto* juggle = GameObject::Create("JuggleController")->AddComponent<JuggleController>();
    juggle->m_gameState = state;
    juggle->m_backgroundAnimationContainer = BuildBackground(*state);
    BuildCharacter(*juggle);
    for (int i = 0; i < 5; ++i) juggle->m_sensors.push_back(BuildSensor(i));
    BuildBallAndMarker(*juggle);
    GameObject* roundSlot = BuildRoundUi(*juggle);
    BuildTapFeedback(*juggle, *state);

    const NationsStandings standings = BuildNationsStandings(Canvas("Standings Canvas", 40));
    state->m_backKeyPanels.push_back(standings.screen);
    GameObject* gameOverSlot = BuildGameOverScreen(*juggle, BuildSettings(music), standings.screen);
    BuildToastDisplay({roundSlot, gameOverSlot, standings.toastSlot});
    BuildShellOverlays({roundSlot, gameOverSlot, standings.toastSlot});
}
