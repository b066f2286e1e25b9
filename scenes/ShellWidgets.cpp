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

// The music and sound switches, from the panel's top.
constexpr Stack kSwitchRows{{kTop, {0, -250}, {760, 170}}, 190};

// `icon` names the pair "<icon>_on" and "<icon>_off", shown as the switch is.
Engine::Toggle* SwitchRow(GameObject* panel, const std::string& name, const std::string& key, const std::string& icon,
                          int row, Engine::Image*& picture) {
    GameObject* object = Element(panel, name, kSwitchRows.Row(row));
    const Place iconPlace{kLeft, {80, 0}, {110, 110}};
    GameObject* on = Picture(object, {.name = "Icon On", .sprite = icon + "_on", .place = iconPlace})->GetGameObject();
    GameObject* off =
        Picture(object, {.name = "Icon Off", .sprite = icon + "_off", .place = iconPlace})->GetGameObject();
    Label(object, {.name = "Caption",
                   .key = key,
                   .place = {kCenter, {-40, 0}, {360, 120}},
                   .fontSize = 64,
                   .bold = true,
                   .align = Engine::TextAlign::Left});
    picture =
        Image(object, {.name = "Switch", .sprite = "images/ui/toggle_on", .place = {kRight, {-130, 0}, {220, 120}}});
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
    player->m_menuMusic = Resources::LoadAudioClip("audio/music_menu");
    player->m_inGameMusic = Resources::LoadAudioClip("audio/music_game");
    music->SetClip(inRound ? player->m_inGameMusic : player->m_menuMusic);
    music->SetLoop(true);
    music->SetPlayOnAwake(true);
    // The mix is balanced in the files (scripts/audio-levels): music and effects at full volume.
    music->SetVolume(1.0f);
    audio->AddComponent<ApplyMusicSetting>()->m_musicSource = music;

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
    if (inRound) {
        host = Fill(parent, "Settings Dim");
        host->AddComponent<Engine::Image>()->SetColor(Palette::kDim);
    }
    Engine::Image* background = Image(host, {.name = "Settings Panel",
                                             .sprite = "images/ui/panel",
                                             .place = {kCenter, {0, 0}, {900.0f, inRound ? 760.0f : 640.0f}}});
    GameObject* panel = background->GetGameObject();
    auto* settings = (inRound ? host : panel)->AddComponent<SettingsController>();
    settings->m_musicSource = music;
    settings->m_toggleOnSprite = Resources::LoadSprite("images/ui/toggle_on");
    settings->m_toggleOffSprite = Resources::LoadSprite("images/ui/toggle_off");
    settings->m_hideOnStart = inRound;
    Label(panel, {.name = "Title",
                  .key = "UI_SETTINGS_TITLE",
                  .place = {kTop, {0, -90}, {800, 110}},
                  .fontSize = 80,
                  .color = Palette::kGold,
                  .bold = true});
    settings->m_musicToggle =
        SwitchRow(panel, "Music", "UI_MUSIC", "images/ui/icon_music", 0, settings->m_musicToggleImage);
    settings->m_soundsToggle =
        SwitchRow(panel, "Sounds", "UI_SOUNDS", "images/ui/icon_sound", 1, settings->m_soundsToggleImage);
    settings->m_musicToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleMusic(); });
    settings->m_soundsToggle->OnValueChanged().Subscribe([settings](bool) { settings->ToggleSounds(); });
    if (inRound)
        Button(panel, {.name = "Close",
                       .sprite = "images/ui/button_blue",
                       .caption = "UI_CLOSE",
                       .place = {kBottom, {0, 110}, {480, 130}},
                       .onClick = [settings] { settings->Hide(); }});
    return settings;
}

void BuildShellOverlays(const std::vector<GameObject*>& bannerSlots) {
    GameObject* canvas = Canvas("Overlay Canvas", 100);

    auto* advert = canvas->AddComponent<AdvertPanel>();
    GameObject* card = Fill(canvas, "Advert");
    card->AddComponent<Engine::Image>()->SetColor(Palette::kAdvertVeil);
    Image(card, {.name = "Card", .sprite = "images/advert/advert_card", .place = {kCenter, {0, 40}, {900, 1400}}});
    Label(card, {.name = "Title",
                 .key = "UI_ADVERT_TITLE",
                 .place = {kTop, {0, -120}, {900, 90}},
                 .fontSize = 56,
                 .bold = true});
    advert->m_countdownText = Label(card, {.name = "Countdown",
                                           .place = {kBottom, {-250, 140}, {200, 120}},
                                           .fontSize = 90,
                                           .color = Palette::kGold,
                                           .bold = true});
    advert->m_closeButton = Button(card, {.name = "Close",
                                          .sprite = "images/ui/button_grey",
                                          .caption = "UI_ADVERT_SKIP",
                                          .place = {kBottom, {150, 140}, {420, 120}}});
    advert->m_panel = card;

    auto* reminder = canvas->AddComponent<ReminderBanner>();
    // For reading: a press on it reaches the game.
    Engine::Image* banner = Image(canvas, {.name = "Reminder",
                                           .sprite = "images/ui/panel_small",
                                           .place = {kTop, {0, -200}, kToastSize},
                                           .catchesPresses = false});
    reminder->m_titleText = Label(
        banner->GetGameObject(),
        {.name = "Title", .place = {kTop, {0, -50}, {840, 70}}, .fontSize = 50, .color = Palette::kGold, .bold = true});
    reminder->m_bodyText =
        Label(banner->GetGameObject(), {.name = "Body", .place = {kBottom, {0, 55}, {840, 90}}, .fontSize = 40});
    reminder->m_banner = banner->GetGameObject();
    auto* follower = reminder->m_banner->AddComponent<SlotFollower>();
    for (GameObject* slot : bannerSlots) follower->m_slots.push_back(slot);
}

QuitConfirmation* BuildQuitConfirmation() {
    GameObject* canvas = Canvas("Quit Canvas", 90);
    auto* quit = canvas->AddComponent<QuitConfirmation>();
    GameObject* dialog = Fill(canvas, "Dialog");
    dialog->AddComponent<Engine::Image>()->SetColor(Palette::kVeil);
    GameObject* panel =
        Image(dialog, {.name = "Panel", .sprite = "images/ui/panel_small", .place = {kCenter, {0, 0}, {900, 560}}})
            ->GetGameObject();
    Label(panel, {.name = "Title",
                  .key = "UI_QUIT_TITLE",
                  .place = {kTop, {0, -90}, {820, 90}},
                  .fontSize = 64,
                  .color = Palette::kGold,
                  .bold = true});
    Label(panel,
          {.name = "Question", .key = "UI_QUIT_CONFIRM", .place = {kCenter, {0, 20}, {820, 90}}, .fontSize = 46});
    Button(panel, {.name = "Yes",
                   .sprite = "images/ui/button_orange",
                   .caption = "UI_YES",
                   .place = {kBottom, {-200, 100}, {340, 130}},
                   .onClick = [quit] { quit->Confirm(); }});
    Button(panel, {.name = "No",
                   .sprite = "images/ui/button_green",
                   .caption = "UI_NO",
                   .place = {kBottom, {200, 100}, {340, 130}},
                   .onClick = [quit] { quit->Close(); }});
    quit->m_dialog = dialog;
    return quit;
}
