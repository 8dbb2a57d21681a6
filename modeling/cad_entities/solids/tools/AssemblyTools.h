#pragma once
// "Assembly:" (command group 201) and its four tools. Connection, Mate,
// Align and Insert pick a part to move and a part to place it against and
// record the placement as an assembly solid, which follows both parts from
// then on; the offset typed in the data-entry bar applies to the assembly
// made last. Mate and Align with Ctrl held place a linked copy of the part
// once instead (AssemblyDirectPlacement.h).
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class AssemblyClass;
class EntData;
class PopUpClass;

constexpr short kAssemblyGroup = 201;

// Texts of the tools.
namespace assembly_texts {
inline constexpr int kMateMovingPrompt = 3021, kMateFixedPrompt = 3022;
inline constexpr int kConnectMovingPrompt = 3023, kConnectMovingPoint = 3024;
inline constexpr int kConnectFixedPrompt = 3025, kConnectFixedPoint = 3026;
inline constexpr int kAlignMovingPrompt = 3027, kAlignFixedPrompt = 3028;
inline constexpr int kInsertFacePrompt = 3029, kInsertAxisPrompt = 3030;
inline constexpr int kInsertMovingStopPrompt = 3031, kInsertFixedStopPrompt = 3032;
inline constexpr int kSamePart = 3331, kAssemblyCaption = 3332;
inline constexpr int kNoConnection = 3333, kConnectionCaption = 3334;
inline constexpr int kNotPlanar = 3335, kMateCaption = 3336;
inline constexpr int kConnectionUndo = 3337, kOffsetUndo = 3338, kMateUndo = 3339;
inline constexpr int kFaceKindRefused = 3340, kAlignCaption = 3341, kFaceKindDiffers = 3342;
inline constexpr int kAlignUndo = 3343, kStopNotOnPart = 3344;
inline constexpr int kOffsetLabel = 222, kPaletteTitle = 3156;
}  // namespace assembly_texts
// The insert's undo group has a fixed name.
inline constexpr const char* kInsertUndoName = "UNDO Insert";

// Face kinds as the face reference frame reports them.
inline constexpr short kAssemblyPlanar = 1, kAssemblyAxial = 2, kAssemblySpherical = 3;

// What the tools keep while the program runs.
struct AssemblyToolState {
  double distance = 0;          // the offset typed in the bar, in inches
  std::int16_t directMode = 0;  // 1 while Ctrl is held in Mate or Align
  int ctrlStamp = 0;            // the Ctrl press last seen
};
AssemblyToolState& AssemblyTools();

// A pick: the part, the picked face's id (-1 for a whole part) and the
// surface parameters of the picked spot.
struct AssemblyPick {
  EntData* part = nullptr;
  int id = -1;
  double u = 0, v = 0;
};

// The tools' input. A pick or point answers false when the tool changed.
// Null puts back the interactive ones (the selection and the point input).
using AssemblyPickFn = bool (*)(bool face, AssemblyPick* out);
using AssemblyPointFn = bool (*)(Pt3D* out);
void SetAssemblyInput(AssemblyPickFn pick, AssemblyPointFn point);

void RegisterAssemblyToolPopup();
// The registered palette, or null.
PopUpClass* AssemblyPalette();
void AssemblyToolDispatch();
// The four tools; in a namespace of their own, as the transform palette has
// an Align tool too.
namespace assembly_tools {
void ConnectionTool();
void MateTool();
void AlignTool();
void InsertTool();
}  // namespace assembly_tools
// One pass of a tool: 1 placed, 0 refused or failed with nothing changed,
// -1 when the tool changed. Insert asks for a refused face again instead
// of ending its pass.
short ConnectionPass();
short MatePass();
short AlignPass();
short InsertPass();

// Finds the two connect references at the points and links the parts to the
// assembly; 1, or 0 after its message with nothing linked.
short ConnectAssemblyParts(AssemblyClass* assembly, EntData* moving, const Pt3D& movingPoint, EntData* fixed,
                           const Pt3D& fixedPoint, int movingPickId, int fixedPickId);
// A reference on an edge through the point or a circle centred on it (first
// edge in order wins): (edge, t, 0) or (edge, 0.5, 0.5). 1 when found.
short FindCurveReference(EntData* part, const Pt3D& point, int* id, double* first, double* second);
// The spherical face centred within 1e-05 of the point: (face, 0, 1); the
// given face is tried first, then (for a pick that named none) every face.
short FindSphereReference(EntData* part, const Pt3D& point, int faceId, int* id, double* first, double* second);

// Make, link, list and rebuild the assembly of a tool; on success one undo
// group holds its creation and the moving part's change, and the bar is
// bound to it. Null when the rebuild failed: the assembly is then unlinked
// and marked deleted, with nothing recorded.
AssemblyClass* CreateConnectionAssembly(EntData* moving, const Pt3D& movingPoint, EntData* fixed,
                                        const Pt3D& fixedPoint, int movingPickId, int fixedPickId);
AssemblyClass* CreateMateAssembly(EntData* moving, EntData* fixed, const AssemblyPick& a, const AssemblyPick& b,
                                  double offset);
AssemblyClass* CreateAlignAssembly(EntData* moving, EntData* fixed, const AssemblyPick& a, const AssemblyPick& b,
                                   short kind);
AssemblyClass* CreateInsertAssembly(EntData* moving, EntData* fixed, int faceA, int faceB, const AssemblyPick& p,
                                    const AssemblyPick& q, double offset);

// Checks of the picks; each shows its message when it refuses.
// 1 when the parts are the same entity.
short CheckDistinctParts(EntData* a, EntData* b);
// 1 when the face is planar.
short CheckMateFace(EntData* part, int faceId);
// Mode 1: the kind when it is planar, axial or spherical; mode 2: the kind
// when it is the expected one. Else 0.
short CheckAlignFace(EntData* part, int faceId, short expected, short mode);
// 1 when the picked face lies on another entity than the part.
short CheckFaceOnPart(EntData* part, EntData* picked);

void ShowAssemblyDistanceField();
// A typed offset that is no number keeps the old one; with flag 0 the
// assembly bound to the bar takes it, as one undo group taken back when the
// rebuild fails.
void OnAssemblyDistanceChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                               std::int16_t flag);
// Direct placement follows the Ctrl key from its press to its release.
short AssemblyCtrlKeyHook(short state);
