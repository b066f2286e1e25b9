#pragma once
#include <vector>

#include "platform/sdl/SdlLabels.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextures.h"

namespace Engine {

class GameObject;

/// Draws every enabled canvas (lower sorting orders first) with its UI tree in
/// hierarchy order, children over their parent; a scroll list's children are clipped
/// to its viewport.
class SdlUiPass {
public:
    SdlUiPass(SdlTextures& textures, SdlLabels& labels) : m_textures(textures), m_labels(labels) {}
    void Draw(SdlPainter& painter);

private:
    /// Object scales (animated UI) stretch an element and its subtree about its pivot.
    struct Stretch {
        float sx = 1, sy = 1, ox = 0, oy = 0;
        Rect Apply(const Rect& r) const { return {r.x * sx + ox, r.y * sy + oy, r.width * sx, r.height * sy}; }
        Stretch About(Vec2 pivot, Vec2 scale) const;
    };

    void DrawTree(SdlPainter& painter, const GameObject& object, Stretch stretch);
    void DrawImage(SdlPainter& painter, const GameObject& object, const Rect& rect);

    SdlTextures& m_textures;
    SdlLabels& m_labels;
    std::vector<const GameObject*> m_canvases;
};

}  // namespace Engine
