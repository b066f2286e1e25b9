#pragma once

namespace Zarvo {

/// What a toast announces; decides its animation, background and icon.
enum class ToastNotificationType {
    ActiveChallenge = 0,
    ChallengeCompleted = 1,
    LevelUp = 2,
    Highscore = 3,
};

}  // namespace Zarvo
