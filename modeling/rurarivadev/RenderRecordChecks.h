#pragma once
// Checks the render-property records apply to what a model file gives them.
#include <string>

// The text after the last '\' or '/': a file the records name is always
// looked for by name in its folder. "." and ".." name no file and give the
// empty text.
std::string RenderRecordBareName(const char* stored);
