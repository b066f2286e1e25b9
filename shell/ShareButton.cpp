/*
 * Turns the finished round into a PNG and hands it to the platform's share service. The facts are
 * fetched at the press, laid out by RoundCard and written to one fixed file in the data folder,
 * which the next share reuses; the shared copy gets a time-stamped name.
 */
#include "shell/ShareButton.h"

#include <ctime>

#include "framework/LocalizationManager.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/PictureWriter.h"
#include "platform/services/Share.h"
#include "progression/ToastNotificationManager.h"

namespace {

// One name per moment, so cards of earlier rounds stay.
std::string CardName() {
    // Local time, year first and down to the second, so the names sort by moment.
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("pelotrix-") + stamp + ".png";
}

}  // namespace

void ShareButton::Share() {
    Engine::PictureWriter* writer = Engine::PictureWriter::Installed();
    if (!writer || !m_facts) {
        Engine::Log::Info("Share: no picture is drawn without a window");
        return;
    }
    const std::string file = Engine::Files::DataPath() + "/" + CARD_FILE;
    if (!writer->WritePng(RoundCard::Compose(m_facts()), file)) return;
    const std::string saved = Engine::Share::Picture(file, CardName(), "Pelotrix");
    auto* toasts = Zarvo::ToastNotificationManager::Instance();
    // An empty result means there is no saved place to tell the player about.
    if (saved.empty() || !toasts) return;
    toasts->AddNotification(Zarvo::ToastNotification(
        Zarvo::ToastNotificationType::ChallengeCompleted,
        "<b>" + Zarvo::LocalizationManager::GetLocalizedValue("UI_SHARE_SAVED") + "</b>\n" + saved));
}
