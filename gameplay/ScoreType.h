#pragma once

/// The judgement of a completed move; worth 1, 2 and 3 points.
enum class ScoreType { Ok = 0, Good = 1, Perfect = 2 };
