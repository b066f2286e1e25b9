#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace Engine {

/// Width in pixels of a piece of text in the regular or bold face.
using MeasureText = std::function<int(const std::string& text, bool bold)>;

/// Breaks a label's lines at spaces so that no line is wider than `maxWidth` pixels
/// (below zero: lines are kept as they are). A word wider than a line stands alone
/// on its line; the spaces at a break are dropped. Spans of one weight are merged.
std::vector<std::vector<TextSpan>> WrapLines(const std::vector<std::vector<TextSpan>>& lines, int maxWidth,
                                             const MeasureText& measure);

}  // namespace Engine
