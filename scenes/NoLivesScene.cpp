/*
 * Builds the screen for a player without lives: a panel with a heart, texts, a countdown and an
 * advert button. NoLifeScreenManager is handed the two parts that it works with, the time label
 * and the button.
 */
#include "scenes/Layout.h"
#include "scenes/Layouts.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "shell/NoLifeScreenManager.h"

using namespace UiKit;

void BuildNoLives() {
    Layout layout("NoLives");
    BuildStartup();
    SkyBackdrop();
    BuildSceneAudio(false);

    GameObject* canvas = Canvas("No Lives Canvas");
    GameObject* panel = Image(canvas, {.name = "Panel", .sprite = "images/ui/panel"})->GetGameObject();
    Image(panel, {.name = "Heart", .sprite = "images/ui/icon_heart"});
    Label(panel, {.name = "Title", .key = "UI_NO_LIVES_TITLE", .bold = true});
    Label(panel, {.name = "Text", .key = "UI_NO_LIVES_TEXT"});
    Label(panel, {.name = "Next", .key = "UI_NEXT_LIFE_IN"});

    auto* screen = panel->AddComponent<NoLifeScreenManager>();
    screen->m_timeRemainingText = Label(panel, {.name = "Time", .text = "00:00", .bold = true});
    screen->m_watchAdButton =
        Button(panel, {.name = "Watch Ad", .sprite = "images/ui/button_orange", .caption = "UI_WATCH_AD"});
    // The slot is made before the call starts, so the "NoLives" layout still places it, not the
    // one BuildShellOverlays opens.
    BuildShellOverlays({ToastSlot(canvas)});
}
