/*
 * Builds the country panels of the game-over screen, the rows of the leaderboard list and the
 * supporter flags of the scenery. Each builder creates the objects, adds the component that runs
 * them and stores the labels and pictures in that component's fields; the texts that change start
 * empty. The leaderboard receives the row builder as a function, so its rows are made on demand
 * under the scrolling content while the header stays fixed on the panel.
 */
#include "scenes/LeaderboardWidgets.h"

#include "countries/CountryLeaderboard.h"
#include "countries/CountryProgressionWidget.h"
#include "countries/FlagsSkinController.h"
#include "countries/LeaderboardButton.h"
#include "countries/LeaderboardWidgetView.h"
#include "platform/ui/ScrollList.h"
#include "scenes/CountryNextLevelText.h"
#include "scenes/ScrollToOwnRow.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
constexpr Color kYourScore{0.85f, 0.35f, 0.02f, 1};
constexpr Vec2 kRowSize{900, 76};  // as shown
// With 0.4 a row is laid out at 2250 x 190 and shown at 900 x 76. Sizes passed through Design and
// the scale set in BuildLeaderboardRow both use this constant, so they cancel out whatever its
// value, as long as it is not zero.
constexpr float kRowScale = 0.4f;
constexpr float kHeaderHeight = 120;  // pinned above the scrolling rows

/// A row is drawn at 1 / kRowScale of its size and shrunk, so the list's large font sizes fit it:
/// its parts are placed in these drawing units.
Vec2 Design(Vec2 shown) { return {shown.x / kRowScale, shown.y / kRowScale}; }

// Position and width are given as shown on screen and converted here; the font size is not
// converted, since it is already in drawing units. The box is as high as the row, and the
// alignment decides where the text sits in the given width.
Engine::Text* RowText(GameObject* row, const std::string& name, Vec2 anchor, Vec2 position, float width,
                      Engine::TextAlign align) {
    Engine::Text* text = Label(row, name, "", LeaderboardWidgetView::m_fontSizeRegular, kInk, anchor, Design(position),
                               Design({width, kRowSize.y}));
    text->SetAlign(align);
    return text;
}

// Returns the panel and hands back its widget through the reference parameter, so the caller gets
// both. The flag covers 50 to 270 of the 960 wide panel, and the 600 wide texts, shifted 90 to the
// right, begin exactly at 270.
GameObject* BuildProgressionPanel(GameObject* parent, CountryProgressionWidget*& widget) {
    GameObject* panel =
        Image(parent, "Country Progression", "images/ui/panel_small", kCenter, {0, 330}, {960, 250})->GetGameObject();
    widget = panel->AddComponent<CountryProgressionWidget>();
    widget->m_countryImage = Picture(panel, "Flag", "", {0, 0.5f}, {160, 0}, {220, 147});
    // Despite the field's name, this label carries the fixed caption of the points below it.
    widget->m_nextLevelLabelText =
        LocalizedLabel(panel, "Caption", "UI_COUNTRY_POINTS", 40, kGold, kTop, {90, -38}, {600, 50}, true);
    widget->m_countryScoreText = Label(panel, "Points", "", 76, Color::White(), kCenter, {90, 22}, {600, 84}, true);
    widget->m_currentLevelText = Label(panel, "Level", "", 40, kGold, kBottom, {90, 72}, {600, 48}, true);
    // The line under the level tells how far the next one is.
    widget->m_nextUnlockedItemText = Label(panel, "Next Reward", "", 34, Color::White(), kBottom, {90, 28}, {640, 44});
    // The component is added to the very label it writes to, and the widget also holds that label,
    // so two components have access to the same text.
    widget->m_nextUnlockedItemText->GetGameObject()->AddComponent<CountryNextLevelText>()->m_text =
        widget->m_nextUnlockedItemText;
    for (Engine::Text* text : {widget->m_countryScoreText, widget->m_currentLevelText}) text->SetOutline(true, kShadow);
    return panel;
}

// Over the rows, not scrolling with them.
void BuildLeaderboardHeader(GameObject* panel, CountryLeaderboard* leaderboard) {
    // Built without a click handler of its own; the LeaderboardButton component is added to the
    // same object instead. The header's parts sit 62 below the panel's top, and the tallest, 104
    // high, spans 10 to 114, inside kHeaderHeight.
    Engine::Button* trophy =
        Button(panel, "Leaderboard", "images/leaderboard/trophy_1", "", kTopLeft, {90, -62}, {96, 96}, nullptr);
    trophy->GetGameObject()->AddComponent<LeaderboardButton>();
    leaderboard->m_leaderboardTitle = Label(panel, "Title", "", 52, kGold, kTop, {0, -62}, {640, 96}, true);
    leaderboard->m_leaderboardTitle->SetOutline(true, kShadow);
    // The handler keeps the leaderboard's pointer, so the component has to be added to the panel
    // before the header is built.
    leaderboard->m_leaderboardSwitchButton =
        Button(panel, "Switch", "images/ui/button_round", "", kTopRight, {-90, -62}, {104, 104},
               [leaderboard] { leaderboard->SwitchLeaderboardType(); });
    Picture(leaderboard->m_leaderboardSwitchButton->GetGameObject(), "Icon", "images/ui/icon_switch", kCenter, {0, 0},
            {70, 70});
}

GameObject* BuildLeaderboardPanel(GameObject* parent, Vec2 position, Vec2 size, CountryLeaderboard*& leaderboard) {
    Engine::Image* background = Image(parent, "Country Leaderboard", "images/ui/panel", kBottom, position, size);
    GameObject* panel = background->GetGameObject();
    // The rows get the panel's height less the header and 16 units at the bottom: a 350 high panel
    // leaves 214, room for not quite three rows of 76. The panel must be higher than 136 for any
    // row to show.
    GameObject* viewport = Element(panel, "Viewport", kTop, {0, -kHeaderHeight}, {size.x, size.y - kHeaderHeight - 16});
    // With the pivot on the top edge the viewport starts right under the header and extends
    // downwards, whatever its height.
    viewport->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    GameObject* content = Element(viewport, "Content", kTop, {0, 0}, {960, CountryLeaderboard::m_parentBaseHeight});
    scroll->SetContent(content);
    scroll->SetPosition(0);
    // The holder of the rows starts with no height and has its pivot at the top, so the rows are
    // anchored to the content's top edge. The leaderboard gets both this element and the content
    // around it.
    GameObject* rows = Element(content, "Rows", kTop, {0, 0}, {kRowSize.x, 0});
    rows->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});

    leaderboard = panel->AddComponent<CountryLeaderboard>();
    // The builder itself is the template: the leaderboard can call it with a parent to make one
    // more row.
    leaderboard->m_leaderboardWidgetTemplate = BuildLeaderboardRow;
    leaderboard->m_parentContentZone = content->GetComponent<Engine::RectTransform>();
    leaderboard->m_leaderboardContentZone = rows->GetComponent<Engine::RectTransform>();
    // Sits on the same object as the scroll list and is told which element holds the rows.
    viewport->AddComponent<ScrollToOwnRow>()->m_rows = rows;
    BuildLeaderboardHeader(panel, leaderboard);
    return panel;
}

}  // namespace

// The builders write the two components straight into the result's fields through their reference
// parameters, so the struct comes back with all four pointers set.
LeaderboardPanels BuildGameOverLeaderboards(GameObject* parent, Vec2 leaderboardPosition, Vec2 leaderboardSize) {
    LeaderboardPanels panels;
    panels.countryProgressionPanel = BuildProgressionPanel(parent, panels.progression);
    panels.countryLeaderboardPanel =
        BuildLeaderboardPanel(parent, leaderboardPosition, leaderboardSize, panels.leaderboard);
    return panels;
}

// Lays out one row in drawing units and returns its view with the parts filled in. From the left,
// as shown, the rank takes 10 to 100, the flag 118 to 202, the name 220 to 660 and the score 655
// to 885; the name is aligned left and the score right, which keeps them apart.
LeaderboardWidgetView* BuildLeaderboardRow(GameObject* parent) {
    Engine::Image* background = Image(parent, "Row", "images/leaderboard/row_bg", kTop, {0, 0}, Design(kRowSize));
    // The background takes no part in hit tests, so it does not catch touches meant for the list
    // it scrolls in.
    background->SetRaycastTarget(false);
    GameObject* row = background->GetGameObject();
    // Undoes the enlargement by Design: 2250 x 0.4 = 900. The scale applies to the children too,
    // so their positions must go through Design as well.
    row->SetLocalScale({kRowScale, kRowScale});
    auto* view = row->AddComponent<LeaderboardWidgetView>();
    const Vec2 left{0, 0.5f}, right{1, 0.5f};
    const auto picture = [row, left](const char* name, const char* sprite, Vec2 position, Vec2 size) {
        return Picture(row, name, sprite, left, Design(position), Design(size));
    };
    // The three trophies and the rank number share one spot, so the view has to choose which of
    // them is visible in a row.
    view->m_trophyGoldImage = picture("Gold", "images/leaderboard/trophy_1", {55, 0}, {66, 66});
    view->m_trophySilverImage = picture("Silver", "images/leaderboard/trophy_2", {55, 0}, {66, 66});
    view->m_trophyBronzeImage = picture("Bronze", "images/leaderboard/trophy_3", {55, 0}, {66, 66});
    view->m_rankText = RowText(row, "Rank", left, {55, 0}, 90, Engine::TextAlign::Center);
    view->m_countryImage = picture("Flag", "", {160, 0}, {84, 56});
    view->m_countryText = RowText(row, "Name", left, {440, 0}, 440, Engine::TextAlign::Left);
    view->m_scoreText = RowText(row, "Score", right, {-130, 0}, 230, Engine::TextAlign::Right);
    view->m_yourScoreColor = kYourScore;
    return view;
}

FlagsSkinController* BuildSupporterFlags(GameObject* parent, int sortingOrder) {
    GameObject* group = GameObject::Create("Supporter Flags", parent);
    auto* flags = group->AddComponent<FlagsSkinController>();
    const auto flag = [group, sortingOrder](const std::string& name, Vec3 position, Vec2 size) {
        return WorldSprite(group, name, "", position, size, sortingOrder);
    };
    // The flags come in pairs mirrored about the group's middle, at 3.4, 2.0 and 0.7 units. Their
    // positions are relative to the group, so the caller can move them all by moving it.
    flags->m_flagRect1 = flag("Flag Rect 1", {-3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagRect2 = flag("Flag Rect 2", {3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagTriangle1 = flag("Flag Triangle 1", {-2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagTriangle2 = flag("Flag Triangle 2", {2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagRect3D = flag("Flag Rect 3D", {-0.7f, 0, 0}, {1.4f, 1.1f});
    flags->m_flagRectAlt = flag("Flag Rect Alt", {0.7f, 0, 0}, {1.4f, 1.1f});
    return flags;
}
