#pragma once
#include <string>

/// The judgement of a completed move; worth 1, 2 and 3 points.
enum class ScoreType { Ok = 0, Good = 1, Perfect = 2 };

/// Display names of a judgement, for screens other than the round's own captions.
class ScoreTypeExtension {
public:
    static std::string ToScreenText(ScoreType scoreType);
};
