/*
 * Renders a composition into an offscreen texture, reads the pixels back and saves them as a PNG.
 * WritePng makes the texture its render target, lets a temporary Drawing paint the background and
 * then the items in order, and restores the former target. Failures of any step meet in one flag,
 * so the log and the clean-up are shared.
 */
#include "platform/sdl/SdlPictureWriter.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlLabels.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextures.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// Its own textures and labels, made for this picture alone and dropped with it.
class Drawing {
public:
    explicit Drawing(SDL_Renderer* renderer)
        : m_textures(renderer, m_budget), m_labels(renderer, m_fonts, m_budget), m_painter(renderer) {}

    void Draw(const Composition& picture) {
        // View and window get the same size, so one unit of the composition is one pixel of the
        // target.
        Letterbox view;
        view.width = view.windowWidth = picture.width;
        view.height = view.windowHeight = picture.height;
        m_painter.Begin(view);
        m_painter.Fill({0, 0, float(picture.width), float(picture.height)}, picture.background);
        for (const Composition::Item& item : picture.items) Draw(item);
        m_painter.End();
    }

private:
    void Draw(const Composition::Item& item) {
        using Kind = Composition::Item::Kind;
        if (item.kind == Kind::Fill) m_painter.Fill(item.at, item.color);
        if (item.kind == Kind::Picture && item.sprite) {
            // The raster is asked for at the fitted width, not the box's: a 200x100 sprite in a
            // 50x100 box is made 50 wide.
            const Rect at = FitCentred(m_textures.NaturalSize(*item.sprite), item.at);
            if (SDL_Texture* texture = m_textures.Exact(*item.sprite, int(std::lround(at.width))))
                m_painter.Draw(texture, at, item.color);
        }
        if (item.kind == Kind::Label) {
            Text label;
            label.SetText(item.text);
            label.SetColor(item.color);
            label.SetBold(item.bold);
            label.SetOutline(true, Color{0, 0, 0, 0.6f});
            // Label and drawing get the same whole size; 17.6 becomes 18 for both.
            const int size = int(std::lround(item.fontSize));
            label.SetFontSize(float(size));
            m_labels.Draw(m_painter, label, item.at, size, {1, 1}, false);
        }
    }

    // The budget and the fonts stay declared before the textures and labels, which are constructed
    // from them.
    MakeBudget m_budget;  // unlimited: everything is made at once
    SdlFonts m_fonts;
    SdlTextures m_textures;
    SdlLabels m_labels;
    SdlPainter m_painter;
};

}  // namespace

bool SdlPictureWriter::WritePng(const Composition& picture, const std::string& file) {
    SDL_Renderer* renderer = m_window.Renderer();
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.width, picture.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
    // Kept so that drawing under way elsewhere continues into its own target.
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    bool ok = target && shot && SDL_SetRenderTarget(renderer, target) == 0;
    if (ok) {
        Drawing(renderer).Draw(picture);
        // Reads the current target, so it has to come before the former one is restored.
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
        SDL_SetRenderTarget(renderer, before);
    }
    // Reached only when the surface exists, since ok already includes it.
    ok = ok && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::Error("Cannot write picture " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (target) SDL_DestroyTexture(target);
    return ok;
}

}  // namespace Engine
