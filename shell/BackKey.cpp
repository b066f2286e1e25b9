/*
 * Polls for the key each frame and loads the configured scene.
 */
#include "shell/BackKey.h"

#include "platform/engine/Input.h"
#include "platform/engine/World.h"

void BackKey::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) Engine::World::Current().LoadScene(m_sceneName);
}
