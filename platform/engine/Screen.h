#pragma once

namespace Engine {

/// The game's drawing area in pixels (the letterboxed 9:16 view inside the window).
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width;
        s_height = height;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace Engine
