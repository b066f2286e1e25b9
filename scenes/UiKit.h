#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"
#include "scenes/Place.h"

/// Small builders the scene layouts share, so every screen is made of the same parts.
/// Each takes a definition whose fields have defaults: name what differs. Positions and
/// sizes are canvas units (1080 x 1920, y up) relative to the anchor in the parent's
/// rectangle.
namespace UiKit {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

/// A picture; an empty `sprite` gives a plain rectangle of `color`.
struct ImageDef {
    std::string name;
    std::string sprite;
    std::optional<Place> place;  // none: the open layout's
    std::optional<Color> color;  // none: the open layout's
    bool catchesPresses = true;
    bool keepsAspect = false;
};

/// A text label (not catching clicks).
struct LabelDef {
    std::string name;
    std::string text;                // shown as it is
    std::optional<std::string> key;  // else a text key, shown in the player's language when the scene starts
    std::optional<Place> place;      // none: the open layout's
    std::optional<float> fontSize;   // none: the open layout's
    std::optional<Color> color;      // none: the open layout's
    bool bold = false;
    std::optional<Color> outline;
    Engine::TextAlign align = Engine::TextAlign::Center;
    bool rich = false;
};

/// A button with a background picture and an optional caption child named "Label";
/// it darkens and shrinks a little while held, and clicks.
struct ButtonDef {
    std::string name;
    std::string sprite;
    std::string caption;         // text key of the "Label" child; none when empty
    std::optional<Place> place;  // none: the open layout's
    std::function<void()> onClick;
};

/// A root canvas filling the screen.
GameObject* Canvas(const std::string& name, int sortingOrder = 0);
/// An empty UI element (a container); without a `place`, placed by the open layout (see
/// Layout.h), which also gives what a definition below leaves out.
GameObject* Element(GameObject* parent, const std::string& name, const std::optional<Place>& place = {});
/// An element stretched over its whole parent; directly under a canvas it covers the
/// whole window (backdrops and dimming reach past the safe area).
GameObject* Fill(GameObject* parent, const std::string& name);
Engine::Image* Image(GameObject* parent, const ImageDef& def);
/// An image that keeps its aspect and lets presses through (icons, flags, medals).
Engine::Image* Picture(GameObject* parent, ImageDef def);
Engine::Text* Label(GameObject* parent, const LabelDef& def);
Engine::Button* Button(GameObject* parent, ButtonDef def);

/// The sky art drawn for the tallest phones: 9 x 22 world units around the origin.
inline constexpr Vec2 kSkySize{9, 22};

/// The menus' main camera with the sky behind everything, filling any window shape (a
/// wide one sees the sky grown to its width).
void SkyBackdrop();
/// The sky art with its sun; the gradients are made at half the width and height they
/// show at.
GameObject* Sky(GameObject* parent, int sortingOrder = 0);
/// A sprite in the world (world units), drawn by sorting order.
Engine::SpriteRenderer* WorldSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                                    Vec3 position, Vec2 size, int sortingOrder = 0);

}  // namespace UiKit
