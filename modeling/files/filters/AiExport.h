#pragma once
// The drawing of the current window written as an Illustrator file (the
// Encapsulated PostScript text form): a fixed prolog, one layer block per
// shown layer that holds entities, and a fixed trailer, every line ending in
// CR LF. Points are mapped as the window's view shows them, in PostScript
// points, the view box's lower corner on the page origin.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

// scope 3: the selected entities only. 1 when the file was written; 0 with
// a status-line message when it cannot be created.
std::int16_t ExportAi(FileSpec file, std::int16_t scope);

// The horizontal pixels per inch of the drawing window's device; the shell
// installs it (72 without it).
using AiPixelsPerInchFn = double (*)();
void SetAiPixelsPerInchHook(AiPixelsPerInchFn hook);

// A layer name or text as the body of a PostScript string: "(", ")" and "\"
// behind a backslash, cut to at most limit characters at a whole escape.
std::string AiEscape(const std::string& text, std::size_t limit);
// The width line's number for a pen weight: w / 36 above 0, |w| x 36 else.
double AiLineWidth(float weight);
