/*
 * Turns the frame's pointer input into clicks on UI elements. Run looks up the element under a
 * press with HitTest and remembers it along with the point; at the release it looks again and
 * clicks if the element is the same and the pointer has hardly moved. HitTest walks the canvases
 * from the highest sorting order down, and each tree front to back.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"

namespace Engine {
namespace {

// The limit is inclusive: a release 24 pixels from the press clicks, one at 25 does not.
constexpr float kClickSlop = 24;  // pixels a press may travel and still click

// Later children draw over earlier ones, and children over their parent.
GameObject* TopmostHit(GameObject& object, Vec2 point) {
    // An inactive object hides its whole subtree from the pointer.
    if (!object.ActiveInHierarchy()) return nullptr;
    const auto* rect = object.GetComponent<RectTransform>();
    // A scroll list cuts off its content: rows scrolled outside its rectangle cannot be hit. Under
    // other parents, a child is tested even where it sticks out.
    if (object.GetComponent<ScrollList>() && rect && !rect->ScreenRect().Contains(point)) return nullptr;
    // Runs from the last child to the first; testing before the decrement keeps the unsigned index
    // from wrapping at zero.
    for (std::size_t i = object.ChildCount(); i-- > 0;)
        if (GameObject* hit = TopmostHit(*object.Child(i), point)) return hit;
    const auto* image = object.GetComponent<Image>();
    if (image && image->IsActiveAndEnabled() && image->RaycastTarget() && rect && rect->ScreenRect().Contains(point))
        return &object;
    return nullptr;
}

// Presence alone counts, so a non-interactable button still ends the climb in DeliverClick and the
// click does not reach a button further up.
bool HandlesClicks(const GameObject& object) { return object.GetComponent<Button>() || object.GetComponent<Toggle>(); }

void Click(GameObject& object) {
    object.ForEachComponent([](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnPointerClick();
    });
}

// A click on a button's label or picture is the button's too.
void DeliverClick(GameObject* hit) {
    Click(*hit);
    if (HandlesClicks(*hit)) return;
    for (GameObject* up = hit->Parent(); up; up = up->Parent())
        if (HandlesClicks(*up)) {
            Click(*up);
            return;
        }
}

}  // namespace

EventSystem& EventSystem::Instance() { return Runtime::Current().Events(); }

GameObject* EventSystem::HitTest(Vec2 point) const {
    std::vector<Canvas*> canvases;
    // Only canvases without a parent start a search; a nested one is reached through its root's
    // tree.
    for (Canvas* canvas : World::Current().ComponentsOfType<Canvas>())
        if (!canvas->GetGameObject()->Parent() && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() > b->SortingOrder(); });
    for (Canvas* canvas : canvases)
        if (GameObject* hit = TopmostHit(*canvas->GetGameObject(), point)) return hit;
    return nullptr;
}

void EventSystem::Run() {
    const InputFrame& in = Input::Raw();
    // While there is a touch, the first one decides and the mouse is ignored.
    const bool touch = !in.touches.empty();
    const Vec2 point = touch ? in.touches.front().position : in.mousePosition;
    const bool pressed = touch ? in.touches.front().phase == TouchPhase::Began : in.mouseDown;
    const bool released = touch ? in.touches.front().phase == TouchPhase::Ended : in.mouseUp;
    // Handled before the release, so a press and release within one frame still click.
    if (pressed) {
        GameObject* hit = HitTest(point);
        // A press on empty space stores null, so its release clicks nothing.
        m_pressed.Reset(hit);
        m_pressPoint = point;
        if (hit) Input::ConsumePointerDown();
    }
    if (released && m_pressed) {
        GameObject* hit = HitTest(point);
        const bool stayed = Distance(point, m_pressPoint) <= kClickSlop;
        if (hit == m_pressed.Get() && stayed) DeliverClick(hit);
        // Forgotten after a release that did not click, too.
        m_pressed.Reset(nullptr);
    }
}

}  // namespace Engine
