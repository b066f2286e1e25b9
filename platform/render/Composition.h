#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/services/Resources.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

/// A still picture made of the resources' pictures, plain rectangles and texts, laid out
/// in pixels (origin bottom-left, y up), for a backend to draw off-screen and keep.
struct Composition {
    struct Item {
        enum class Kind { Fill, Picture, Label };
        Kind kind = Kind::Fill;
        Rect at;
        Color color = Color::White();
        Sprite sprite;  // a picture keeps its aspect, centred in `at`
        std::string text;
        float fontSize = 0;  // pixels
        bool bold = true;
    };

    int width = 0, height = 0;
    Color background = Color::Black();
    std::vector<Item> items;

    void AddFill(Rect at, Color color) { items.push_back({Item::Kind::Fill, at, color, {}, {}, 0, false}); }
    void AddPicture(Rect at, Sprite sprite) {
        items.push_back({Item::Kind::Picture, at, Color::White(), std::move(sprite), {}, 0, false});
    }
    /// A line of text centred in `at`, with a dark outline.
    void AddLabel(Rect at, std::string text, float fontSize, Color color, bool bold = true) {
        items.push_back({Item::Kind::Label, at, color, {}, std::move(text), fontSize, bold});
    }
};

}  // namespace Engine
