/*
 * Ties four scene names to their layout functions in the current world; the functions are handed
 * over here, not run.
 */
#include "scenes/Scenes.h"

#include "platform/engine/World.h"
#include "scenes/Layouts.h"

void RegisterScenes() {
    Engine::World& world = Engine::World::Current();
    world.RegisterScene("MainMenu", BuildMainMenu);
    world.RegisterScene("Game", BuildGame);
    world.RegisterScene("Settings", BuildSettings);
    world.RegisterScene("NoLives", BuildNoLives);
}
