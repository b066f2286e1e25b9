#include "scenes/Layouts.h"
#include "scenes/UiKit.h"

void BuildGame() { UiKit::Canvas("Game Canvas"); }
