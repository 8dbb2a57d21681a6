#pragma once
// The corner palette (Fillet 2, Fillet 3, Chamfer, Chamfer Ang), the trim
// palette's Corner Trim, the pick stage they share and the typed re-edit of
// the last corner.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class CurveClass;
class EntData;
class PopUpClass;

// The corner palette's own menu id, and the main palette item it hangs under.
constexpr short kCornerPaletteMenu = 9;
// The trim palette's menu id and its Corner Trim item.
constexpr short kTrimPaletteMenu = 10;
constexpr short kCornerTrimItem = 4;

extern PopUpClass* gCornerPalette;
extern double gCornerRadius;
extern double gChamferDistance;
extern double gChamferAngle;
// CornerTrimMode: 3 trims, 1 keeps the curves (Ctrl held).
extern std::uint8_t gCornerTrimMode;
extern std::uint8_t gFillet3Keep;
// The curves of the running pick stage, and whether a window gave them.
extern CurveClass* gCornerCurve1;
extern CurveClass* gCornerCurve2;
extern short gCornerWindowPicked;

// The last completed two-curve corner. Its curves are kept by id, as they
// may be gone by the time a value is typed.
struct LastCorner {
  Pt3D reference;
  std::int32_t curveIds[2] = {0, 0};
  Pt3D picks[3];
  void Clear() { *this = LastCorner{}; }
};
extern LastCorner gLastCorner;

// --- the pick stage
// Two usable curves of a corner: 1 with the curves, the pick points and
// their midpoint as the reference point; 0 when interrupted, a curve is
// missing or picked twice, or a check refused them (after its message).
short PickCornerCurves(short kind, CurveClass* curves[2], Pt3D* reference, Pt3D picks[2], int promptA, int promptB,
                       PopUpClass* palette);
short PickThreeCornerCurves(short kind, CurveClass* curves[3], Pt3D picks[3]);
short CornerWindowPickHook(short state);
// The first two curves of the selection (other entities passed over).
bool SelectedCornerCurves(CurveClass* out[2]);
void SetCornerToolCursor(short kind);
bool CornerCurvesInGroup();
// Whether the picked pair can take a corner: planar kinds, one plane, no
// group member (each refusal with its message under the title); then a
// plane normal for the pair (refused silently).
bool CheckCornerCurves(CurveClass* first, CurveClass* second, int titleId);
// The message title of the palette's running item.
int CornerMessageTitle(PopUpClass* palette);
void DrawCornerPickMarker(Pt3D point);
void DrawCornerRubberBand(Pt3D from, Pt3D to);

// --- the palette and its tools
void CreateCornerPalette();
void RunCornerPalette();
void Fillet2Tool();
void Fillet3Tool();
// Chamfer of the corner palette (the solid chamfer tool holds the plain name).
void CornerChamferTool();
void ChamferAngleTool();
void CornerTrimTool(PopUpClass* trimPalette);
short Fillet2CtrlHook(short state);
short ChamferCtrlHook(short state);
short ChamferAngleCtrlHook(short state);
short Fillet3CtrlHook(short state);
void Fillet2RadiusChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t storeOnly);
void ChamferDistanceChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t storeOnly);
void ChamferAngleValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                               std::int16_t storeOnly);

// One corner of a two-curve tool in its own undo group, as a tool pass
// makes it: 1 Fillet 2, 2 Chamfer, 3 Chamfer Ang. The arc or line made
// (listed, attached to the active view, recorded, drawn), or null; a group
// that recorded without making anything is discarded. remember writes
// gLastCorner.
EntData* MakeCorner(int tool, CurveClass* first, CurveClass* second, Pt3D reference, const Pt3D picks[2],
                    bool remember, bool reEdit);
// The data-entry fields of a two-curve tool (as MakeCorner numbers them)
// with the current values.
void ShowCornerFields(int tool);
// The corner palette's default values for the document's unit.
void SetCornerDefaults();
