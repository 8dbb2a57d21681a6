#pragma once
// The solid palettes and their dispatch. "Solids:" (command group 130)
// chooses a family and each family has its palette of tools: "SolPrim:"
// (25), "SolProf:" (26), "SolFeat:" (27), "SolMisc:" (28), "SolLocal:" (29).
// The main loop runs SolidFamilyDispatch for group 130; each dispatcher reads
// the selected item of its palette and runs that tool. An item whose tool is
// not part of the program waits for the next tool choice.
#include <cstdint>

class PopUpClass;

constexpr short kSolidsGroup = 130;
constexpr short kSolidPrimitivesGroup = 25;
constexpr short kSolidProfilesGroup = 26;
constexpr short kSolidFeaturesGroup = 27;
constexpr short kSolidUtilitiesGroup = 28;
constexpr short kSolidLocalGroup = 29;

// The families of "Solids:" in item order.
enum class SolidFamily : short { Primitives = 0, Profiles = 1, Features = 2, Utilities = 3, LocalOps = 4 };

using SolidToolFn = void (*)();

// The tool of an item of a family's palette; null when the item has no tool
// in the program (the dispatcher then waits for the next tool choice).
SolidToolFn SolidToolFor(SolidFamily family, short item);
// Installs the tool of a family's item (the shell wires tools built apart
// from this library); null takes it out again. False for an item outside
// the family's palette.
bool SetSolidTool(SolidFamily family, short item, SolidToolFn tool);

// Builds "Solids:" and the five family palettes once, in that order (the
// "Window" menu's "Solids" item shows "Solids:"), then gives millimetre and
// centimetre documents their metric tool sizes. "SolPrim:" opens on "Block",
// "SolProf:" on "Extrude", the others on their first item.
void RegisterSolidToolPopups();
// Each builds its family palette under its item of "Solids:", unless it is
// built already or "Solids:" is not.
void BuildSolPrimPopup();
void BuildSolProfPopup();
void BuildSolFeatPopup();
void BuildSolMiscPopup();
void BuildSolLocalPopup();
// Where "Solids:" is made: 15 pixels under "Surfaces:" (SurfacesPopup), or
// at (40, 72) while there is no "Surfaces:" palette.
void SolidsPalettePlace(short* x, short* y);
// The registered palette of the group, or null (none built, or destroyed).
PopUpClass* SolidPalette(short group);

// The dispatchers; none takes arguments or answers anything.
void SolidFamilyDispatch();
void SolidPrimitivesDispatch();
void SolidProfilesDispatch();
void SolidFeaturesDispatch();
void SolidUtilsDispatch();
void FaceOptsDispatch();
