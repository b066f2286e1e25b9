#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

class QuitConfirmation;
class SettingsController;

/// The audio of a screen: the music source (playing `inRound` ? the in-game loop : the
/// menu loop from the start), the music player, the sound player and the music setting.
/// Answers the music source, which the settings panel controls.
Engine::AudioSource* BuildSceneAudio(bool inRound);

/// The settings panel (music and sound switches) under `parent`. In a round it is a
/// hidden panel with a close button, opened with SettingsController::Show.
SettingsController* BuildSettingsPanel(Engine::GameObject* parent, Engine::AudioSource* music, bool inRound);

/// The stand-in rewarded advert and the reminder banner, on a canvas of their own
/// drawn above everything else. The banner rests on the last of `bannerSlots` on screen
/// (toast-sized slots the screen keeps free), else at the top.
void BuildShellOverlays(const std::vector<Engine::GameObject*>& bannerSlots = {});

/// The "quit the game?" dialog over everything, closed at first.
QuitConfirmation* BuildQuitConfirmation();
