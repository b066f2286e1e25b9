/*
 * Moves an element onto the last of its slots that is on screen, at start and again after each
 * frame's updates. With no such slot it stays where it was.
 */
#include "scenes/SlotFollower.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

bool OnScreen(const Engine::GameObject& slot) {
    if (!slot.ActiveInHierarchy()) return false;
    const Engine::GameObject* root = &slot;
    while (root->Parent()) root = root->Parent();
    // The canvas is looked up on the topmost object only, so a slot must hang under a root canvas.
    const auto* canvas = root->GetComponent<Engine::Canvas>();
    return canvas && canvas->IsActiveAndEnabled();
}

}  // namespace

void SlotFollower::Follow() {
    auto* own = GetGameObject()->GetComponent<Engine::RectTransform>();
    if (!own) return;
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
        const Engine::GameObject* slot = it->Get();
        if (!slot || !OnScreen(*slot)) continue;
        const auto* rect = slot->GetComponent<Engine::RectTransform>();
        // Screen coordinates, because slot and follower may belong to different canvases.
        if (rect) own->SetScreenPosition(rect->ScreenRect().Center());
        return;
    }
}
