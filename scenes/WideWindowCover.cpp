/*
 * Start records where each sprite stands and how large it is; LateUpdate then derives every new
 * size and position from that record, not from the current state, so resizing the window back and
 * forth adds up no error.
 */
#include "scenes/WideWindowCover.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

bool MovedByAnimator(const Engine::GameObject& object) {
    const auto* animator = object.GetComponent<Engine::Animator>();
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    return controller && std::any_of(controller->states.begin(), controller->states.end(),
                                     [](const Engine::AnimationState& s) { return s.moveFrom.has_value(); });
}

}  // namespace

void WideWindowCover::Start() { Collect(*GetGameObject()); }

void WideWindowCover::Collect(Engine::GameObject& object) {
    // Returns before the children are visited, so everything below a moved object is left alone
    // too.
    if (MovedByAnimator(object)) return;
    if (auto* renderer = object.GetComponent<Engine::SpriteRenderer>())
        m_pieces.push_back({Engine::Ref<Engine::SpriteRenderer>(renderer), object.Position(), renderer->Size(),
                            renderer->PictureSize()});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i));
}

void WideWindowCover::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const float viewWidth = float(Engine::Screen::Width()) * camera->UnitsPerPixel();
    // A view 18 units wide gives 2: a piece 3 units right of the pivot goes to 6. Narrow views
    // stay at 1 and shrink nothing.
    const float scale = std::max(1.0f, viewWidth / kSceneryWidth);
    if (scale == m_scale) return;
    m_scale = scale;
    for (Piece& piece : m_pieces) {
        Engine::SpriteRenderer* renderer = piece.renderer.Get();
        // The sprite may have been destroyed since Start.
        if (!renderer) continue;
        renderer->SetSize(piece.size * scale);
        renderer->SetPictureSize(piece.pictureSize * scale);
        // Parents were collected before their children, so a child is placed after its parent has
        // moved.
        const Engine::Vec3 offset = piece.position - m_pivot;
        renderer->GetGameObject()->SetPosition(
            {m_pivot.x + offset.x * scale, m_pivot.y + offset.y * scale, piece.position.z});
    }
}
