#pragma once
#include <string>

/// What a sensor's tap control does during a move.
class IControl {
public:
    virtual ~IControl() = default;
    /// Prepares for a new move.
    virtual void Activate() = 0;
    /// The ball has entered the sensor's area while falling.
    virtual void BallEntersArea() = 0;
    /// A tap on the sensor.
    virtual void OnTouchBegan() = 0;
    /// The gesture caption for the control's current state.
    virtual std::string DisplayText() const = 0;
};
