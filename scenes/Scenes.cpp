#include "scenes/Scenes.h"

#include "platform/engine/World.h"

void RegisterScenes() {
    Engine::World& world = Engine::World::Current();
    world.RegisterScene("MainMenu", [] { Engine::GameObject::Create("Main Camera"); });
}
