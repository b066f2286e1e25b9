// The round's keeper at the end: the game-over screen (score, best score, medals, the
// standings' panels), the come-back reminders, and the screen's actions.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "framework/SceneNames.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Challenge.h"
#include "progression/ChallengeManager.h"
#include "progression/ToastNotificationManager.h"
#include "shell/LivesManager.h"

using Zarvo::LocalizationManager;

namespace {

// Accepts null, so a panel that the layout leaves unset is passed over.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Works on its own copy, so the medal's name keeps its spelling. The lambda takes an unsigned char
// because std::tolower is undefined for negative values, which a plain char can hold for bytes
// outside ASCII.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The medal's picture, or none with the error line when the art lacks it.
Engine::Sprite MedalSprite(const Zarvo::Challenge& medal) {
    const std::string name = LowerCase(medal.m_name);
    Engine::Sprite sprite = Engine::Resources::LoadSprite("images/medals/" + name);
    if (!sprite) Engine::Log::Error("RefreshMedalView: sprite not found " + name);
    return sprite;
}

}  // namespace

// Runs once the round's result is final. The label for the best score is filled after the stored
// best has been raised, so a new best shows at once, and m_gameOver is set after the panel is up
// because it opens Update to the back key and the standings' panels.
void GameState::GameOver() {
    const std::uint32_t score = Score();
    if (Ranking* ranking = Ranking::Instance())
        ranking->SendScore(Countries::Instance()->GetSelectedCountryCode(), score);
    m_gameOverScore->SetText(std::to_string(score));
    RefreshMedalView();
    Engine::Preferences& store = Engine::Preferences::Store();
    // Both sides are widened to 64 bits, since comparing the unsigned score with a signed int
    // would turn a negative stored value into a huge one. The comparison is strict: with 40
    // stored, a score of 40 changes nothing and 41 becomes the new best. With nothing stored, a
    // score of 0 is no best either.
    if (std::int64_t(score) > std::int64_t(store.GetInt(scoreKey, 0))) OnHighScore(score);
    m_gameOverBestScore->SetText(std::to_string(store.GetInt(scoreKey, 0)));
    SetActive(m_GameOverPanel, true);
    m_gameOver = true;
    if (auto* lives = LivesManager::Instance()) lives->CheckRestoredLives();
    ScheduleReminders();
}

// Relies on the caller having compared the score with the stored best; it overwrites the stored
// value without a check. The best is kept even when there is no toast manager to announce it.
void GameState::OnHighScore(std::uint32_t _score) {
    Engine::Preferences::Store().SetInt(scoreKey, int(_score));
    if (auto* toasts = Zarvo::ToastNotificationManager::Instance())
        toasts->AddNotification(Zarvo::ToastNotification(
            Zarvo::ToastNotificationType::Highscore,
            LocalizationManager::GetLocalizedValue("NEW_HIGH_SCORE_NOTIFICATION") + std::to_string(_score)));
}

// A missing manager counts as having no medals. Having no medal hides the image, while a medal
// whose art is missing leaves the image as it was, with just the logged error.
void GameState::RefreshMedalView() {
    auto* challenges = Zarvo::ChallengeManager::Instance();
    Zarvo::Challenge* latest = challenges ? challenges->GetLatestAchievement() : nullptr;
    if (!latest) SetActive(m_gameOverCurrentMedalImage->GetGameObject(), false);
    else if (Engine::Sprite sprite = MedalSprite(*latest)) m_gameOverCurrentMedalImage->SetSprite(sprite);

    Zarvo::Challenge* next = challenges ? challenges->GetNextAchievement() : nullptr;
    if (!next) {
        SetActive(m_gameOverNextMedalText->GetGameObject(), false);
        SetActive(m_gameOverNextMedalImage->GetGameObject(), false);
    } else if (Engine::Sprite sprite = MedalSprite(*next)) {
        m_gameOverNextMedalImage->SetSprite(sprite);
        m_medalPreviewNextMedalImage->SetSprite(sprite);
    }
}

// Every game over adds four reminders, so the pending ones of the same category are asked for and
// cancelled first; otherwise those of several rounds would add up.
void GameState::ScheduleReminders() {
    Engine::LocalNotifications& notifications = Engine::LocalNotifications::Service();
    notifications.GetPendingNotificationRequests(&GameState::CancelPendingLivesNotificationsCallback);
    const Engine::NotificationContent content = GetCallbackNotificationContent();
    using Days = std::chrono::days;
    // The delays are handed over in seconds: one day becomes 86400, seven days 604800.
    for (Days due : {Days(1), Days(3), Days(7), Days(30)})
        notifications.Schedule(content, std::chrono::duration_cast<std::chrono::seconds>(due));
}

// The category given here is what the cancelling callback looks for, so both must keep using
// kCallbackCategory.
Engine::NotificationContent GameState::GetCallbackNotificationContent() {
    return {LocalizationManager::GetLocalizedValue("NOTIF_CALLBACK"),
            LocalizationManager::GetLocalizedValue("NOTIF_CALLBACK_BODY"), kCallbackCategory};
}

// Cancels the come-back reminders among the pending requests; those of another category stay
// pending.
void GameState::CancelPendingLivesNotificationsCallback(
    const std::vector<Engine::NotificationRequest>& pendingRequests) {
    Engine::Log::Info("Notification requests pending: " + std::to_string(pendingRequests.size()));
    for (const Engine::NotificationRequest& request : pendingRequests) {
        if (request.content.categoryId != kCallbackCategory) continue;
        Engine::Log::Info("Cancelling notification: " + request.id);
        Engine::LocalNotifications::Service().Cancel(request.id);
    }
}

// Does nothing until GameOver has run. The entries of m_backKeyPanels are used without a null
// check, so the layout must fill each one.
void GameState::Update() {
    if (!m_gameOver) return;
    const bool panelShown = std::any_of(m_backKeyPanels.begin(), m_backKeyPanels.end(),
                                        [](const Engine::GameObject* p) { return p->ActiveInHierarchy(); });
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && !panelShown) LoadMainMenu();
    // The standings' panels come up a frame after the screen, as they always have: intended.
    SetActive(m_gameOverCountryProgressionPanel, true);
    // Repeated on every frame after the end, so hiding either standings panel elsewhere lasts
    // until the next Update.
    SetActive(m_gameOverCountryLeaderboardPanel, true);
}

// The pointer is taken before ForceComplete, so CompletedChallenge names the skipped challenge
// whatever the manager calls current afterwards. With no current challenge it becomes null.
void GameState::SkipChallenge() {
    auto* challenges = Zarvo::ChallengeManager::Instance();
    Zarvo::Challenge* current = challenges ? challenges->GetCurrentChallenge() : nullptr;
    if (current) current->ForceComplete();
    CompletedChallenge = current;
}

// Reloads whichever scene is active, by its name, where LoadGameplay goes to the game scene from
// anywhere.
void GameState::Restart() {
    Engine::World& world = Engine::World::Current();
    world.LoadScene(world.ActiveSceneName());
}

void GameState::LoadMainMenu() { Engine::World::Current().LoadScene(SceneNames::MainMenu); }

void GameState::LoadGameplay() { Engine::World::Current().LoadScene(SceneNames::Game); }

void GameState::LoadSettings() { Engine::World::Current().LoadScene(SceneNames::Settings); }
