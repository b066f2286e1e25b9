#pragma once
#include "platform/engine/Component.h"

/// The phone's back key (Escape) closes the panel this sits on. It acts after every
/// update of the frame, so the screen under the panel sees the panel still open and
/// leaves the key to it.
class BackKeyClose : public Engine::Component {
public:
    void LateUpdate() override;
};
