/*
 * Adds to a stored statistic within the int range.
 */
#include "progression/Stat.h"

#include <algorithm>
#include <climits>

namespace Zarvo {

void Stat::Increment(int _count) {
    // Widened before adding, so INT_MAX plus 1 is clamped instead of overflowing.
    const long long sum = static_cast<long long>(m_value.Get()) + _count;
    m_value.Set(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

}  // namespace Zarvo
