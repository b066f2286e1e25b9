#pragma once
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// Small builders the scene layouts share, so every screen is made of the same parts.
/// Positions and sizes are canvas units (1080 x 1920, y up) relative to the anchor
/// in the parent's rectangle.
namespace UiKit {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

/// Anchors, by name, inside a parent rectangle.
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};

/// The gold of titles and highlights.
inline constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};
/// The outline that keeps white and gold text readable over the stadium.
inline constexpr Color kShadow{0, 0, 0, 0.6f};
/// What a dialog lays over the screen behind it.
inline constexpr Color kDim{0, 0, 0, 0.6f};

/// A root canvas filling the screen.
GameObject* Canvas(const std::string& name, int sortingOrder = 0);
/// An empty UI element (a container).
GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
/// An element stretched over its whole parent; directly under a canvas it covers the
/// whole window (backdrops and dimming reach past the safe area).
GameObject* Fill(GameObject* parent, const std::string& name);
/// A picture; an empty `sprite` gives a plain rectangle of `color`.
Engine::Image* Image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
                     Vec2 size, Color color = Color::White());
/// A picture that keeps its aspect and lets presses through (icons, flags, medals).
Engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                       Vec2 position, Vec2 size);
/// A text label (not catching clicks).
Engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Color color,
                    Vec2 anchor, Vec2 position, Vec2 size, bool bold = false);
/// A label authored with a text key, shown in the player's language when its scene starts.
Engine::Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& key, float fontSize,
                             Color color, Vec2 anchor, Vec2 position, Vec2 size, bool bold = false);
/// A button with a background picture and an optional caption child named "Label"
/// (`caption` is a text key); it darkens and shrinks a little while held, and clicks.
Engine::Button* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& caption, Vec2 anchor, Vec2 position, Vec2 size,
                       std::function<void()> onClick);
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
