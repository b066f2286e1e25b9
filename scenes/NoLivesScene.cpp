/*
 * Lays out the screen for a player without lives: a panel with a heart, texts, a countdown and an
 * advert button. NoLifeScreenManager sits on the panel and receives the time label and the button
 * through its fields. BuildStartup must run before anything else is built, and the overlays come
 * last because they take the toast slot.
 */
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
    GameObject* panel = Image(canvas, "Panel", "images/ui/panel", kCenter, {0, 0}, {900, 1100})->GetGameObject();
    Image(panel, "Heart", "images/ui/icon_heart", kTop, {0, -180}, {220, 220}, {0.95f, 0.3f, 0.35f, 1});
    LocalizedLabel(panel, "Title", "UI_NO_LIVES_TITLE", 80, {1, 0.82f, 0.3f, 1}, kTop, {0, -370}, {820, 110}, true);
    LocalizedLabel(panel, "Text", "UI_NO_LIVES_TEXT", 48, Color::White(), kTop, {0, -500}, {780, 140});
    LocalizedLabel(panel, "Next", "UI_NEXT_LIFE_IN", 44, {0.8f, 0.85f, 1, 1}, kCenter, {0, -110}, {780, 70});

    auto* screen = panel->AddComponent<NoLifeScreenManager>();
    screen->m_timeRemainingText =
        Label(panel, "Time", "00:00", 110, Color::White(), kCenter, {0, -220}, {600, 140}, true);
    // Passing nullptr makes Button subscribe no handler; the button goes to the manager instead.
    screen->m_watchAdButton =
        Button(panel, "Watch Ad", "images/ui/button_orange", "UI_WATCH_AD", kBottom, {0, 130}, {780, 150}, nullptr);
    BuildShellOverlays({ToastSlot(canvas, kTop, {0, -120})});
}
