/*
 * Works out one rigid motion from the faces of two solids and applies it once. DirectMate and
 * DirectAlign first get the transform from the motion functions and only then hand it to
 * PlaceLinkedCopy, which makes the edit. A motion is a turn about the moving part's centroid, left
 * out where the directions already agree, followed by a shift; spheres need the shift alone.
 * PlacementGroup brackets the edit in one undo group, so a failed regeneration is taken back as
 * one step.
 */
#include "cad_entities/solids/tools/AssemblyDirectPlacement.h"

#include <cstdint>

#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "math/Pt3DGeometry.h"
#include "misc/transform/LinkedCopies.h"
#include "misc/transform/TransformUndo.h"
#include "undo/UndoManager.h"

namespace {

// Both limits are cosines between unit vectors: directions within about 0.26 degrees of the wanted
// one count as already there and get no turn.
constexpr double kFacing = -0.99999;
constexpr double kParallel = 0.99999;
constexpr std::int16_t kUndoWithoutRedo = 1;

// A zero vector comes back unchanged instead of being divided by its length.
Pt3D Unit(Pt3D v) {
  const double length = v.Length();
  return length > 0 ? (1.0 / length) * v : v;
}

Pt3D Through(const Pt3D& p, const Xform3D& xform) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xform);
  return out;
}

// The undo group of the placement, taken back whole when the placement
// fails after something was changed.
class PlacementGroup {
 public:
  explicit PlacementGroup(int text) {
    if (gUndo && gUndo->BeginGroup(LanguageText(static_cast<std::uint32_t>(text)).c_str(), 0))
      number_ = gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1;
  }
  ~PlacementGroup() { Close(); }
  PlacementGroup(const PlacementGroup&) = delete;
  PlacementGroup& operator=(const PlacementGroup&) = delete;
  // Acts at most once, because TakeBack closes the group early and the destructor then calls this
  // again.
  void Close() {
    if (number_ == kNone || closed_) return;
    closed_ = true;
    gUndo->CloseGroup();
  }
  void TakeBack() {
    Close();
    // The number is compared so that an earlier command on top of the stack is not undone in place
    // of this group.
    if (number_ != kNone && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == number_)
      gUndo->PerformUndo(kUndoWithoutRedo);
  }

 private:
  static constexpr std::int32_t kNone = -1;
  std::int32_t number_ = kNone;
  bool closed_ = false;
};

// A linked copy of the part made at the motion; a part that is already a
// linked copy takes the motion itself.
short PlaceLinkedCopy(EntData* moving, const Xform3D& motion, int undoText) {
  PlacementGroup group(undoText);
  const std::int16_t force = moving->Header.SubType == kSolidSubtypeLinkedCopy ? 0 : 1;
  EntData* placed = nullptr;
  // A result equal to the part itself does not count as a copy; like a failed copy, it leads to
  // moving the part in place.
  const bool copied = MakeLinkedCopy(moving, &placed, motion, true, true, force) && placed && placed != moving;
  if (!copied) {
    placed = moving;
    placed->Draw(0);
    UndoBeforeMove(placed);
    // The link's own transform is tried first; the points are transformed directly only when
    // either link call fails.
    if (!UpdateCopyLinkXform(placed, motion) || !ApplyCopyLinkXform(placed))
      placed->Transform(XformRequest{kXformAllPoints, motion});
  }
  const bool built = placed->Regenerate() && GetAcisEntity(placed);
  if (!built) {
    group.TakeBack();
    return 0;
  }
  placed->Draw(1);
  return 1;
}

// The normal is brought to unit length because callers read dot products as cosines and scale it
// by the offset as a distance.
bool Evaluate(EntData* part, int face, double u, double v, Pt3D* point, Pt3D* normal) {
  if (!EvaluateEntityFace(part, face, u, v, point, normal)) return false;
  *normal = Unit(*normal);
  return true;
}

// The motion that brings the turned moving face into the fixed plane and
// the offset beyond it along the fixed normal.
Xform3D OntoPlane(const Xform3D& turn, const Pt3D& movingPoint, const Pt3D& fixedPoint, const Pt3D& fixedNormal,
                  double offset) {
  // The shift is measured from the turned point, so the turn must come first in the product. With
  // fixed normal (0,0,1), fixed point (0,0,5), turned point (2,3,1) and offset 2, the foot is
  // (2,3,5), the shift (0,0,6), and the point ends at (2,3,7).
  const Pt3D moved = Through(movingPoint, turn);
  Pt3D foot;
  Pt3DProjectToPlane(&foot, moved, fixedNormal, fixedPoint);
  return Xform3D::Multiply(turn, AssemblyTranslation((foot - moved) + offset * fixedNormal));
}

}  // namespace

Pt3D GetSolidCentroid(EntData* solid) { return AssemblyCentroid(solid); }

short DirectMateMotion(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB,
                       double vB, double offset, Xform3D* motion) {
  if (!moving || !fixed || !motion) return 0;
  Pt3D pA, nA, pB, nB;
  if (!Evaluate(moving, faceA, uA, vA, &pA, &nA) || !Evaluate(fixed, faceB, uB, vB, &pB, &nB)) return 0;
  Xform3D turn;
  // Mated normals oppose each other, so the reversed moving normal is turned onto the fixed one; a
  // dot product of -1 needs no turn.
  if (Pt3DDot(nA, nB) > kFacing) turn = AssemblyRotation(GetSolidCentroid(moving), -1.0 * nA, nB);
  *motion = OntoPlane(turn, pA, pB, nB, offset);
  return 1;
}

short DirectAlignPlanes(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB,
                        double vB, double offset, Xform3D* motion) {
  if (!moving || !fixed || !motion) return 0;
  if (GetFaceReferenceFrame(moving, faceA, nullptr, nullptr, nullptr, nullptr, nullptr) != kAssemblyPlanar ||
      GetFaceReferenceFrame(fixed, faceB, nullptr, nullptr, nullptr, nullptr, nullptr) != kAssemblyPlanar)
    return 0;
  Pt3D pA, nA, pB, nB;
  if (!Evaluate(moving, faceA, uA, vA, &pA, &nA) || !Evaluate(fixed, faceB, uB, vB, &pB, &nB)) return 0;
  Xform3D turn;
  if (Pt3DDot(nA, nB) < kParallel) turn = AssemblyRotation(GetSolidCentroid(moving), nA, nB);
  *motion = OntoPlane(turn, pA, pB, nB, offset);
  return 1;
}

short DirectAlignAxes(EntData* moving, EntData* fixed, int faceA, int faceB, Xform3D* motion) {
  if (!moving || !fixed || !motion) return 0;
  Pt3D pA, aA, pB, aB;
  if (GetFaceReferenceFrame(moving, faceA, &pA, &aA, nullptr, nullptr, nullptr) != kAssemblyAxial ||
      GetFaceReferenceFrame(fixed, faceB, &pB, &aB, nullptr, nullptr, nullptr) != kAssemblyAxial)
    return 0;
  aA = Unit(aA);
  aB = Unit(aB);
  // The part keeps the nearer of its axis's two senses.
  if (Pt3DDot(aA, aB) < 0) aA = -1.0 * aA;
  Xform3D turn;
  // For axes (0,0,-1) and (0,0,1) the flip above gives a dot product of 1, so the part is not
  // turned end over end.
  if (Pt3DDot(aA, aB) < kParallel) turn = AssemblyRotation(GetSolidCentroid(moving), aA, aB);
  const Pt3D moved = Through(pA, turn);
  Pt3D foot;
  // The shift runs square to the fixed axis, so the part keeps its position along it.
  Pt3DFootOnLine(moved, pB, pB + aB, &foot);
  *motion = Xform3D::Multiply(turn, AssemblyTranslation(foot - moved));
  return 1;
}

short DirectAlignCentres(EntData* moving, EntData* fixed, int faceA, int faceB, Xform3D* motion) {
  if (!moving || !fixed || !motion) return 0;
  Pt3D pA, pB, direction;
  if (GetFaceReferenceFrame(moving, faceA, &pA, &direction, nullptr, nullptr, nullptr) != kAssemblySpherical ||
      GetFaceReferenceFrame(fixed, faceB, &pB, &direction, nullptr, nullptr, nullptr) != kAssemblySpherical)
    return 0;
  *motion = AssemblyTranslation(pB - pA);
  return 1;
}

short DirectMate(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB, double vB,
                 double offset) {
  Xform3D motion;
  if (!DirectMateMotion(moving, fixed, faceA, uA, vA, faceB, uB, vB, offset, &motion)) return 0;
  return PlaceLinkedCopy(moving, motion, assembly_texts::kMateUndo);
}

short DirectAlign(EntData* moving, EntData* fixed, int faceA, double uA, double vA, int faceB, double uB, double vB,
                  double offset) {
  Xform3D motion;
  // Each attempt writes the motion only when it succeeds, so a refused kind leaves nothing behind
  // for the next. The offset matters to the planar case alone.
  if (!DirectAlignAxes(moving, fixed, faceA, faceB, &motion) &&
      !DirectAlignPlanes(moving, fixed, faceA, uA, vA, faceB, uB, vB, offset, &motion) &&
      !DirectAlignCentres(moving, fixed, faceA, faceB, &motion))
    return 0;
  return PlaceLinkedCopy(moving, motion, assembly_texts::kAlignUndo);
}
