#pragma once
// The surface palettes and their dispatch. "Surfaces:" (command group 120)
// chooses a palette of tools: "SurfPrim:" (16), "Surf:" (17), "SurfFeature:"
// (18), "SurfUtls:" (19) and "SurfLocal:" (20). The main loop runs
// SurfaceGroupDispatch for group 120, which runs the dispatcher of the
// "Surfaces:" item. The first three run their chosen tool once and hand
// back; "SurfUtls:" and "SurfLocal:" go on with the next tool of their own
// palette. An item whose tool is not part of the program says so in the
// status line and waits for the next tool choice.

class PopUpClass;

constexpr short kSurfacesGroup = 120;
constexpr short kSurfPrimGroup = 16;
constexpr short kSurfGroup = 17;
constexpr short kSurfFeatureGroup = 18;
constexpr short kSurfUtilsGroup = 19;
constexpr short kSurfLocalGroup = 20;

// The palettes of "Surfaces:" in item order; each one's group is 16 + item.
enum class SurfaceFamily : short { Primitives = 0, Surfaces = 1, Features = 2, Utilities = 3, Local = 4 };

using SurfaceToolFn = void (*)();

// The tool of an item of a family's palette; null when the item has no tool
// in the program.
SurfaceToolFn SurfaceToolFor(SurfaceFamily family, short item);
// Installs the tool of a family's item; null takes it out again. False for
// an item outside the family's palette.
bool SetSurfaceTool(SurfaceFamily family, short item, SurfaceToolFn tool);

// The registered palette of the group, or null (none built, or destroyed).
PopUpClass* SurfacePalette(short group);

// The loop of group 120: until the user leaves the surface tools it runs
// the dispatcher of the "Surfaces:" item chosen.
void SurfaceGroupDispatch();
// The dispatchers; none takes arguments or answers anything. Each
// deselects everything first, except "Surf:" for "Swept1", which takes the
// curves selected before.
void DispatchSurfPrimTool();
void DispatchSurfTool();
void DispatchSurfFeatureTool();
void DispatchSurfUtilsTool();
void DispatchSurfLocalTool();
