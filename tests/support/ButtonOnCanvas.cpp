/*
 * Builds a minimal canvas with one button for pointer tests, and counts the presses that reach the
 * world.
 */
#include "support/ButtonOnCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

Button* MakeButtonOnCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->SetStretch(true);
    GameObject* button = GameObject::Create("Button", canvas);
    button->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    button->AddComponent<Image>();
    return button->AddComponent<Button>();
}

// A frame adds at most one, and a button held down over several frames counts once, on the frame
// it went down.
void WorldPresses::Update() { count += Input::GetMouseButtonDown(0) ? 1 : 0; }
