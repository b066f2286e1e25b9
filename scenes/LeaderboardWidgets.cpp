#include "scenes/LeaderboardWidgets.h"

#include "countries/CountryLeaderboard.h"
#include "countries/CountryProgressionWidget.h"
#include "countries/FlagsSkinController.h"
#include "countries/LeaderboardButton.h"
#include "countries/LeaderboardWidgetView.h"
#include "platform/ui/ScrollList.h"
#include "scenes/CountryNextLevelText.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ScrollToOwnRow.h"
#include "scenes/TallWindowGrowth.h"
#include "scenes/UiKit.h"
#include "shell/BackKeyClose.h"

using namespace UiKit;

namespace {

constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
constexpr Color kYourScore{0.85f, 0.35f, 0.02f, 1};
constexpr Vec2 kRowSize{900, 76};  // as shown
constexpr float kRowScale = 0.4f;
constexpr float kHeaderHeight = 104;  // pinned above the scrolling rows
constexpr float kListFooter = 10;     // under the last row of a list at its end

/// A row is drawn at 1 / kRowScale of its size and shrunk, so the list's large font sizes fit it:
/// its parts are placed in these drawing units.
Vec2 Design(Vec2 shown) { return {shown.x / kRowScale, shown.y / kRowScale}; }

Engine::Text* RowText(GameObject* row, const std::string& name, Vec2 anchor, Vec2 position, float width,
                      Engine::TextAlign align) {
    Engine::Text* text = Label(row, name, "", LeaderboardWidgetView::m_fontSizeRegular, kInk, anchor, Design(position),
                               Design({width, kRowSize.y}));
    text->SetAlign(align);
    return text;
}

GameObject* BuildProgressionPanel(GameObject* parent, CountryProgressionWidget*& widget) {
    GameObject* panel =
        Image(parent, "Country Progression", "images/ui/panel_small", kCenter, {0, 330}, {960, 250})->GetGameObject();
    widget = panel->AddComponent<CountryProgressionWidget>();
    widget->m_countryImage = Picture(panel, "Flag", "", {0, 0.5f}, {160, 0}, {220, 147});
    widget->m_nextLevelLabelText =
        LocalizedLabel(panel, "Caption", "UI_COUNTRY_POINTS", 40, kGold, kTop, {90, -38}, {600, 50}, true);
    widget->m_countryScoreText = Label(panel, "Points", "", 76, Color::White(), kCenter, {90, 22}, {600, 84}, true);
    // In the points' place, smaller: the longest translation fits on one line.
    widget->m_noConnectionText = LocalizedLabel(panel, "No Connection", "UI_NO_CONNECTION", 52, Color::White(), kCenter,
                                                {90, 22}, {600, 84}, true);
    widget->m_noConnectionText->GetGameObject()->SetActive(false);
    widget->m_currentLevelText = Label(panel, "Level", "", 40, kGold, kBottom, {90, 72}, {600, 48}, true);
    // The line under the level tells how far the next one is.
    widget->m_nextUnlockedItemText = Label(panel, "Next Reward", "", 34, Color::White(), kBottom, {90, 28}, {640, 44});
    widget->m_nextUnlockedItemText->GetGameObject()->AddComponent<CountryNextLevelText>()->m_text =
        widget->m_nextUnlockedItemText;
    for (Engine::Text* text : {widget->m_countryScoreText, widget->m_noConnectionText, widget->m_currentLevelText})
        text->SetOutline(true, kShadow);
    return panel;
}

Engine::Text* HeaderTitle(GameObject* panel, const std::string& key) {
    Engine::Text* title =
        LocalizedLabel(panel, "Title", key, 52, kGold, kTop, {0, -kHeaderHeight / 2}, {640, 90}, true);
    title->SetOutline(true, kShadow);
    return title;
}

// Over the rows, not scrolling with them: the trophy opens the nations' standings.
void BuildLeaderboardHeader(GameObject* panel, CountryLeaderboard* leaderboard, GameObject* standings) {
    Engine::Button* trophy = Button(panel, "Leaderboard", "images/leaderboard/trophy_1", "", kTopLeft,
                                    {90, -kHeaderHeight / 2}, {88, 88}, nullptr);
    trophy->GetGameObject()->AddComponent<LeaderboardButton>()->m_standingsScreen = standings;
    leaderboard->m_leaderboardTitle = HeaderTitle(panel, "");
    leaderboard->m_leaderboardSwitchButton =
        Button(panel, "Switch", "images/ui/button_round", "", kTopRight, {-90, -kHeaderHeight / 2}, {96, 96},
               [leaderboard] { leaderboard->SwitchLeaderboardType(); });
    Picture(leaderboard->m_leaderboardSwitchButton->GetGameObject(), "Icon", "images/ui/icon_switch", kCenter, {0, 0},
            {64, 64});
}

// A panel `size` high at 9:16 at `position` from `anchor`, which is also the point it grows
// from on taller windows; its rows scroll in a viewport under the pinned header, `footer`
// units above the panel's bottom. The list's frame, under the header, is the container
// whose height follows the whole list.
CountryLeaderboard* BuildLeaderboardList(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                         Vec2 size, float footer) {
    Engine::Image* background = Image(parent, name, "images/ui/panel", anchor, position, size);
    GameObject* panel = background->GetGameObject();
    panel->GetComponent<Engine::RectTransform>()->SetPivot(anchor);
    panel->AddComponent<TallWindowGrowth>()->m_baseHeight = size.y;
    GameObject* frame = Element(panel, "List", kTop, {0, 0}, {size.x, CountryLeaderboard::m_parentBaseHeight});
    frame->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    const float viewHeight = size.y - kHeaderHeight - footer;
    GameObject* viewport = Element(frame, "Viewport", kTop, {0, -kHeaderHeight}, {size.x, viewHeight});
    viewport->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    viewport->AddComponent<TallWindowGrowth>()->m_baseHeight = viewHeight;
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    GameObject* rows = Element(viewport, "Rows", kTop, {0, 0}, {kRowSize.x, 0});
    rows->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    scroll->SetContent(rows);
    scroll->SetPosition(0);

    auto* leaderboard = panel->AddComponent<CountryLeaderboard>();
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
    screen->AddComponent<Engine::Image>()->SetColor(kDim);  // dims and blocks the screen behind
    screen->AddComponent<BackKeyClose>();
    // Under the rows, inside the panel, a toast's room; the Back button under the panel.
    constexpr float kToastRoom = 240;
    CountryLeaderboard* leaderboard =
        BuildLeaderboardList(screen, "Standings", kCenter, {0, 0}, {960, 1560}, kToastRoom);
    GameObject* panel = leaderboard->GetGameObject();
    leaderboard->m_leaderboardTitle = HeaderTitle(panel, "LEAGUE_NATIONS");
    leaderboard->m_noConnectionText = LocalizedLabel(panel, "No Connection", "UI_NO_CONNECTION", 52, Color::White(),
                                                     kTop, {0, -kHeaderHeight - 80}, {880, 84}, true);
    leaderboard->m_noConnectionText->SetOutline(true, kShadow);
    leaderboard->m_noConnectionText->GetGameObject()->SetActive(false);
    leaderboard->SwitchLeaderboardType();  // the nations, from the start
    standings.toastSlot = ToastSlot(panel, kBottom, {0, kToastRoom / 2});
    Button(panel, "Back", "images/ui/button_blue", "UI_BACK", kBottom, {0, -90}, {420, 120},
           [screen] { screen->SetActive(false); });
    screen->SetActive(false);
    return standings;
}

LeaderboardPanels BuildGameOverLeaderboards(GameObject* parent, Vec2 leaderboardPosition, Vec2 leaderboardSize,
                                            GameObject* standings) {
    LeaderboardPanels panels;
    panels.countryProgressionPanel = BuildProgressionPanel(parent, panels.progression);
    panels.leaderboard =
        BuildLeaderboardList(parent, "Country Leaderboard", kBottom, leaderboardPosition, leaderboardSize, kListFooter);
    panels.countryLeaderboardPanel = panels.leaderboard->GetGameObject();
    BuildLeaderboardHeader(panels.countryLeaderboardPanel, panels.leaderboard, standings);
    return panels;
}

LeaderboardWidgetView* BuildLeaderboardRow(GameObject* parent) {
    Engine::Image* background = Image(parent, "Row", "images/leaderboard/row_bg", kTop, {0, 0}, Design(kRowSize));
    background->SetRaycastTarget(false);
    GameObject* row = background->GetGameObject();
    row->SetLocalScale({kRowScale, kRowScale});
    auto* view = row->AddComponent<LeaderboardWidgetView>();
    const Vec2 left{0, 0.5f}, right{1, 0.5f};
    const auto picture = [row, left](const char* name, const char* sprite, Vec2 position, Vec2 size) {
        return Picture(row, name, sprite, left, Design(position), Design(size));
    };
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
    flags->m_flagRect1 = flag("Flag Rect 1", {-3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagRect2 = flag("Flag Rect 2", {3.4f, 0.2f, 0}, {1.5f, 1.0f});
    flags->m_flagTriangle1 = flag("Flag Triangle 1", {-2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagTriangle2 = flag("Flag Triangle 2", {2.0f, 0.4f, 0}, {1.2f, 1.2f});
    flags->m_flagRect3D = flag("Flag Rect 3D", {-0.7f, 0, 0}, {1.4f, 1.1f});
    flags->m_flagRectAlt = flag("Flag Rect Alt", {0.7f, 0, 0}, {1.4f, 1.1f});
    return flags;
}
