/*
 * Builds the leaderboard and country progression panels, the full-screen standings, the
 * leaderboard row and the supporter flags, and hands their parts to the components that run them.
 * The game-over panel and the standings share one list builder and the "Leaderboard" layout, and
 * differ in their header, footer and buttons. A panel is made while its caller's layout is open,
 * and only then is its own layout opened for the parts inside. Rows are not made here: the list
 * gets the row builder as a function. Rows and flags carry their places in code instead of in a
 * layout.
 */
#include "scenes/LeaderboardWidgets.h"

#include "countries/CountryLeaderboard.h"
#include "countries/CountryProgressionWidget.h"
#include "countries/FlagsSkinController.h"
#include "countries/LeaderboardButton.h"
#include "countries/LeaderboardWidgetView.h"
#include "platform/ui/ScrollList.h"
#include "scenes/CountryNextLevelText.h"
#include "scenes/Layout.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ScrollToOwnRow.h"
#include "scenes/TallWindowGrowth.h"
#include "scenes/UiKit.h"
#include "shell/BackKeyClose.h"

using namespace UiKit;

namespace {

constexpr Vec2 kRowSize{900, 76};  // as shown
// Shared by Design and the row's own scale, which must cancel out: 900 x 76 as shown is drawn at
// 2250 x 190, and 0.4 of that is 900 x 76 again.
constexpr float kRowScale = 0.4f;
constexpr float kHeaderHeight = 104;  // pinned above the scrolling rows
constexpr float kListFooter = 10;     // under the last row of a list at its end

/// A row is drawn at 1 / kRowScale of its size and shrunk, so the list's large font sizes fit it:
/// its parts are placed in these drawing units.
Vec2 Design(Vec2 shown) { return {shown.x / kRowScale, shown.y / kRowScale}; }

// Takes position and width as shown and converts them; the height is the whole row's. The font
// size is already in drawing units and must not go through Design.
Engine::Text* RowText(GameObject* row, const std::string& name, Vec2 anchor, Vec2 position, float width,
                      Engine::TextAlign align) {
    return Label(row, {.name = name,
                       .place = Place{anchor, Design(position), Design({width, kRowSize.y})},
                       .fontSize = LeaderboardWidgetView::m_fontSizeRegular,
                       .color = Palette::kInk,
                       .align = align});
}

// Returns the panel and gives its component back through `widget`, so the caller can show or hide
// the one and keep the other.
GameObject* BuildProgressionPanel(GameObject* parent, const std::optional<Place>& place,
                                  CountryProgressionWidget*& widget) {
    GameObject* panel =
        Image(parent, {.name = "Country Progression", .sprite = "images/ui/panel_small", .place = place})
            ->GetGameObject();
    // Opened after the panel's own image, which is placed by `place` or by the caller's layout.
    // From here to the end of the function, names such as "Flag" are looked up in
    // "CountryProgression", starting below the panel.
    Layout layout("CountryProgression", panel);
    widget = panel->AddComponent<CountryProgressionWidget>();
    widget->m_countryImage = Picture(panel, {.name = "Flag"});
    // Holds the heading of the points, whatever the member's name suggests: its key is
    // UI_COUNTRY_POINTS.
    widget->m_nextLevelLabelText = Label(panel, {.name = "Caption", .key = "UI_COUNTRY_POINTS", .bold = true});
    widget->m_countryScoreText = Label(panel, {.name = "Points", .bold = true, .outline = Palette::kShadow});
    // In the points' place, smaller: the longest translation fits on one line.
    widget->m_noConnectionText =
        Label(panel, {.name = "No Connection", .key = "UI_NO_CONNECTION", .bold = true, .outline = Palette::kShadow});
    // Starts hidden because it sits where the points are; both at once would overlap.
    widget->m_noConnectionText->GetGameObject()->SetActive(false);
    widget->m_currentLevelText = Label(panel, {.name = "Level", .bold = true, .outline = Palette::kShadow});
    // The line under the level tells how far the next one is.
    widget->m_nextUnlockedItemText = Label(panel, {.name = "Next Reward"});
    widget->m_nextUnlockedItemText->GetGameObject()->AddComponent<CountryNextLevelText>()->m_text =
        widget->m_nextUnlockedItemText;
    return panel;
}

// Expects a layout rooted at `panel` to be open, so that the path is just "Title" for either
// panel.
Engine::Text* HeaderTitle(GameObject* panel, std::optional<std::string> key) {
    return Label(panel, {.name = "Title", .key = key, .bold = true, .outline = Palette::kShadow});
}

// Over the rows, not scrolling with them: the trophy opens the nations' standings.
void BuildLeaderboardHeader(GameObject* panel, CountryLeaderboard* leaderboard, GameObject* standings) {
    // Lasts until the function returns, when the caller's layout is current again.
    Layout layout("Leaderboard", panel);
    Engine::Button* trophy = Button(panel, {.name = "Leaderboard", .sprite = "images/leaderboard/trophy_1"});
    trophy->GetGameObject()->AddComponent<LeaderboardButton>()->m_standingsScreen = standings;
    leaderboard->m_leaderboardTitle = HeaderTitle(panel, std::nullopt);  // the leaderboard names the list it shows
    leaderboard->m_leaderboardSwitchButton =
        Button(panel, {.name = "Switch", .sprite = "images/ui/button_round", .onClick = [leaderboard] {
                           leaderboard->SwitchLeaderboardType();
                       }});
    // A child of the button, so its entry is "Switch/Icon" and it moves with the button.
    Picture(leaderboard->m_leaderboardSwitchButton->GetGameObject(),
            {.name = "Icon", .sprite = "images/ui/icon_switch"});
}

// A panel as high as its place at 9:16, growing from its anchor on taller windows; its
// rows scroll in a viewport under the pinned header, `footer` units above the panel's
// bottom. The list's frame, under the header, is the container whose height follows the
// whole list.
CountryLeaderboard* BuildLeaderboardList(GameObject* parent, const std::string& name, const std::optional<Place>& place,
                                         float footer) {
    GameObject* panel = Image(parent, {.name = name, .sprite = "images/ui/panel", .place = place})->GetGameObject();
    auto* rect = panel->GetComponent<Engine::RectTransform>();
    // With the pivot on the anchor, added height goes away from the anchored edge: a panel
    // anchored at the top grows downwards and its header stays where it is.
    rect->SetPivot(rect->Anchor());
    // The size from `place` or the open layout, before any growth; the heights below are all
    // worked out from it.
    const Vec2 size = rect->SizeDelta();
    panel->AddComponent<TallWindowGrowth>()->m_baseHeight = size.y;
    // Spans the panel's width and hangs from its top edge. It starts at the height the leaderboard
    // takes as its base.
    GameObject* frame = Element(panel, "List", Place{kTop, {0, 0}, {size.x, CountryLeaderboard::m_parentBaseHeight}});
    frame->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    // What the header and footer leave. For a panel 800 high, a footer of 10 gives 800 - 104 - 10
    // = 686, and a footer of 240 gives 456.
    const float viewHeight = size.y - kHeaderHeight - footer;
    GameObject* viewport = Element(frame, "Viewport", Place{kTop, {0, -kHeaderHeight}, {size.x, viewHeight}});
    viewport->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    // The viewport needs growth of its own: it hangs from the top with a fixed height, so in a
    // taller panel the added space would otherwise stay empty under the rows.
    viewport->AddComponent<TallWindowGrowth>()->m_baseHeight = viewHeight;
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    // Height 0, as there are no rows yet; the width is a row's as shown, not its drawing size.
    GameObject* rows = Element(viewport, "Rows", Place{kTop, {0, 0}, {kRowSize.x, 0}});
    rows->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    scroll->SetContent(rows);
    scroll->SetPosition(0);

    auto* leaderboard = panel->AddComponent<CountryLeaderboard>();
    // A function, not an object to copy: the leaderboard calls it for a new row, so a change to
    // BuildLeaderboardRow reaches both lists.
    leaderboard->m_leaderboardWidgetTemplate = BuildLeaderboardRow;
    leaderboard->m_parentContentZone = frame->GetComponent<Engine::RectTransform>();
    leaderboard->m_leaderboardContentZone = rows->GetComponent<Engine::RectTransform>();
    viewport->AddComponent<ScrollToOwnRow>()->m_rows = rows;
    return leaderboard;
}

}  // namespace

NationsStandings BuildNationsStandings(GameObject* canvas) {
    NationsStandings standings;
    GameObject* screen = standings.screen = Fill(canvas, "Nations Standings");
    screen->AddComponent<Engine::Image>()->SetColor(Palette::kDim);  // dims and blocks the screen behind
    screen->AddComponent<BackKeyClose>();
    // Under the rows, inside the panel, a toast's room; the Back button under the panel.
    constexpr float kToastRoom = 240;
    // No place is given and "Leaderboard" is not open yet, so "Standings" is placed by the layout
    // of the calling scene, which must be open here.
    CountryLeaderboard* leaderboard = BuildLeaderboardList(screen, "Standings", {}, kToastRoom);
    GameObject* panel = leaderboard->GetGameObject();
    // The same layout as the game-over panel's header, rooted at this panel: both titles use the
    // entry "Title", and a change to it moves both.
    Layout layout("Leaderboard", panel);
    leaderboard->m_leaderboardTitle = HeaderTitle(panel, "LEAGUE_NATIONS");
    leaderboard->m_noConnectionText =
        Label(panel, {.name = "No Connection", .key = "UI_NO_CONNECTION", .bold = true, .outline = Palette::kShadow});
    leaderboard->m_noConnectionText->GetGameObject()->SetActive(false);
    leaderboard->SwitchLeaderboardType();  // the nations, from the start
    standings.toastSlot = ToastSlot(panel);
    // Hides the screen and keeps it, so the standings can be opened again without being rebuilt.
    Button(panel, {.name = "Back", .sprite = "images/ui/button_blue", .caption = "UI_BACK", .onClick = [screen] {
                       screen->SetActive(false);
                   }});
    screen->SetActive(false);
    return standings;
}

LeaderboardPanels BuildGameOverLeaderboards(GameObject* parent, GameObject* standings,
                                            const LeaderboardPlaces& places) {
    LeaderboardPanels panels;
    // The progression widget comes back through the last argument, the panel as the result.
    panels.countryProgressionPanel = BuildProgressionPanel(parent, places.progression, panels.progression);
    panels.leaderboard = BuildLeaderboardList(parent, "Country Leaderboard", places.leaderboard, kListFooter);
    panels.countryLeaderboardPanel = panels.leaderboard->GetGameObject();
    // Needs the finished list: the switch button and the title are tied to its leaderboard
    // component.
    BuildLeaderboardHeader(panels.countryLeaderboardPanel, panels.leaderboard, standings);
    return panels;
}

LeaderboardWidgetView* BuildLeaderboardRow(GameObject* parent) {
    // Each row is made at the same spot, the top of `parent`; spreading the rows out is left to
    // the caller.
    Engine::Image* background = Image(parent, {.name = "Row",
                                               .sprite = "images/leaderboard/row_bg",
                                               .place = Place{kTop, {0, 0}, Design(kRowSize)},
                                               .catchesPresses = false});
    GameObject* row = background->GetGameObject();
    // Shrinks the row with all its children, so the parts below are sized for the 2250 x 190
    // drawing.
    row->SetLocalScale({kRowScale, kRowScale});
    auto* view = row->AddComponent<LeaderboardWidgetView>();
    // Takes distances from the row's left edge as shown: the flag at 160, sized 84 x 56, is drawn
    // at 400, sized 210 x 140.
    const auto picture = [row](const char* name, const char* sprite, Vec2 position, Vec2 size) {
        return Picture(row, {.name = name, .sprite = sprite, .place = Place{kLeft, Design(position), Design(size)}});
    };
    // The three trophies and the rank share the place 55 from the left. All are created here and
    // none is hidden, so choosing what shows is up to the view.
    view->m_trophyGoldImage = picture("Gold", "images/leaderboard/trophy_1", {55, 0}, {66, 66});
    view->m_trophySilverImage = picture("Silver", "images/leaderboard/trophy_2", {55, 0}, {66, 66});
    view->m_trophyBronzeImage = picture("Bronze", "images/leaderboard/trophy_3", {55, 0}, {66, 66});
    view->m_rankText = RowText(row, "Rank", kLeft, {55, 0}, 90, Engine::TextAlign::Center);
    view->m_countryImage = picture("Flag", "", {160, 0}, {84, 56});
    view->m_countryText = RowText(row, "Name", kLeft, {440, 0}, 440, Engine::TextAlign::Left);
    view->m_scoreText = RowText(row, "Score", kRight, {-130, 0}, 230, Engine::TextAlign::Right);
    view->m_yourScoreColor = Palette::kYourScore;
    return view;
}

FlagsSkinController* BuildSupporterFlags(GameObject* parent, int sortingOrder) {
    GameObject* group = GameObject::Create("Supporter Flags", parent);
    auto* flags = group->AddComponent<FlagsSkinController>();
    // Positions are in world units relative to the group, so moving the group moves all the flags;
    // no layout is asked.
    const auto flag = [group, sortingOrder](const std::string& name, Vec3 position, Vec2 size) {
        return WorldSprite(group, name, "", position, size, sortingOrder);
    };
    // The flags mirror each other around x = 0. The outer pair reaches 3.4 + 1.5 / 2 = 4.15 to
    // each side, and the middle pair, 1.4 wide at -0.7 and 0.7, meets at the centre.
    flags->m_flagRect1 = flag("Flag Rect 1", {-3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagRect2 = flag("Flag Rect 2", {3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagTriangle1 = flag("Flag Triangle 1", {-2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagTriangle2 = flag("Flag Triangle 2", {2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagRect3D = flag("Flag Rect 3D", {-0.7f, 0, 0}, {1.4f, 1.1f});
    flags->m_flagRectAlt = flag("Flag Rect Alt", {0.7f, 0, 0}, {1.4f, 1.1f});
    return flags;
}
