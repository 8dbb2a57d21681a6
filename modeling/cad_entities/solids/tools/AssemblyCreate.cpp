// The assembly solids the tools make, the references they record and the
// checks of the picks.
#include <cmath>
#include <string>
#include <vector>

#include "acis/EdgeReferencePoints.h"
#include "acis/FeatureQueries.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "misc/DataEntryBar.h"
#include "undo/UndoManager.h"

namespace {

// Checks the parts and faces picked for an assembly and creates connect, mate, align and insert
// assemblies from them. Each create function sets the type and the two references on a new
// assembly, links the moving and fixed parts, and passes it to Finish, which lists it, rebuilds it
// and records the undo group. The connection alone works out its references from picked points, so
// it can fail with a message before anything is linked. A null result means that no assembly was
// made.
constexpr std::uint8_t kMovingLinkFlag = 4;
// Both parts are linked with the same kind, LINK_ASSEMBLY, so it is the flag that tells the moving
// part from the fixed one.
constexpr std::uint8_t kFixedLinkFlag = 1;
constexpr std::uint8_t kDeletedByTool = 2;
constexpr double kCurveTolerance = 0.0001;
constexpr double kSphereTolerance = 1e-05;
constexpr std::int16_t kRedoable = 1;

void Message(int text, int caption) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(static_cast<std::uint32_t>(text)).c_str(),
                 LanguageText(static_cast<std::uint32_t>(caption)).c_str());
}

// Asks for the kind alone, passing null for every output of the frame. No part or a negative id
// gives 0, which callers treat as no usable face.
short FaceKind(EntData* part, int faceId) {
  if (!part || faceId < 0) return 0;
  return GetFaceReferenceFrame(part, faceId, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The moving part directly, the fixed part through the solid that holds its
// history, so that the assembly follows every later state of it.
void LinkParts(AssemblyClass* assembly, EntData* moving, EntData* fixed) {
  LINK_AddLink(moving, assembly, LINK_ASSEMBLY, 0, kMovingLinkFlag);
  // Without such a solid, the fixed part itself is linked.
  EntData* history = SolidFeatureRebuild(fixed, 1);
  LINK_AddLink(history ? history : fixed, assembly, LINK_ASSEMBLY, 0, kFixedLinkFlag);
}

// Lists and rebuilds the linked assembly; on success records it as one undo
// group and, when asked, binds the bar to it. The group keeps the assembly
// (with its links and placed body) and the part it shows, so that a redo
// lists them again as they were.
AssemblyClass* Finish(AssemblyClass* assembly, EntData* moving, const std::string& undoName, bool bindBar) {
  if (!gEntList || !gEntList->Append(assembly)) {
    delete assembly;
    return nullptr;
  }
  // By now the entity list holds the assembly, so a failed rebuild unlinks it and marks it deleted
  // instead of freeing it. The moving part has not been touched yet and stays as it was.
  if (!assembly->Rebuild() || !GetAcisEntity(assembly)) {
    LINK_RemoveLinks(assembly, false, false);
    assembly->Header.SetDeleted(kDeletedByTool);
    return nullptr;
  }
  moving->Draw(0);
  CopyEntityAttributes(moving, assembly);
  // Recording starts only after a successful rebuild, so a failed assembly leaves no group behind.
  // Without an undo manager, or when the group can't be opened, the moving part's Member flag is
  // set directly instead.
  if (gUndo && gUndo->BeginGroup(undoName.c_str(), kRedoable)) {
    gUndo->RecordCreate(assembly, 0);
    gUndo->RecordFlag(moving, UndoFlag::kMakeMember);
    gUndo->CloseGroup();
  } else {
    moving->Header.Member = 1;
  }
  assembly->Draw(1);
  if (bindBar && DataEntryBarExists()) DataEntryBar_Update(assembly);
  return assembly;
}

bool SphereCentredAt(EntData* part, int faceId, const Pt3D& point) {
  Pt3D centre, direction;
  if (faceId < 0 ||
      GetFaceReferenceFrame(part, faceId, &centre, &direction, nullptr, nullptr, nullptr) != kAssemblySpherical)
    return false;
  // The point must lie within 0.00001 of the centre, ten times closer than the 0.0001 allowed for
  // curves.
  return (centre - point).Length() < kSphereTolerance;
}

}  // namespace

// Returns 1 when the pick is refused, as CheckFaceOnPart does; CheckMateFace and CheckAlignFace
// return 0 for a refusal.
short CheckDistinctParts(EntData* a, EntData* b) {
  if (a != b) return 0;
  Message(assembly_texts::kSamePart, assembly_texts::kAssemblyCaption);
  return 1;
}

short CheckMateFace(EntData* part, int faceId) {
  if (FaceKind(part, faceId) == kAssemblyPlanar) return 1;
  Message(assembly_texts::kNotPlanar, assembly_texts::kMateCaption);
  return 0;
}

// In mode 1 any of the three kinds is accepted and returned, so the caller can pass it as expected
// for another face. In other modes the kind must match expected.
short CheckAlignFace(EntData* part, int faceId, short expected, short mode) {
  const short kind = FaceKind(part, faceId);
  if (mode == 1) {
    if (kind == kAssemblyPlanar || kind == kAssemblyAxial || kind == kAssemblySpherical) return kind;
    Message(assembly_texts::kFaceKindRefused, assembly_texts::kAlignCaption);
    return 0;
  }
  // The test against 0 keeps a missing face from matching when expected is 0 too.
  if (kind != 0 && kind == expected) return kind;
  Message(assembly_texts::kFaceKindDiffers, assembly_texts::kAlignCaption);
  return 0;
}

short CheckFaceOnPart(EntData* part, EntData* picked) {
  if (part == picked) return 0;
  Message(assembly_texts::kStopNotOnPart, assembly_texts::kAssemblyCaption);
  return 1;
}

short FindCurveReference(EntData* part, const Pt3D& point, int* id, double* first, double* second) {
  int edge = 0;
  double t = 0;
  bool centre = false;
  if (!FindEdgeAtPoint(part, point, kCurveTolerance, &edge, &t, &centre)) return 0;
  if (id) *id = edge;
  // The pair tells the two kinds of hit apart: a point on the edge at t = 0.5 gives (0.5, 0),
  // while the centre gives (0.5, 0.5). Outputs are written only on a hit, and each may be null.
  if (first) *first = centre ? 0.5 : t;
  if (second) *second = centre ? 0.5 : 0.0;
  return 1;
}

short FindSphereReference(EntData* part, const Pt3D& point, int faceId, int* id, double* first, double* second) {
  if (!part) return 0;
  // The picked face first; a pick of the whole part names no face, and then
  // every spherical face of the part is tried in order.
  std::vector<int> faces{faceId};
  // The search also widens to the whole part when the picked face is not a sphere centred at the
  // point.
  if (!SphereCentredAt(part, faceId, point)) {
    faces.clear();
    GetEntityFaceIds(part, faces);
  }
  for (int face : faces) {
    if (!SphereCentredAt(part, face, point)) continue;
    if (id) *id = face;
    if (first) *first = 0.0;
    // A second value of 1 marks a sphere, as curve references use 0 or 0.5 there.
    if (second) *second = 1.0;
    return 1;
  }
  return 0;
}

// Changes the assembly only once both references are found, so after a failure the caller can
// simply delete it. A null argument fails without a message.
short ConnectAssemblyParts(AssemblyClass* assembly, EntData* moving, const Pt3D& movingPoint, EntData* fixed,
                           const Pt3D& fixedPoint, int movingPickId, int fixedPickId) {
  if (!assembly || !moving || !fixed) return 0;
  int idA = 0, idB = 0;
  double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
  // Curves take precedence: the sphere search runs only if no edge is found at the point, and then
  // fills the same variables.
  const bool onA = FindCurveReference(moving, movingPoint, &idA, &a1, &a2) ||
                   FindSphereReference(moving, movingPoint, movingPickId, &idA, &a1, &a2);
  const bool onB = FindCurveReference(fixed, fixedPoint, &idB, &b1, &b2) ||
                   FindSphereReference(fixed, fixedPoint, fixedPickId, &idB, &b1, &b2);
  if (!onA || !onB) {
    Message(assembly_texts::kNoConnection, assembly_texts::kConnectionCaption);
    return 0;
  }
  assembly->SetFirstReference(idA, a1, a2);
  assembly->SetSecondReference(idB, b1, b2);
  assembly->SetReferencesValid(1);
  LinkParts(assembly, moving, fixed);
  return 1;
}

AssemblyClass* CreateConnectionAssembly(EntData* moving, const Pt3D& movingPoint, EntData* fixed,
                                        const Pt3D& fixedPoint, int movingPickId, int fixedPickId) {
  auto* assembly = new AssemblyClass;
  assembly->SetAssemblyType(assembly_modes::kConnect);
  if (!ConnectAssemblyParts(assembly, moving, movingPoint, fixed, fixedPoint, movingPickId, fixedPickId)) {
    delete assembly;
    return nullptr;
  }
  // The connection is the one kind that doesn't bind the data entry bar.
  return Finish(assembly, moving, LanguageText(assembly_texts::kConnectionUndo), false);
}

AssemblyClass* CreateMateAssembly(EntData* moving, EntData* fixed, const AssemblyPick& a, const AssemblyPick& b,
                                  double offset) {
  // Only null parts are refused here; the kind of the picked faces is not looked at, so
  // CheckMateFace has to be called beforehand.
  if (!moving || !fixed) return nullptr;
  auto* assembly = new AssemblyClass;
  assembly->SetAssemblyType(assembly_modes::kMate);
  assembly->SetFirstReference(a.id, a.u, a.v);
  assembly->SetSecondReference(b.id, b.u, b.v);
  assembly->SetOffset(offset);
  LinkParts(assembly, moving, fixed);
  return Finish(assembly, moving, LanguageText(assembly_texts::kMateUndo), true);
}

AssemblyClass* CreateAlignAssembly(EntData* moving, EntData* fixed, const AssemblyPick& a, const AssemblyPick& b,
                                   short kind) {
  // The range check protects the sum below, which needs the align modes to follow one another in
  // the order of the face kinds: kAssemblyPlanar gives kAlignFaces, the next kind kAlignFaces + 1.
  if (!moving || !fixed || kind < kAssemblyPlanar || kind > kAssemblySpherical) return nullptr;
  auto* assembly = new AssemblyClass;
  // Planes align faces, cylinders and cones axes, spheres centres.
  assembly->SetAssemblyType(static_cast<std::int16_t>(assembly_modes::kAlignFaces + kind - kAssemblyPlanar));
  assembly->SetFirstReference(a.id, a.u, a.v);
  assembly->SetSecondReference(b.id, b.u, b.v);
  assembly->SetOffset(0.0);
  LinkParts(assembly, moving, fixed);
  return Finish(assembly, moving, LanguageText(assembly_texts::kAlignUndo), true);
}

AssemblyClass* CreateInsertAssembly(EntData* moving, EntData* fixed, int faceA, int faceB, const AssemblyPick& p,
                                    const AssemblyPick& q, double offset) {
  if (!moving || !fixed) return nullptr;
  auto* assembly = new AssemblyClass;
  assembly->SetAssemblyType(assembly_modes::kInsert);
  assembly->SetFirstReference(p.id, p.u, p.v);
  assembly->SetSecondReference(q.id, q.u, q.v);
  assembly->SetOffset(offset);
  // The two face ids go into parameters 5 and 6, next to the references from p and q. They have to
  // be set before Finish, which rebuilds the assembly.
  assembly->data.params[5] = faceA;
  assembly->data.params[6] = faceB;
  LinkParts(assembly, moving, fixed);
  return Finish(assembly, moving, kInsertUndoName, true);
}
