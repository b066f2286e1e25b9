#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace Engine {
namespace {

constexpr double kSliceMs = 2;  // making textures ahead of need, per frame
// Pictures this big take more than a slice to rasterise (about 40 ns a pixel here):
// they are made while the scene loads, smaller hidden ones in the frames after.
constexpr std::int64_t kBigPixels = 50000;

// Each thread that rasterises would keep an arena of its own, and with it the memory
// freed there; two are enough for the few threads that allocate at once.
void LimitArenas() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

// The rasters and nine-slice sources freed after the uploads go back to the system.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, PictureCache cache)
    : m_window(window),
      m_textures(window.Renderer(), m_budget, std::move(cache)),
      m_labels(window.Renderer(), m_fonts, m_budget),
      m_painter(window.Renderer()),
      m_world(window.Renderer(), m_textures),
      m_ui(m_textures, m_labels) {
    LimitArenas();
}

void SdlRenderer::Prepare() {
    if (!m_waiting) {
        const Scene* scene = World::Current().LoadedScene();
        const Letterbox& view = m_window.View();
        const bool fresh = scene != m_scene || view.width != m_viewWidth || view.height != m_viewHeight;
        m_loaded = fresh || m_hiddenPending;
        if (fresh) {
            m_scene = scene;
            ++m_scenesShown;
            m_viewWidth = view.width;
            m_viewHeight = view.height;
            m_textures.BeginScene();
            m_labels.BeginScene();
            // The first frame waits only for what it shows; the hidden pictures follow.
            m_hiddenPending = true;
            StartTogether(true);
        } else if (m_hiddenPending) {
            m_hiddenPending = false;
            m_budget.BigOnly(kBigPixels);
            StartTogether(false);
        } else {
            return PrepareInSlice();
        }
    }
    // A cache whose entries come later (the browser's) leaves the frame waiting,
    // undrawn, until they are in.
    m_waiting = m_textures.Fetching();
    if (m_waiting) return;
    m_textures.RasteriseNoted();
    PrepareScene(m_togetherShownOnly);
    if (m_togetherShownOnly) {
        m_labels.EndSceneLoad();
        m_budget.Unlimited();
    } else {
        PrepareInSlice();
    }
}

// One pass to learn what to rasterise, then all of it at once on several threads, then
// one to make the textures. What the scene before made and this one does not use goes
// first, so that it is not held beside the new rasters.
void SdlRenderer::StartTogether(bool shownOnly) {
    m_togetherShownOnly = shownOnly;
    m_textures.NoteOnly();
    PrepareScene(shownOnly);
    m_textures.EndSceneLoad();
    m_textures.FetchNoted();
}

void SdlRenderer::PrepareInSlice() {
    m_budget.Slice(kSliceMs);
    PrepareScene(false);
    m_budget.Unlimited();
}

void SdlRenderer::PrepareScene(bool shownOnly) {
    if (const Camera* camera = Camera::Main()) m_world.Prepare(*camera, shownOnly);
    m_ui.Prepare(shownOnly);
}

void SdlRenderer::Draw() {
    const int rasterised = m_textures.Rasterised();
    const Camera* camera = Camera::Main();
    m_painter.Begin(m_window.View());
    // The world's backdrop is opaque: the view needs no clearing under it.
    if (camera) m_world.Draw(m_painter, *camera);
    else m_painter.Fill({0, 0, float(m_painter.ViewWidth()), float(m_painter.ViewHeight())}, Color::Black());
    m_ui.Draw(m_painter);
    m_painter.End();
    m_rasterisedWhileDrawing += m_textures.Rasterised() - rasterised;
}

void SdlRenderer::OnRender() {
    Prepare();
    if (m_waiting) return;
    Draw();
    SDL_RenderPresent(m_window.Renderer());
    m_textures.EndFrame();
    m_labels.EndFrame();
    m_fonts.EndFrame();
    if (m_loaded) GiveBackFreedMemory();
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
    Draw();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_window.Renderer(), &width, &height);
    // Opaque RGB: the frame buffer's alpha says nothing about the picture.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot &&
              SDL_RenderReadPixels(m_window.Renderer(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    ok = ok && IMG_SavePNG(shot, file.c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
    if (!ok) Log::Error("Cannot write screenshot " + file + ": " + SDL_GetError());
    else Log::Info("Screenshot written: " + file);
    return ok;
}

void SdlRenderer::ForgetTextures() {
    m_textures.Forget();
    m_labels.Forget();
    m_world.Forget();
}

std::string SdlRenderer::Name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_window.Renderer(), &info) != 0) return "unknown";
    return info.name;
}

}  // namespace Engine
