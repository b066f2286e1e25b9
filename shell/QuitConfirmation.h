#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// Asks before the game closes: the back key opens the question while the screen it
/// watches (the country list) is shown; Yes quits, No or the back key closes it.
class QuitConfirmation : public Engine::Component {
public:
    Engine::GameObject* m_dialog = nullptr;
    Engine::Ref<Engine::GameObject> m_watchedScreen;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Open();
    void Close();
    void Confirm();
    bool IsOpen() const;

private:
    // The key opens the question only for a screen already shown in the frame before,
    // so the press that brought the list back does not also ask to quit.
    bool m_watchedWasShown = false;
};
