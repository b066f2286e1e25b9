/*
 * Each object is created without a parent and gets its single component at once, localization
 * first.
 */
#include "scenes/Startup.h"

#include "composition/Initialization.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/GameObject.h"

void BuildStartup() {
    Engine::GameObject::Create("LocalizationManager")->AddComponent<Zarvo::LocalizationManager>();
    Engine::GameObject::Create("Initialization")->AddComponent<Initialization>();
}
