#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/services/Resources.h"

namespace Engine {

/// One world sprite as drawn: everything its pixels depend on.
struct SpriteDraw {
    Sprite sprite;
    Rect rect;
    Color tint;
    float degrees = 0;
    bool flipX = false, flipY = false;
    int textureWidth = 0;  // of the picture it is drawn from
    bool operator==(const SpriteDraw& o) const {
        return sprite == o.sprite && rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
               rect.height == o.rect.height && tint == o.tint && degrees == o.degrees && flipX == o.flipX &&
               flipY == o.flipY && textureWidth == o.textureWidth;
    }
};

/// The bottom of the world kept as one opaque picture: the background colour and the
/// longest run of lowest sprites that ends in one standing still (a sky, a pitch, a
/// stadium). Copied without blending each frame. Moving sprites inside the run (drifting
/// clouds) are allowed while they cover little of the view: the picture leaves them out,
/// and each frame draws them over it where they are, with the background and every
/// sprite of the run that overlaps them, in order, so that what stands in front of
/// them stays in front. The picture itself is drawn again only where what it holds
/// changes.
class SdlBackdrop {
public:
    using Paint = std::function<void(const SpriteDraw&)>;

    explicit SdlBackdrop(SDL_Renderer* renderer) : m_renderer(renderer) {}
    SdlBackdrop(const SdlBackdrop&) = delete;
    SdlBackdrop& operator=(const SdlBackdrop&) = delete;
    ~SdlBackdrop() { Forget(); }

    /// Fills the view with `background` and draws the first of `draws` that the backdrop
    /// holds (through `paint` where they must be drawn again); returns how many it drew.
    std::size_t Draw(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, const Paint& paint);
    /// The renderer lost its textures (a device reset).
    void Forget();

private:
    void Age(const std::vector<SpriteDraw>& draws);
    std::size_t RunLength(const SdlPainter& painter, const std::vector<SpriteDraw>& draws) const;
    bool MakeTexture(const SdlPainter& painter);
    std::vector<Rect> Damage(const SdlPainter& painter, Color background, const std::vector<SpriteDraw>& held) const;
    bool Update(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                const Paint& paint);
    /// Draws the background and the first `count` draws that overlap `rect`, inside it.
    void Compose(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                 const Rect& rect, const Paint& paint) const;
    void DrawMoving(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                    const Paint& paint) const;
    bool Settled(std::size_t index) const;

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0, m_height = 0;
    bool m_valid = false;  // the texture shows m_background and m_held, the run's settled draws
    Color m_background;
    std::vector<SpriteDraw> m_held;     // what the texture shows above the background
    std::vector<SpriteDraw> m_settled;  // this frame's, kept to spare allocations
    std::vector<SpriteDraw> m_last;     // the frame before's draws
    std::vector<int> m_age;             // by draw: frames it has stood still
};

}  // namespace Engine
