/*
 * Centres the player's own row after a leaderboard is refilled. LateUpdate looks for a new first
 * row, then for the bold one, and ScrollTo turns its place into a scroll offset.
 */
#include "scenes/ScrollToOwnRow.h"

#include <vector>

#include "countries/LeaderboardWidgetView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"

void ScrollToOwnRow::LateUpdate() {
    if (!m_rows) return;
    std::vector<Engine::GameObject*> rows;
    // Rows marked for destruction may still be children, so they are left out; otherwise an old
    // row could pass for the first.
    for (std::size_t i = 0; i < m_rows->ChildCount(); ++i)
        if (!m_rows->Child(i)->DestroyRequested()) rows.push_back(m_rows->Child(i));
    if (rows.empty() || m_firstRow == rows.front()) return;
    // Remembered before the search, so a list without a bold row is not searched again each frame.
    m_firstRow.Reset(rows.front());
    for (const Engine::GameObject* row : rows) {
        const auto* view = row->GetComponent<LeaderboardWidgetView>();
        if (view && view->m_countryText && view->m_countryText->Bold()) return ScrollTo(*row);
    }
}

void ScrollToOwnRow::ScrollTo(const Engine::GameObject& row) {
    auto* list = GetGameObject()->GetComponent<Engine::ScrollList>();
    if (!list) return;
    const Engine::Rect rowRect = row.GetComponent<Engine::RectTransform>()->CanvasRect();
    const Engine::Rect viewRect = GetGameObject()->GetComponent<Engine::RectTransform>()->CanvasRect();
    const Engine::Rect rowsRect = m_rows->GetComponent<Engine::RectTransform>()->CanvasRect();
    // From the top of the rows to the row's middle, less half the view: the row centred.
    const float offset = (rowsRect.y + rowsRect.height) - rowRect.Center().y - viewRect.height / 2;
    // ScrollBy is relative, so it starts from 0. With the rows' top at 1000, the row's middle at
    // 400 and a view 500 high, the offset is 600 - 250 = 350.
    list->SetPosition(0);
    list->ScrollBy(offset);
}
