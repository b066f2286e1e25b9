#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

/// DejaVu Sans, regular and bold, opened at the sizes the labels ask for.
class SdlFonts {
public:
    SdlFonts() = default;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    ~SdlFonts() { CloseAll(); }

    /// The face whose lines are `lineHeight` pixels apart; null when the font file
    /// cannot be opened (logged once).
    TTF_Font* Get(int lineHeight, bool bold);
    /// Between frames: closes the faces when window resizes have left many behind.
    void EndFrame();

private:
    TTF_Font* Open(int pointSize, bool bold);
    float PointsPerLinePixel(bool bold);
    void CloseAll();

    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<bool, float> m_pointsPerPixel;
    std::map<bool, std::string> m_failed;  // weight -> file that could not be opened
};

}  // namespace Engine
