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
    /// Makes the textures of every canvas as Draw would show them: the shown parts
    /// only, or hidden canvases and parts too (as they would show once shown).
    void Prepare(bool shownOnly);

private:
    /// Object scales stretch an element and its subtree about its pivot; `animated`
    /// when an animator changes one of them.
    struct Stretch {
        float sx = 1, sy = 1, ox = 0, oy = 0;
        bool animated = false;
        Rect Apply(const Rect& r) const { return {r.x * sx + ox, r.y * sy + oy, r.width * sx, r.height * sy}; }
        Stretch About(Vec2 pivot, Vec2 scale) const;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        Rect at;
    };

    void CollectCanvases(bool hiddenToo);
    /// Without a painter: prepares, visiting hidden objects too unless `m_shownOnly`.
    void DrawTree(SdlPainter* painter, const GameObject& object, Stretch stretch);
    /// Grey: desaturated, as a disabled button.
    Picture Place(const GameObject& object, const Rect& rect, const Stretch& stretch, bool grey);

    SdlTextures& m_textures;
    SdlLabels& m_labels;
    std::vector<const GameObject*> m_canvases;
    bool m_shownOnly = false;  // while preparing
};

}  // namespace Engine
