#pragma once
// The "Skin" surface tool: a surface lofted through two or more sections,
// in its second mode also along guide curves. Ctrl opens the advanced skin
// options, whose values go into every new skin.
#include <cstdint>
#include <vector>

class ASurfClass;
class EntData;
class PassEdgeCurves;
struct SelectRequest;
struct SkinToolOptions;

// The skin options of the surface tool, kept while the program runs.
SkinToolOptions& SurfaceSkinOptions();

void SkinSurfaceTool();
// The passes of one mode (0 sections, 1 sections and guides) until the
// tool is interrupted.
void SkinSurfaceRun(std::uint8_t mode);
// Mode 0: true at once. Mode 1: prompts for and picks the guides (picked
// surface edges become edge curves of the pass); true when some were.
bool PickGuideCurves(const SelectRequest& request, std::uint8_t mode, std::vector<EntData*>& guides,
                     PassEdgeCurves& edges);
// False, with the user told, for a skin with draft angles whose first and
// last sections are both lines.
bool CheckSkinEndLines(const std::vector<EntData*>& sections);

// The Ctrl hooks of the two modes: a lone Ctrl, once released, opens the
// options (without the closed switch along guides).
short SkinOptionsHook(short state);
short SkinGuidedOptionsHook(short state);
