#pragma once
#include "platform/engine/Component.h"

/// Asks before the game closes: the back key on the main menu opens the question,
/// Yes quits, No or the back key again closes it.
class QuitConfirmation : public Engine::Component {
public:
    Engine::GameObject* m_dialog = nullptr;

    void Awake() override;
    void Open();
    void Close();
    void Confirm();
    bool IsOpen() const;
};
