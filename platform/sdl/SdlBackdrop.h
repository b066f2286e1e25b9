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
/// stadium). Moving sprites inside the run (drifting clouds) are allowed while they
/// cover little of the view: only the rectangles they leave and enter are drawn again,
/// with every sprite of the run in order. Copied without blending each frame.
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
    std::vector<Rect> Damage(const SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                             std::size_t count) const;
    bool Update(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                const Paint& paint);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0, m_height = 0;
    bool m_valid = false;  // the texture shows m_background and m_held
    Color m_background;
    std::vector<SpriteDraw> m_held;  // what the texture shows above the background
    std::vector<SpriteDraw> m_last;  // the frame before's draws
    std::vector<int> m_age;          // by draw: frames it has stood still
};

}  // namespace Engine
