#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/Letterbox.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

/// The largest rectangle of the `natural` aspect centred in `box`.
Rect FitCentred(Vec2 natural, const Rect& box);

/// Draws in game-view pixels (origin bottom-left, y up) inside the letterbox.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// Drawing is confined to the view (the whole drawable area), which the frame
    /// covers: nothing is cleared under it.
    void Begin(const Letterbox& view);
    /// Back to the whole window (for reading it back).
    void End();

    void Fill(const Rect& rect, Color color);
    /// Copies a view-sized texture over the whole view.
    void Copy(SDL_Texture* texture);
    /// Copies a texture of `area`'s pixel size over that part of the view.
    void Copy(SDL_Texture* texture, const Rect& area);
    /// Draws into `target` instead of the view until EndLayer: the target holds `area`
    /// of the view (by default all of it), in view coordinates. Begun with no clip set.
    bool BeginLayer(SDL_Texture* target, std::optional<Rect> area = std::nullopt);
    void EndLayer();
    /// `degrees` counter-clockwise about `pivot` (view pixels; by default the
    /// rectangle's centre).
    void Draw(SDL_Texture* texture, const Rect& rect, Color tint, float degrees = 0, bool flipX = false,
              bool flipY = false, std::optional<Vec2> pivot = std::nullopt);

    /// Confines drawing to `rect` (within any clip already set) until PopClip.
    void PushClip(const Rect& rect);
    void PopClip();

    int ViewWidth() const { return m_view.width; }
    int ViewHeight() const { return m_view.height; }

private:
    SDL_FRect ToSdl(const Rect& rect) const;
    void ApplyClip();

    SDL_Renderer* m_renderer;
    Letterbox m_view;
    float m_left = 0, m_top = 0;  // the drawn target's top-left, in view coordinates
    std::vector<SDL_Rect> m_clips;
};

}  // namespace Engine
