#pragma once

/// The web page's test hook (?qa=1): after every frame it hands the page the scene's
/// name and, during a round, where the active tap zone is (0 to 1 across the game
/// view, y down), how many taps it still wants, whether the ball is close enough for
/// the judged tap, the score, whether the round is over and whether its standings
/// are on screen. The page can also ask for the buttons a tap would reach
/// (pelotrix_qa_buttons).
class QaProbe {
public:
    void Publish() const;
};
