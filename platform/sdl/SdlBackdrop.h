#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <span>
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
/// stadium). Copied without blending each frame, and drawn again only where what it
/// holds changes. Moving sprites inside the run (drifting clouds) are allowed while they
/// cover little of the view: where they leave and enter, the picture is mended from a
/// copy of what lies beneath them (kept as a picture of the band of rows they cross),
/// then they and the sprites of the run that stand in front of them are drawn again,
/// so that the pixels are those of all drawn in order.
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
    /// A texture showing the background and `held` over `area` of the view.
    struct Layer {
        SDL_Texture* texture = nullptr;
        Rect area;
        bool valid = false;
        Color background;
        std::vector<SpriteDraw> held;
    };

    void Age(const std::vector<SpriteDraw>& draws);
    bool Settled(std::size_t index) const { return m_age[index] >= kSettledFrames; }
    std::size_t RunLength(const SdlPainter& painter, const std::vector<SpriteDraw>& draws) const;
    std::size_t FirstMoving(std::size_t count) const;
    bool Fit(Layer& layer, const Rect& area);
    static std::vector<Rect> Damage(const Layer& layer, Color background, std::span<const SpriteDraw> held);
    bool Update(SdlPainter& painter, Layer& layer, const Rect& area, Color background, std::span<const SpriteDraw> held,
                const Paint& paint);
    bool UpdateBeneath(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                       const Paint& paint);
    void Mend(SdlPainter& painter, const Layer& layer, Color background, std::span<const SpriteDraw> held,
              const Rect& rect, const Paint& paint) const;
    static void Drop(Layer& layer);

    // Half a second: a crowd changing pictures a few times a second keeps moving.
    static constexpr int kSettledFrames = 30;

    SDL_Renderer* m_renderer;
    Layer m_whole;                   // the view: the run
    Layer m_beneath;                 // the band the moving ones cross: the draws before the first of them
    std::vector<SpriteDraw> m_last;  // the frame before's draws
    std::vector<int> m_age;          // by draw: frames it has stood still
};

}  // namespace Engine
