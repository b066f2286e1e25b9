#include "scenes/UiKit.h"

#include "framework/LocalizedText.h"
#include "platform/render/Camera.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "scenes/WideWindowCover.h"
#include "shell/ButtonFeedback.h"

namespace UiKit {

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    object->AddComponent<Engine::RectTransform>()->SetStretch(true);
    return object;
}

GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<Engine::RectTransform>()->Place(anchor, position, size);
    return object;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetStretch(true);
    // A screen-wide layer covers the whole window, not only the safe area.
    rect->SetBleed(parent && !parent->Parent() && parent->GetComponent<Engine::Canvas>());
    return object;
}

Engine::Image* Image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
                     Vec2 size, Color color) {
    auto* image = Element(parent, name, anchor, position, size)->AddComponent<Engine::Image>();
    if (!sprite.empty()) image->SetSprite(Engine::Resources::LoadSprite(sprite));
    image->SetColor(color);
    return image;
}

Engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                       Vec2 position, Vec2 size) {
    Engine::Image* image = Image(parent, name, sprite, anchor, position, size);
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

Engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Color color,
                    Vec2 anchor, Vec2 position, Vec2 size, bool bold) {
    auto* label = Element(parent, name, anchor, position, size)->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    return label;
}

Engine::Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& key, float fontSize,
                             Color color, Vec2 anchor, Vec2 position, Vec2 size, bool bold) {
    Engine::Text* label = Label(parent, name, key, fontSize, color, anchor, position, size, bold);
    label->GetGameObject()->AddComponent<Zarvo::LocalizedText>();
    return label;
}

Engine::Button* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& caption, Vec2 anchor, Vec2 position, Vec2 size,
                       std::function<void()> onClick) {
    Engine::Image* background = Image(parent, name, sprite, anchor, position, size);
    GameObject* object = background->GetGameObject();
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<ButtonFeedback>();
    if (onClick) button->OnClick().Subscribe(std::move(onClick));
    if (!caption.empty()) {
        Engine::Text* label = LocalizedLabel(object, "Label", caption, size.y * 0.42f, Color::White(), kCenter, {0, 0},
                                             {size.x * 0.9f, size.y * 0.8f}, true);
        label->SetOutline(true, kShadow);
    }
    return button;
}

void SkyBackdrop() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetPosition({0, 0, -10});
    auto* component = camera->AddComponent<Engine::Camera>();
    component->SetOrthographicSize(8);
    component->SetBackground({0.12f, 0.31f, 0.59f, 1});
    Sky(nullptr)->AddComponent<WideWindowCover>();
}

GameObject* Sky(GameObject* parent, int sortingOrder) {
    auto* sky = WorldSprite(parent, "Sky", "images/scene/sky", {0, 0, 0}, kSkySize, sortingOrder);
    sky->SetPictureSize(kSkySize * 0.5f);
    // The sun's sharp disc, at its place in the sky art (120 art pixels a unit).
    WorldSprite(sky->GetGameObject(), "Sun", "images/scene/sun", {(820 - 540) / 120.0f, (1320 - 690) / 120.0f, 0},
                {140 / 120.0f, 140 / 120.0f}, sortingOrder);
    return sky->GetGameObject();
}

Engine::SpriteRenderer* WorldSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                                    Vec3 position, Vec2 size, int sortingOrder) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLocalPosition(position);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::Resources::LoadSprite(sprite));
    renderer->SetSize(size);
    renderer->SetSortingOrder(sortingOrder);
    return renderer;
}

}  // namespace UiKit
