#pragma once
#include <vector>

#include "gameplay/TouchTiming.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class JuggleController;

/// A booked touch felt in the hand: a short vibration, a double one for a Perfect.
/// It goes quiet with the sounds.
class TouchHaptics : public Engine::Component {
public:
    static inline const std::vector<int> TOUCH_PATTERN{10};
    static inline const std::vector<int> PERFECT_PATTERN{10, 60, 10};

    // Set in the scene layout.
    JuggleController* m_juggle = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Booked(const TouchTiming& touch);

    Engine::Event<const TouchTiming&>::Token m_bookedToken = 0;
};
