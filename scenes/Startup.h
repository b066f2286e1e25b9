#pragma once

/// The first objects of every scene layout: the text table, then the start-up
/// sequence. Call it before building anything else.
void BuildStartup();
