/*
 * Ties each scene name to the function that builds it; the builders are passed on here, not
 * called.
 */
#include "scenes/Scenes.h"

#include "framework/SceneNames.h"
#include "platform/engine/World.h"
#include "scenes/Layouts.h"

void RegisterScenes() {
    Engine::World& world = Engine::World::Current();
    world.RegisterScene(SceneNames::MainMenu, BuildMainMenu);
    world.RegisterScene(SceneNames::Game, BuildGame);
    world.RegisterScene(SceneNames::Settings, BuildSettings);
    world.RegisterScene(SceneNames::NoLives, BuildNoLives);
}
