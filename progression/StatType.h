#pragma once

namespace Zarvo {

/// Whether a statistic starts again with every round or counts for life.
enum class StatType {
    SessionBased = 0,  // reset to 0 when a round starts
    Cumulative = 1,    // a lifetime total, never reset
};

}  // namespace Zarvo
