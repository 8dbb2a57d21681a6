#pragma once
// The render fix-up file "RenderFix.ini" (FileID 8 in the Environ folder):
// shader lists, hidden arguments, argument name maps and argument sections.
#include <string>

std::string RenderFixFilePath();
