#include "shell/QuitConfirmation.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

void QuitConfirmation::Awake() { Close(); }

void QuitConfirmation::Open() {
    if (m_dialog) m_dialog->SetActive(true);
}

void QuitConfirmation::Close() {
    if (m_dialog) m_dialog->SetActive(false);
}

void QuitConfirmation::Confirm() { Engine::Application::Current().RequestQuit(); }

bool QuitConfirmation::IsOpen() const { return m_dialog && m_dialog->ActiveSelf(); }
