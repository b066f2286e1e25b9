/*
 * Builds screens by stacking calls: a button is an image plus a label, an image or label is an
 * element plus one component, and an element is an object with a rectangle. What a definition
 * names is used as given; what it leaves out is asked of the open layout, but only when the
 * element has no place of its own, so a layout has to be open while such elements are built. The
 * sky functions stand apart: they place sprites in world units and ask no layout.
 */
#include "scenes/UiKit.h"

#include "framework/LocalizedText.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "scenes/Layout.h"
#include "scenes/WideWindowCover.h"
#include "shell/ButtonFeedback.h"

namespace UiKit {
namespace {

// What the definition of an element without a place leaves out comes from the innermost
// open layout; one built outside any is a mistake of its screen's code: said, and given
// the defaults. An element the code places takes nothing from a layout.
template <class T>
T FromLayout(const GameObject& element, bool placed, T (Layout::*field)(const GameObject&), T fallback) {
    if (placed) return fallback;
    if (Layout* layout = Layout::Current()) return (layout->*field)(element);
    Engine::Log::Error("No layout is open for " + element.Name());
    return fallback;
}

}  // namespace

Place Stack::Row(int index) const {
    Place row = first;
    // Rows go down because y points up: with a first y of 300 and a pitch of 120, row 2 is at 300
    // - 240 = 60. Anchor, x and size stay those of the first row.
    row.position.y = first.position.y - pitch * static_cast<float>(index);
    return row;
}

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    object->AddComponent<Engine::RectTransform>()->SetStretch(true);
    return object;
}

GameObject* Element(GameObject* parent, const std::string& name, const std::optional<Place>& place) {
    GameObject* object = GameObject::Create(name, parent);
    // The object is created before its place is known because the layout is asked about the
    // element itself. With no layout open it still gets a rectangle, from a default Place.
    const Place at = place ? *place : FromLayout(*object, false, &Layout::PlaceOf, Place{});
    object->AddComponent<Engine::RectTransform>()->Place(at.anchor, at.position, at.size);
    return object;
}

// Only a parent that is itself a root and carries a canvas makes the fill bleed; under anything
// deeper it ends at the parent's rectangle.
GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetStretch(true);
    // A screen-wide layer covers the whole window, not only the safe area.
    rect->SetBleed(parent && !parent->Parent() && parent->GetComponent<Engine::Canvas>());
    return object;
}

Engine::Image* Image(GameObject* parent, const ImageDef& def) {
    GameObject* object = Element(parent, def.name, def.place);
    auto* image = object->AddComponent<Engine::Image>();
    if (!def.sprite.empty()) image->SetSprite(Engine::Resources::LoadSprite(def.sprite));
    // An image with a place but no colour is white, even while a layout is open.
    image->SetColor(def.color ? *def.color
                              : FromLayout(*object, def.place.has_value(), &Layout::ColorOf, Color::White()));
    image->SetRaycastTarget(def.catchesPresses);
    image->SetPreserveAspect(def.keepsAspect);
    return image;
}

Engine::Image* Picture(GameObject* parent, ImageDef def) {
    // `def` is a copy: both flags are overridden whatever the caller set, and the caller's
    // definition stays as it was.
    def.catchesPresses = false;
    def.keepsAspect = true;
    return Image(parent, def);
}

Engine::Text* Label(GameObject* parent, const LabelDef& def) {
    GameObject* object = Element(parent, def.name, def.place);
    auto* label = object->AddComponent<Engine::Text>();
    // A key wins over `text` when both are given. LocalizedText, added further down, is handed no
    // argument, so the label's text is what carries the key.
    label->SetText(def.key.value_or(def.text));
    label->SetFontSize(def.fontSize ? *def.fontSize
                                    : FromLayout(*object, def.place.has_value(), &Layout::FontSizeOf, 48.0f));
    label->SetColor(def.color ? *def.color
                              : FromLayout(*object, def.place.has_value(), &Layout::ColorOf, Color::White()));
    label->SetBold(def.bold);
    if (def.outline) label->SetOutline(true, *def.outline);
    label->SetAlign(def.align);
    label->SetRich(def.rich);
    if (def.key) object->AddComponent<Zarvo::LocalizedText>();
    return label;
}

Engine::Button* Button(GameObject* parent, ButtonDef def) {
    // Only name, sprite and place are passed on: the image keeps its default of catching presses,
    // and its colour comes from the layout only when the button has no place.
    Engine::Image* background = Image(parent, {.name = def.name, .sprite = def.sprite, .place = def.place});
    GameObject* object = background->GetGameObject();
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<ButtonFeedback>();
    // Calling an empty std::function throws, so none is subscribed.
    if (def.onClick) button->OnClick().Subscribe(std::move(def.onClick));
    if (!def.caption.empty()) {
        // Read back from the rectangle, since `def.place` is empty when the layout placed the
        // button. A 400 x 100 button gets a 360 x 80 label at font size 42, and as that label
        // names its own place, the layout is not asked about it.
        const Vec2 size = object->GetComponent<Engine::RectTransform>()->SizeDelta();
        Label(object, {.name = "Label",
                       .key = def.caption,
                       .place = Place{kCenter, {0, 0}, {size.x * 0.9f, size.y * 0.8f}},
                       .fontSize = size.y * 0.42f,
                       .color = Palette::kWhite,
                       .bold = true,
                       .outline = Palette::kShadow});
    }
    return button;
}

void SkyBackdrop() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetPosition({0, 0, -10});
    auto* component = camera->AddComponent<Engine::Camera>();
    component->SetOrthographicSize(8);
    component->SetBackground(Palette::kSkyTop);
    // The cover sits on the sky's root and reaches the sun as its child, so both grow together.
    Sky(nullptr)->AddComponent<WideWindowCover>();
}

GameObject* Sky(GameObject* parent, int sortingOrder) {
    auto* sky = WorldSprite(parent, "Sky", "images/scene/sky", {0, 0, 0}, kSkySize, sortingOrder);
    // The picture is made for 4.5 x 11 units. For the sun below, (540, 1320) is the middle of the
    // art and y is flipped: art pixel (820, 690) lands 2.33 units right of the centre and 5.25
    // above it.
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
