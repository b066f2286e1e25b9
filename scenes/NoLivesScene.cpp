#include "scenes/Layouts.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "shell/NoLifeScreenManager.h"

using namespace UiKit;

void BuildNoLives() {
    BuildStartup();
    SkyBackdrop();
    BuildSceneAudio(false);

    GameObject* canvas = Canvas("No Lives Canvas");
    GameObject* panel =
        Image(canvas, {.name = "Panel", .sprite = "images/ui/panel", .place = {kCenter, {0, 0}, {900, 1100}}})
            ->GetGameObject();
    Image(panel, {.name = "Heart",
                  .sprite = "images/ui/icon_heart",
                  .place = {kTop, {0, -180}, {220, 220}},
                  .color = Palette::kHeart});
    Label(panel, {.name = "Title",
                  .key = "UI_NO_LIVES_TITLE",
                  .place = {kTop, {0, -370}, {820, 110}},
                  .fontSize = 80,
                  .color = Palette::kGold,
                  .bold = true});
    Label(panel, {.name = "Text", .key = "UI_NO_LIVES_TEXT", .place = {kTop, {0, -500}, {780, 140}}, .fontSize = 48});
    Label(panel, {.name = "Next",
                  .key = "UI_NEXT_LIFE_IN",
                  .place = {kCenter, {0, -110}, {780, 70}},
                  .fontSize = 44,
                  .color = Palette::kPaleBlue});

    auto* screen = panel->AddComponent<NoLifeScreenManager>();
    screen->m_timeRemainingText = Label(
        panel,
        {.name = "Time", .text = "00:00", .place = {kCenter, {0, -220}, {600, 140}}, .fontSize = 110, .bold = true});
    screen->m_watchAdButton = Button(panel, {.name = "Watch Ad",
                                             .sprite = "images/ui/button_orange",
                                             .caption = "UI_WATCH_AD",
                                             .place = {kBottom, {0, 130}, {780, 150}}});
    BuildShellOverlays({ToastSlot(canvas, kTop, {0, -120})});
}
