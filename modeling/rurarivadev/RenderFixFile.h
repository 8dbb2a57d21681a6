#pragma once
// The render fix-up file "RenderFix.ini" (FileID 8 in the Environ folder):
// shader lists, hidden arguments, argument name maps and argument sections.
#include <string>

std::string RenderFixFilePath();

class zolRenderWorld;

// The lights of a preview: those of "PreviewLights" in the fix-up file in
// place of the world's, else three white distant lights of 0.4 and an
// ambient light of 0.2.
void LoadPreviewLights(zolRenderWorld& world);
