#include "scenes/Layouts.h"
#include "scenes/UiKit.h"

void BuildSettings() { UiKit::Canvas("Settings Canvas"); }
