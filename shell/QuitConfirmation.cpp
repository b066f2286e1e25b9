/*
 * Toggles the quit question on Escape. Update decides by the visibility that LateUpdate recorded
 * in the frame before, and Confirm asks the application to quit.
 */
#include "shell/QuitConfirmation.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

void QuitConfirmation::Awake() { Close(); }

void QuitConfirmation::Update() {
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) return;
    // Tested first, so an open question can be closed even when the watched screen is hidden.
    if (IsOpen()) Close();
    else if (m_watchedWasShown) Open();
}

void QuitConfirmation::LateUpdate() { m_watchedWasShown = m_watchedScreen && m_watchedScreen->ActiveInHierarchy(); }

void QuitConfirmation::Open() {
    if (m_dialog) m_dialog->SetActive(true);
}

void QuitConfirmation::Close() {
    if (m_dialog) m_dialog->SetActive(false);
}

void QuitConfirmation::Confirm() { Engine::Application::Current().RequestQuit(); }

bool QuitConfirmation::IsOpen() const { return m_dialog && m_dialog->ActiveSelf(); }
