#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

/// On a panel that the round shows in the middle of a frame: keeps it invisible (scale
/// 0) for that frame, as its captions are only translated when they start, at the next.
class RevealAfterStart : public Engine::Component {
public:
    void OnEnable() override {
        GetGameObject()->SetLocalScale({0, 0});
        m_hidden = true;
    }
    void Update() override {
        if (!m_hidden) return;
        GetGameObject()->SetLocalScale({1, 1});
        m_hidden = false;
    }

private:
    bool m_hidden = false;
};
