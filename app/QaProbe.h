#pragma once

/// The web page's test hook (?qa=1): after every frame it hands the page the scene's
/// name and, during a round, where the active tap zone is (0 to 1 across the game
/// view, y down), how many taps it still wants, whether the ball is close enough for
/// the judged tap, the score and whether the round is over.
class QaProbe {
public:
    void Publish() const;
};
