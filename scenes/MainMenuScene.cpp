#include "scenes/Layouts.h"
#include "scenes/UiKit.h"

void BuildMainMenu() { UiKit::Canvas("MainMenu Canvas"); }
