/*
 * Builds the parts that several screens share: audio, the settings panel, the advert and reminder
 * overlays, and the quit dialog. Each builder creates the objects, adds the component that runs
 * them and stores the needed parts in its fields. BuildSceneAudio comes before BuildSettingsPanel,
 * which takes the music source it returns. The advert, reminder and quit components sit on their
 * canvas rather than on the part they show or hide, so they stay active while that part is
 * switched off.
 */
#include "scenes/ShellWidgets.h"

#include "platform/services/Resources.h"
#include "scenes/Layout.h"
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
                          Engine::Image*& picture) {
    // The row holds two icons, a caption and the switch. `picture` is a reference to the caller's
    // pointer: it is set here to the switch image, so that the settings controller can change its
    // sprite later.
    GameObject* object = Element(panel, name);
    // An `icon` of "images/ui/icon_music" gives "images/ui/icon_music_on" here and
    // "images/ui/icon_music_off" below.
    GameObject* on = Picture(object, {.name = "Icon On", .sprite = icon + "_on"})->GetGameObject();
    GameObject* off = Picture(object, {.name = "Icon Off", .sprite = icon + "_off"})->GetGameObject();
    Label(object, {.name = "Caption", .key = key, .bold = true, .align = Engine::TextAlign::Left});
    picture = Image(object, {.name = "Switch", .sprite = "images/ui/toggle_on"});
    // The toggle is on the switch image, not on the row. Its graphics are the two icons; the image
    // of the switch itself is not among them.
    auto* toggle = picture->GetGameObject()->AddComponent<Engine::Toggle>();
    toggle->SetGraphics(on, off);
    return toggle;
}

}  // namespace

Engine::AudioSource* BuildSceneAudio(bool inRound) {
    // Created without a parent, so the audio does not depend on a canvas; the effects and the
    // click sound hang below it.
    GameObject* audio = GameObject::Create("Audio");
    Engine::AudioSource* music = MakeSource(audio);
    auto* player = audio->AddComponent<MusicPlayer>();
    player->m_player = music;
    player->m_menuMusic = Resources::LoadAudioClip("audio/music_menu");
    player->m_inGameMusic = Resources::LoadAudioClip("audio/music_game");
    // Both clips are loaded in either case, as the music player holds the two; `inRound` only
    // picks the one to start with.
    music->SetClip(inRound ? player->m_inGameMusic : player->m_menuMusic);
    music->SetLoop(true);
    music->SetPlayOnAwake(true);
    // The mix is balanced in the files (scripts/audio-levels): music and effects at full volume.
    music->SetVolume(1.0f);
    // Works on the same source as the music player and, where there is one, the settings panel.
    audio->AddComponent<ApplyMusicSetting>()->m_musicSource = music;

    GameObject* effects = GameObject::Create("Sound Player", audio);
    auto* sounds = effects->AddComponent<SoundPlayer>();
    // Music, effects and clicks have a source each, so a new clip or a changed volume on one
    // leaves the others alone.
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
    if (inRound) {
        // The veil becomes the panel's parent, so the two can be shown and hidden as one.
        host = Fill(parent, "Settings Dim");
        host->AddComponent<Engine::Image>()->SetColor(Palette::kDim);
    }
    GameObject* panel = Image(host, {.name = "Settings Panel", .sprite = "images/ui/panel"})->GetGameObject();
    Layout layout("SettingsPanel", panel);
    // In a round the controller sits on the veil, above the panel; elsewhere there is no veil and
    // it sits on the panel itself.
    auto* settings = (inRound ? host : panel)->AddComponent<SettingsController>();
    settings->m_musicSource = music;
    settings->m_toggleOnSprite = Resources::LoadSprite("images/ui/toggle_on");
    settings->m_toggleOffSprite = Resources::LoadSprite("images/ui/toggle_off");
    // Hidden at first only in a round, where the panel waits to be opened.
    settings->m_hideOnStart = inRound;
    Label(panel, {.name = "Title", .key = "UI_SETTINGS_TITLE", .bold = true});
    settings->m_musicToggle =
        SwitchRow(panel, "Music", "UI_MUSIC", "images/ui/icon_music", settings->m_musicToggleImage);
    settings->m_soundsToggle =
        SwitchRow(panel, "Sounds", "UI_SOUNDS", "images/ui/icon_sound", settings->m_soundsToggleImage);
    // The switch's new value is not passed on: the controller has to know the state by itself. The
    // handlers are added once both switches exist and their pointers are stored.
    settings->m_musicToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleMusic(); });
    settings->m_soundsToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleSounds(); });
    // Elsewhere the panel is a fixed part of its page, and there is nothing to close.
    if (inRound)
        Button(panel,
               {.name = "Close", .sprite = "images/ui/button_blue", .caption = "UI_CLOSE", .onClick = [settings] {
                    settings->Hide();
                }});
    return settings;
}

void BuildShellOverlays(const std::vector<GameObject*>& bannerSlots) {
    Layout layout("Overlays");
    // Above the quit dialog's 90, so an advert or a reminder is drawn over that dialog too.
    GameObject* canvas = Canvas("Overlay Canvas", 100);

    auto* advert = canvas->AddComponent<AdvertPanel>();
    // The veil fills the canvas and is the parent of all the advert's parts, so `m_panel` is the
    // one object to switch for the whole advert.
    GameObject* card = Fill(canvas, "Advert");
    card->AddComponent<Engine::Image>()->SetColor(Palette::kAdvertVeil);
    Image(card, {.name = "Card", .sprite = "images/advert/advert_card"});
    Label(card, {.name = "Title", .key = "UI_ADVERT_TITLE", .bold = true});
    // No text or key is given: AdvertPanel gets the label to write the countdown.
    advert->m_countdownText = Label(card, {.name = "Countdown", .bold = true});
    advert->m_closeButton =
        Button(card, {.name = "Close", .sprite = "images/ui/button_grey", .caption = "UI_ADVERT_SKIP"});
    advert->m_panel = card;

    auto* reminder = canvas->AddComponent<ReminderBanner>();
    // For reading: a press on it reaches the game.
    Engine::Image* banner =
        Image(canvas, {.name = "Reminder", .sprite = "images/ui/panel_small", .catchesPresses = false});
    reminder->m_titleText = Label(banner->GetGameObject(), {.name = "Title", .bold = true});
    reminder->m_bodyText = Label(banner->GetGameObject(), {.name = "Body"});
    reminder->m_banner = banner->GetGameObject();
    // The follower can sit on the banner itself, as no animation here moves it; a toast needs an
    // extra element for that.
    auto* follower = reminder->m_banner->AddComponent<SlotFollower>();
    for (GameObject* slot : bannerSlots) follower->m_slots.push_back(slot);
}

QuitConfirmation* BuildQuitConfirmation() {
    Layout layout("QuitConfirmation");
    GameObject* canvas = Canvas("Quit Canvas", 90);
    auto* quit = canvas->AddComponent<QuitConfirmation>();
    // The full-size veil carries the question and both buttons, so `m_dialog` covers everything
    // there is to show or hide.
    GameObject* dialog = Fill(canvas, "Dialog");
    dialog->AddComponent<Engine::Image>()->SetColor(Palette::kVeil);
    GameObject* panel = Image(dialog, {.name = "Panel", .sprite = "images/ui/panel_small"})->GetGameObject();
    Label(panel, {.name = "Title", .key = "UI_QUIT_TITLE", .bold = true});
    Label(panel, {.name = "Question", .key = "UI_QUIT_CONFIRM"});
    // Both buttons only pass the answer on; what follows is up to QuitConfirmation, which lives on
    // the same canvas.
    Button(panel, {.name = "Yes", .sprite = "images/ui/button_orange", .caption = "UI_YES", .onClick = [quit] {
                       quit->Confirm();
                   }});
    Button(panel, {.name = "No", .sprite = "images/ui/button_green", .caption = "UI_NO", .onClick = [quit] {
                       quit->Close();
                   }});
    quit->m_dialog = dialog;
    return quit;
}
