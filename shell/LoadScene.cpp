/*
 * Passes the given scene name straight to the current world.
 */
#include "shell/LoadScene.h"

#include "platform/engine/World.h"

void LoadScene::Load(const std::string& sceneName) { Engine::World::Current().LoadScene(sceneName); }
