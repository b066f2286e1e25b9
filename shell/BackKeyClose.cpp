/*
 * Deactivates its own object in the frame Escape goes down.
 */
#include "shell/BackKeyClose.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

void BackKeyClose::LateUpdate() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) GetGameObject()->SetActive(false);
}
