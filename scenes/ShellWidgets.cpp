/*
 * Builds what the screens have in common around their own content: audio, the settings panel, the
 * advert and reminder overlays, and the quit dialog. The pattern is the same throughout: create
 * objects, add the controlling component, then hand it its sources, sprites, labels and buttons
 * through public fields. BuildSceneAudio comes before BuildSettingsPanel in a layout, since the
 * panel needs the music source it returns. The overlays and the quit dialog bring their own
 * canvases, and their sorting order decides which covers which.
 */
#include "scenes/ShellWidgets.h"

#include "platform/services/Resources.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/SlotFollower.h"
#include "scenes/UiKit.h"
#include "shell/AdvertPanel.h"
#include "shell/ApplyMusicSetting.h"
#include "shell/ButtonFeedback.h"
#include "shell/MusicPlayer.h"
#include "shell/QuitConfirmation.h"
#include "shell/ReminderBanner.h"
#include "shell/SettingsController.h"
#include "shell/SoundPlayer.h"

using namespace UiKit;
using Engine::Resources;

namespace {

Engine::AudioSource* MakeSource(GameObject* owner) { return owner->AddComponent<Engine::AudioSource>(); }

// `icon` names the pair "<icon>_on" and "<icon>_off", shown as the switch is.
Engine::Toggle* SwitchRow(GameObject* panel, const std::string& name, const std::string& key, const std::string& icon,
                          float y, Engine::Image*& picture) {
    GameObject* row = Element(panel, name, kTop, {0, y}, {760, 170});
    // Both icons occupy the same spot; the toggle gets the pair through SetGraphics and shows the
    // one that matches its state.
    GameObject* on = Picture(row, "Icon On", icon + "_on", {0, 0.5f}, {80, 0}, {110, 110})->GetGameObject();
    GameObject* off = Picture(row, "Icon Off", icon + "_off", {0, 0.5f}, {80, 0}, {110, 110})->GetGameObject();
    LocalizedLabel(row, "Caption", key, 64, Color::White(), {0.5f, 0.5f}, {-40, 0}, {360, 120}, true)
        ->SetAlign(Engine::TextAlign::Left);
    // `picture` refers to a field of the caller's controller, so this assignment is what gives the
    // controller the image whose sprite it swaps.
    picture = Image(row, "Switch", "images/ui/toggle_on", {1, 0.5f}, {-130, 0}, {220, 120});
    // The toggle is on the switch image, so that 220 x 120 image is the part to tap; the icons are
    // Pictures and take no taps.
    auto* toggle = picture->GetGameObject()->AddComponent<Engine::Toggle>();
    toggle->SetGraphics(on, off);
    return toggle;
}

}  // namespace

Engine::AudioSource* BuildSceneAudio(bool inRound) {
    GameObject* audio = GameObject::Create("Audio");
    Engine::AudioSource* music = MakeSource(audio);
    auto* player = audio->AddComponent<MusicPlayer>();
    player->m_player = music;
    // Both clips are loaded whatever the scene, so the player has the menu and the in-game music
    // at hand; the source starts with the one `inRound` selects.
    player->m_menuMusic = Resources::LoadAudioClip("audio/music_menu");
    player->m_inGameMusic = Resources::LoadAudioClip("audio/music_game");
    music->SetClip(inRound ? player->m_inGameMusic : player->m_menuMusic);
    music->SetLoop(true);
    music->SetPlayOnAwake(true);
    // The mix is balanced in the files (scripts/audio-levels): music and effects at full volume.
    music->SetVolume(1.0f);
    // Gets the same source as the player, so the stored music setting acts on the music and leaves
    // the effects alone.
    audio->AddComponent<ApplyMusicSetting>()->m_musicSource = music;

    // Effects and clicks have objects and sources of their own under "Audio", so neither has to
    // share the music's looping source.
    GameObject* effects = GameObject::Create("Sound Player", audio);
    auto* sounds = effects->AddComponent<SoundPlayer>();
    sounds->m_player = MakeSource(effects);
    sounds->m_success = Resources::LoadAudioClip("audio/sfx_success");
    sounds->m_kick = Resources::LoadAudioClip("audio/sfx_kick");
    sounds->m_gameOver = Resources::LoadAudioClip("audio/sfx_gameover");

    auto* click = GameObject::Create("Click Sound", audio)->AddComponent<ClickSound>();
    click->m_player = MakeSource(click->GetGameObject());
    click->m_click = Resources::LoadAudioClip("audio/sfx_click");
    return music;
}

SettingsController* BuildSettingsPanel(GameObject* parent, Engine::AudioSource* music, bool inRound) {
    // In a round the panel opens over the game-over screen and dims it, as the medal panel does.
    GameObject* host = parent;
    // In a round the dim layer becomes the panel's parent, so both can be shown and hidden as one.
    if (inRound) {
        host = Fill(parent, "Settings Dim");
        host->AddComponent<Engine::Image>()->SetColor(kDim);
    }
    // The extra 120 of height in a round holds the close button. The second switch row ends 440 +
    // 85 = 525 below the top, and the button starts at 760 - 110 - 65 = 585.
    Engine::Image* background =
        Image(host, "Settings Panel", "images/ui/panel", kCenter, {0, 0}, {900.0f, inRound ? 760.0f : 640.0f});
    GameObject* panel = background->GetGameObject();
    // Goes on the outermost object built here: the dim layer in a round, else the panel. It must
    // not land on `parent`, which belongs to the caller, and the settings screen counts on finding
    // the panel through it.
    auto* settings = (inRound ? host : panel)->AddComponent<SettingsController>();
    settings->m_musicSource = music;
    settings->m_toggleOnSprite = Resources::LoadSprite("images/ui/toggle_on");
    settings->m_toggleOffSprite = Resources::LoadSprite("images/ui/toggle_off");
    // Only the panel of a round starts hidden; on the settings screen it is part of the layout.
    settings->m_hideOnStart = inRound;
    LocalizedLabel(panel, "Title", "UI_SETTINGS_TITLE", 80, kGold, kTop, {0, -90}, {800, 110}, true);
    settings->m_musicToggle =
        SwitchRow(panel, "Music", "UI_MUSIC", "images/ui/icon_music", -250, settings->m_musicToggleImage);
    settings->m_soundsToggle =
        SwitchRow(panel, "Sounds", "UI_SOUNDS", "images/ui/icon_sound", -440, settings->m_soundsToggleImage);
    // Subscribed after both toggles are stored in their fields. The handlers drop the new value
    // and just tell the controller which switch changed.
    settings->m_musicToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleMusic(); });
    settings->m_soundsToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleSounds(); });
    if (inRound)
        Button(panel, "Close", "images/ui/button_blue", "UI_CLOSE", kBottom, {0, 110}, {480, 130},
               [settings] { settings->Hide(); });
    return settings;
}

void BuildShellOverlays(const std::vector<GameObject*>& bannerSlots) {
    // 100 puts these overlays above the quit dialog at 90 and the medal panel at 60.
    GameObject* canvas = Canvas("Overlay Canvas", 100);

    // The component is on the canvas while the card is what it gets as its panel, so it stays
    // active when the card is hidden.
    auto* advert = canvas->AddComponent<AdvertPanel>();
    GameObject* card = Fill(canvas, "Advert");
    card->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Image(card, "Card", "images/advert/advert_card", kCenter, {0, 40}, {900, 1400});
    LocalizedLabel(card, "Title", "UI_ADVERT_TITLE", 56, Color::White(), kTop, {0, -120}, {900, 90}, true);
    advert->m_countdownText = Label(card, "Countdown", "", 90, kGold, kBottom, {-250, 140}, {200, 120}, true);
    // The button has no handler of its own; the advert panel receives it and decides what a press
    // does.
    advert->m_closeButton =
        Button(card, "Close", "images/ui/button_grey", "UI_ADVERT_SKIP", kBottom, {150, 140}, {420, 120}, nullptr);
    advert->m_panel = card;

    auto* reminder = canvas->AddComponent<ReminderBanner>();
    // This place near the top holds as long as no slot has been on screen, because the follower
    // then leaves the banner where it is. The size is that of a toast, so the banner fits the
    // slots.
    Engine::Image* banner = Image(canvas, "Reminder", "images/ui/panel_small", kTop, {0, -200}, kToastSize);
    reminder->m_titleText = Label(banner->GetGameObject(), "Title", "", 50, kGold, kTop, {0, -50}, {840, 70}, true);
    reminder->m_bodyText = Label(banner->GetGameObject(), "Body", "", 40, Color::White(), kBottom, {0, 55}, {840, 90});
    banner->SetRaycastTarget(false);  // for reading: a press on it reaches the game
    reminder->m_banner = banner->GetGameObject();
    auto* follower = reminder->m_banner->AddComponent<SlotFollower>();
    // Order matters: the last slot on screen is the one used.
    for (GameObject* slot : bannerSlots) follower->m_slots.push_back(slot);
}

QuitConfirmation* BuildQuitConfirmation() {
    // Sorted just below the overlays, so an advert or a reminder still covers the dialog.
    GameObject* canvas = Canvas("Quit Canvas", 90);
    // Added to the canvas and not to the dialog, so hiding the dialog does not switch the
    // component off.
    auto* quit = canvas->AddComponent<QuitConfirmation>();
    GameObject* dialog = Fill(canvas, "Dialog");
    dialog->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.7f});
    GameObject* panel = Image(dialog, "Panel", "images/ui/panel_small", kCenter, {0, 0}, {900, 560})->GetGameObject();
    LocalizedLabel(panel, "Title", "UI_QUIT_TITLE", 64, kGold, kTop, {0, -90}, {820, 90}, true);
    LocalizedLabel(panel, "Question", "UI_QUIT_CONFIRM", 46, Color::White(), kCenter, {0, 20}, {820, 90});
    // At x = -200 and 200 with a width of 340, the two buttons keep 60 between them.
    Button(panel, "Yes", "images/ui/button_orange", "UI_YES", kBottom, {-200, 100}, {340, 130},
           [quit] { quit->Confirm(); });
    Button(panel, "No", "images/ui/button_green", "UI_NO", kBottom, {200, 100}, {340, 130}, [quit] { quit->Close(); });
    quit->m_dialog = dialog;
    return quit;
}
