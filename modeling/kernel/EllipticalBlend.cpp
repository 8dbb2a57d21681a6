#include "kernel/EllipticalBlend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Shell.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <GProp_GProps.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepTools.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Circ.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <GeomConvert.hxx>
#include <Law_BSpFunc.hxx>
#include <Law_BSpline.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <Precision.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Simplify.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"
#include "kernel/src/BevelFill.h"
#include "kernel/src/BevelPastAxis.h"
#include "kernel/src/BevelPastBend.h"
#include "kernel/src/BlendFillPastBend.h"
#include "kernel/src/BlendMessages.h"
#include "kernel/src/BlendPastBend.h"
#include "kernel/src/BlendVolume.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/CircleOfArc.h"
#include "kernel/src/ClosedFacesSplit.h"
#include "kernel/src/CutAlongEdges.h"
#include "kernel/src/FusedPieces.h"
#include "kernel/src/Guard.h"
#include "kernel/src/HeldStop.h"
#include "kernel/src/HelicalSweep.h"
#include "kernel/src/LawOnMovedSeam.h"
#include "kernel/src/LevelPastBend.h"
#include "kernel/src/LoftSections.h"
#include "kernel/src/MergedVertices.h"
#include "kernel/src/NarrowFaces.h"
#include "kernel/src/PointWires.h"
#include "kernel/src/QuarterEllipse.h"
#include "kernel/src/Carry.h"
#include "kernel/src/EdgeContacts.h"
#include "kernel/src/EdgesJoiningTwoFaces.h"
#include "kernel/src/EndRunOn.h"
#include "kernel/src/InnerEdges.h"
#include "kernel/src/SelfInterference.h"
#include "kernel/src/SeamMove.h"
#include "kernel/src/SectionHeld.h"
#include "kernel/src/SewnShells.h"
#include "kernel/src/ShapeBasics.h"
#include "kernel/src/SidePastBend.h"
#include "kernel/src/SkinSolid.h"
#include "kernel/src/SpaceBevelLaw.h"
#include "kernel/src/SpacePastBend.h"
#include "kernel/src/RunsOnTangent.h"
#include "kernel/src/TurnedSections.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kStep = 1e-3;  // of the edge's length, to tell a face's side
// The resolution of the booleans with a region swept along a curved edge.
constexpr double kSweptResolution = 1e-4;
// The resolution the body cuts a fill swept (or lofted) along a curved
// edge at, no finer than this; its join stays at the swept resolution. At
// exactly 1e-4 (and 0.99e-4) the booleans walked one face pair for 81 s
// round a saddled boss's foot (lofted from a vertex a quarter turn round),
// which every other value tried from 0 to 3e-4 cut in under 0.2 s.
constexpr double kFillCutResolution = 1.2e-4;
// Of a swept bevel's side: how far it runs on past the contacts.
constexpr double kBevelRunOn = 0.25;
// And with the union of sections creased past a bend, whose contacts meet
// at the crease on the face: at finer ones the booleans drop a sliver there.
constexpr double kCreasedResolution = 3e-4;

// The coarser resolution a blend whose relaxed regions gave no body that
// passes the checks is tried at once more.
constexpr double kRetryResolution = kCreasedResolution;
// And the one a creased blend that gave none is tried at: with both
// distances 1.5 round a saddled oval's rim (past its bends, 1.25) the
// booleans at kCreasedResolution dropped slivers 0.005 long where the
// crease meets the roof, leaving its edges unshared; at this one they
// took the sections worked out apart to within 1e-6.
constexpr double kCreasedRetryResolution = 1e-3;
// The resolution the crossing pieces of a region round a closed edge are
// first taken at (under a largest distance of 1, that part of it), and
// the one they are taken at again to check what they took. At the swept
// resolution a piece taken where it crosses its neighbour at a bend's
// tightest place left a wire of the other's cut face open; at 1e-3 the
// booleans dropped a wedge 1.8e-5 of the chamfer where the pieces meet at
// a bend held level, the body passing every other check; from 5e-4 to
// 7e-4 the laws tried round the saddled oval's rim took the same to 1e-8.
constexpr double kRingResolution = 5e-4, kRingCheckResolution = 7e-4;
// How nearly those two must agree on the volume taken, of it.
constexpr double kRingAgreement = 1e-6;
// The resolution a chamfer's peak swept apart is taken at the finer way
// (under a largest distance of 1, that part of it; see PeakSweeps): along
// the saddled oval's half rim a lopsided peak was taken cleanly at 1e-5
// (1.2e-7 off the union worked out apart), while at 3e-5 the booleans took
// half of it, and at the swept resolution 5.2e-4 of it too much.
constexpr double kPeakFineResolution = 1e-5;
// Of the resolution a level bend's fill is first joined at, the one it is
// joined at again where that join strays from what its triangles hold.
// Along the floor of a 4.68 by 2.21 oval pocket (its bends' radius 1.046)
// level at 1.203 over 0.00049 of the turn either side of a bend, falling to
// 1.086 0.039 of it away, the fill cut from the body at the swept
// resolution came out 3.3e-5 of it too large (at 3e-4, 6.3e-5), and its
// join 5.5e-5; at 3e-5 the body came within 1.7e-7 of the union, at 1e-5
// 3.6e-7.
constexpr double kLevelFillFiner = 0.3;
// How far short of their polar lines the triangles of a changing bevel's
// pieces round a closed edge are first cut where the pieces end at the
// tightest place of a bend held level (under a largest distance of 1, that
// part of it; see SweptApart). Cut on them, the law held level through one
// bend round the saddled oval's rim seamed at -pi/2 was refused, a piece's
// face folding along its cut; cut short by 1e-4 to 4e-4 it was made, and
// by 5e-4, the ring's resolution, refused again.
constexpr double kLevelMargin = 3e-4;
// Whether those pieces are cut short (the regions are made again cut on
// the polar lines where no way takes them), and whether any region was.
struct LevelCuts {
  bool asked = true, made = false;
};
thread_local LevelCuts levelCuts;
// How a chamfer's peak swept apart (see SweptApart) is taken from the body:
// its sides' sweeps in the other order (last first), at a finer resolution,
// with the pit about the peak's polar line deeper; and how many regions
// swept a peak. The regions are made again each way in turn while the ones
// made before are not taken cleanly. Along the saddled oval's half rim, of
// 11 peaks probed 8 were taken as first made; of the other three (lopsided)
// one only in the other order (as made, its faces crossed), one only at
// the finer resolution (as made, the booleans took 5.2e-4 of it too much;
// in the other order 3.6 times it), one only at that resolution with the
// deeper pit (as made, 7.6e-4 too much; in the other order, or finer
// alone, the body was unsound).
struct PeakSweeps {
  bool reversed = false, fine = false, deeperPit = false;
  int made = 0;
  // Whether a cut of the regions so made left an edge joining more than two
  // faces (see ApplyBevelRegions).
  bool moreThanTwoFaces = false;
};
thread_local PeakSweeps peakSweeps;
// How many spans each half of a crease past a bend is lofted through (0:
// the usual count), held while a blend is made again (see Blend), and the
// count it is made again with. The halves' lofts meet at every section and
// their edges along the crease stray between them: round the saddled oval's
// rim seamed 0.2912 past the end of its major axis, 1.38 across the roof
// and 0.5 down the wall (and at two other seams and distances), the halves
// crossed each other lofted through the usual 64 spans alone of 32, 40, 48,
// 56, 64 and 80, the union the same to 2e-8 of it through each.
thread_local int creaseSpans = 0;
constexpr int kCreaseSpansAgain = 48;
class HeldCreaseSpans {
 public:
  explicit HeldCreaseSpans(int spans) : saved_(std::exchange(creaseSpans, spans)) {}
  ~HeldCreaseSpans() { creaseSpans = saved_; }
  HeldCreaseSpans(const HeldCreaseSpans&) = delete;
  HeldCreaseSpans& operator=(const HeldCreaseSpans&) = delete;

 private:
  int saved_;
};
// How far from their edges the faces of a blend creased along an open edge
// must cross to be refused: twice the coarsest resolution its region is
// cut at, within which faces the booleans sew may stray across each other
// beside their edges. (With 2.0 across a saddled oval's roof and 2.0 down
// its wall, along the half rim, the two sides' blend faces crossed each
// other 2e-3 inside their edges, where both run tangent to the roof, while
// the lofts beside the crease ran on past its end, SpacePastBend.cpp.)
constexpr double kOpenCreasedCrossing = 2 * kCreasedRetryResolution;

bool PositiveNumber(double v) { return v > 0 && std::isfinite(v); }

int SolidCount(const TopoDS_Shape& shape) {
  int count = 0;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) ++count;
  return count;
}

// Lofted regions follow the faces only as closely as their sections: a
// distance past a bend of the edge folds them, and the booleans then make
// no sound body.

// Sections carried or lofted along an edge other than a circle fold over
// one another where a distance reaches past the centre of a bend; only
// round a circle are they cut at its axis and turned.

// Any other result the checker does not pass.
const char* const kFailsCheck = "The blended body does not pass the check.";
// A region the booleans could not cut from the body (or that they cut
// wrongly, growing the body or taking nothing); a fill they could not join
// to it (or joined wrongly, adding other than its sections hold).
const char* const kRegionNotCut = "The blend's region could not be cut from the body.";
const char* const kFillNotJoined = "The blend's fill could not be joined to the body.";
const char* const kBevelFillNotJoined = "The bevel's fill could not be joined to the body.";
// A chamfer swept apart either side of the tightest places of its edge's
// bends whose pieces could not be taken from the body soundly.
const char* const kCrossingPiecesFail =
    "The chamfer could not be cut cleanly where its distance changes through the tightest places of the edge's bends: "
    "keep its distance level, or at its least, through each bend.";

bool Sound(const Body& body) { return BRepCheck_Analyzer(Data(body).shape).IsValid(); }

// A blend that met the body nowhere has taken or added no material (its
// faces may have gone with a face it took whole, so they are not counted).
bool Unchanged(double was, double now) { return std::fabs(now - was) <= 1e-9 * std::max(1.0, std::fabs(was)); }

// Whether a blend took all of the body.
bool TakenWhole(double was, double now) { return now <= 1e-9 * std::max(1.0, was); }

// The outcome of a blend that left the body as it was, or took all of it
// (a section turned round a circle can reach across the whole body).
Outcome Changed(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  const double was = VolumeOf(before), now = VolumeOf(after);
  if (Unchanged(was, now)) return Fail(err::NotDone, "The blend left the body as it was.");
  if (TakenWhole(was, now))
    return Fail(err::NotDone, "The blend takes the whole body: the distances reach across all of it.");
  return {};
}

// Whether the step of a region lofted round a closed edge and cut from the
// body (takes) or joined to it took or added what its sections hold, to
// within a thousandth: the sections' own sum (see SectionHeld.h) came
// within 2e-5 of the material worked out apart round a saddled oval's rim,
// while booleans that cut such a region wrongly took 1.2% to 11% too
// little, and fills round the foot of a boss on a roof joined wrongly
// added 0.2% to 0.35% too little, leaving bodies that passed every other
// check (sound fills came within 5e-4 of their sections).
constexpr double kHeldBySections = 1e-3;
// The most a region's step may leave its measure uncertain by, as a share
// of what it moved (the tests' blends at most 1.4e-4).
constexpr double kUnsettledStep = 1e-3;

bool MovesWhatSectionsHold(const VolumeChange& step, double held, bool takes) {
  const double moved = takes ? -step.change : step.change;
  return std::fabs(moved - held) <= kHeldBySections * held + 2 * step.error;
}

// Whether the step of a chamfer whose triangles fold over one another past
// the bends of an edge that does not lie in a plane took what they hold
// (see HeldBetween), or of a bevel past the bends of a flat edge (taken, or
// at a concave edge joined; see HeldAcrossCreases): no more than the most,
// and where the region is the
// bevel's only one no less than the least (others taken first may have
// taken some of its material), each past those parts of the most and
// twice the step's error, which must itself be finer than the margin above
// the most. Round a saddled oval's rim its made pieces took from 2.6e-5 of
// the most under the least (held level through a bend) to 6.7e-5 under the
// most, their measures' errors under 1e-6 of it, and the unions of peaks'
// triangles (worked out apart) lie from 1.6e-5 to 3.8e-5 under the most
// of the parts short of the polar lines, but for deeper peaks over it (by
// 1.3e-5 of it about one of 1.55, 5e-5 about 1.6), whose tongue's parts
// are added (see HeldPastBetween);
// booleans that went wrong on pieces cut thin across a peak's fold took
// 0.9% to 54% too little, 3.4e-5 of it more than the most, or 1.4e-4 too
// much measured only to 7.5e-4, leaving bodies that passed every other
// check.
constexpr double kHeldBelowLeast = 1e-4, kHeldAboveMost = 1e-5;
// Panels of Gauss's rule between the law's places: 16 came within 4.2e-6
// of the bounds on 128 round that rim.
constexpr int kHeldPanels = 16;

bool TakesWhatFoldedSectionsHold(const VolumeChange& step, const HeldBounds& held, bool alone, bool convex) {
  const double taken = convex ? -step.change : step.change, above = kHeldAboveMost * held.most;
  return step.error <= above && taken <= held.most + above + 2 * step.error &&
         (!alone || taken >= held.least - kHeldBelowLeast * held.most - 2 * step.error);
}

// Whether the cut of a peak's tongue, taken after the region's other
// solids, changed faces that close on one another (see TongueCloses) and
// took a share of what its parts hold past their cut (see
// HeldPastBetween: the sides' sweeps take some of it first, and it counts
// parts folded over one another more than once). About the tightest place
// of the saddled oval's half rim tongues took 0.12 to 0.63 of it; cuts the
// booleans missed, their faces running close beside the sweeps', came
// within 5e-5 of it of taking nothing and left a sound body short by all
// the tongue takes (1.7e-5 of a chamfer of 1.45 falling to 1.33 half a
// radian either side), within what the triangles hold. Shares so far apart
// are told by the rough measure (within 3e-9 of the fine one there, at a
// quarter of its work).
constexpr double kTongueTakesLeast = 0.02;
// How nearly the faces a tongue's cut changed must close on one another,
// of what it took (the change measured from two points differs by as much
// as they fail to; see RoughChangeOfVolume). About the same place, a
// lopsided peak of 1.58 falling to 1.50 and 1.44 half a radian either
// side: its tongue's cut took 3.05e-4 from the middle of the faces' box,
// those faces failing to close by a sixth of it, and the body, sound, came
// out 1.1e-6 short; taken again at the peak's finer resolution the same
// tongue closed within 2e-4 of it and the body came within 5e-8. Of the
// peaks' tongues in the tests, cuts taken cleanly closed within 1.5e-2;
// those that did not, by 0.17 to 2.8 of it, and one the cuts missed (its
// margin kept at the first), taking 7.8e-9, by 7 times that: taken again
// so, it took the 1.7e-4 that body lacked.
constexpr double kTongueClosesWithin = 0.05;

bool TongueCloses(const VolumeChange& step) {
  return step.error <= kTongueClosesWithin * -step.change;
}

// How nearly the faces a creased region's cut round a closed edge changed
// must close on one another, of what it took, where the cut is made again
// (see Bevels). Round the saddled oval's rim seamed 0.0643 round from the
// end of its major axis (moved to where it bends least), chamfered 1.2634,
// the cut took 17.393 from the middle of the faces' box, those failing to
// close by 1.1e-3 of it, and left a body the checker did not pass (the
// sections take 17.3475); its crease lofted through kCreaseSpansAgain
// spans, it closed within 2.8e-7 and came within 2.4e-7.
constexpr double kCreasedCutClosing = 1e-5;

bool CreasedCutCloses(const VolumeChange& taken) {
  return taken.error <= kCreasedCutClosing * std::fabs(taken.change);
}

bool TongueTaken(const VolumeChange& step, double held) {
  return -step.change >= kTongueTakesLeast * held && TongueCloses(step);
}

// A blend whose regions are all taken (or all joined) moves the body's
// volume that way as a whole, by more than the measure's error (a
// boolean that missed the contact along a region tangent to the faces may
// take nothing and leave a sound body); one of both kinds may do either.
// With measured, the change from before to after is that one.
Outcome AllMoveVolume(const TopoDS_Shape& before, const TopoDS_Shape& after,
                      const std::vector<std::pair<BodyPtr, bool>>& regions, const std::vector<EllipticalEdge>& edges,
                      const VolumeChange* measured) {
  const auto taken = [](const std::pair<BodyPtr, bool>& region) { return region.second; };
  const bool allTaken = std::all_of(regions.begin(), regions.end(), taken);
  if (!allTaken && std::any_of(regions.begin(), regions.end(), taken)) return {};
  const Ref culprit = edges.size() == 1 ? edges.front().edge : Ref{};
  return Guard([&] {
    return measured ? MovesVolume(*measured, allTaken, true, culprit) : MovesVolume(before, after, allTaken, true, culprit);
  });
}

// The solids of the shape made one where they share faces whole (the
// union of a fill glued to the body may keep the fill a solid of its own
// against it): the shared faces go, the rest make one closed shell. False,
// the shape untouched, where that leaves no one sound closed solid.
bool MergeSharingSolids(TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape faceSolids;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_FACE, TopAbs_SOLID, faceSolids);
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  int shared = 0;
  for (int i = 1; i <= faceSolids.Extent(); ++i) {
    if (faceSolids(i).Extent() > 1) {
      ++shared;
      continue;
    }
    // The face as its solid has it, sense included.
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
      if (it.Current().IsSame(faceSolids.FindKey(i))) {
        builder.Add(shell, it.Current());
        break;
      }
  }
  if (shared == 0) return false;
  shell.Closed(BRep_Tool::IsClosed(shell));
  if (!shell.Closed()) return false;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  if (VolumeOf(solid) < 0) solid.Reverse();
  if (!BRepCheck_Analyzer(solid).IsValid()) return false;
  shape = solid;
  return true;
}

// How far a fill's join may move the body's volume from the fill's own,
// of the fill.
constexpr double kFillJoined = 1e-3;
// How far a bevel's fill join may move the body's volume from the fill's
// own, of the fill, before the region joined whole is tried too: past what
// the two volumes, measured alike, stray (up to 3.7e-7 in the tests).
constexpr double kFillMeasured = 1e-6;
// The same for a bend held level: along the tests' pocket's floor, level
// at 1.5 over 0.0002 to 0.0003 of the turn either side of its bends, the
// lumps' join lost 5.7e-7 to 1.4e-6 of the fill, the region joined whole
// 6e-8. (Taken so for every fill, the fill measured plainly, the tests'
// other bevels past their bends tried the whole join 13 times over, for
// 3 s; measured alike, their joins stray up to 3.7e-7.)
constexpr double kLevelFillMeasured = 1e-7;

// The fill outside the body joined to it (the fill is used up), the faces
// on which they touch taken as touching in part, else as shared whole: the
// booleans may lose a sliver or the whole body either way where the fill
// meets a face tangentially, which the result's soundness and its volume
// (the two bodies' together) tell. Each is tried on copies. With uncrossed
// (a creased fill ending flush with the faces at an open edge's ends, where
// a join of the right volume may leave faces overlapping) a join whose
// faces cross is not taken either.
Outcome JoinFill(Body& fill, Body& body, bool uncrossed = false) {
  // Measured finely: the plain measure strays by far more than a sliver.
  const auto volume = [](const Body& b) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(Data(b).shape, props, 1e-7);
    return props.Mass();
  };
  const auto solids = [](const Body& b) {
    int count = 0;
    for (TopExp_Explorer it(Data(b).shape, TopAbs_SOLID); it.More(); it.Next()) ++count;
    return count;
  };
  const double fillVolume = volume(fill), total = volume(body) + fillVolume;
  const int bodySolids = solids(body);
  for (const int glue : {0, 1, 2}) {
    BodyPtr tool, blank;
    if (Outcome copied = Copy(fill, tool); !copied.ok()) return copied;
    if (Outcome copied = Copy(body, blank); !copied.ok()) return copied;
    // The fill joins the body: a fill left beside it, touching, is a
    // second solid.
    const Outcome united = glue < 2 ? UniteTouching(*tool, *blank, glue == 1) : Unite(*tool, *blank);
    if (united.ok() && solids(*blank) > bodySolids && bodySolids == 1) {
      TopoDS_Shape merged = Data(*blank).shape;
      if (MergeSharingSolids(merged)) {
        BodyData joined;
        joined.SetShape(merged);
        CarryAttributes({&Data(*blank)}, nullptr, joined);
        Data(*blank).TakeFrom(joined);
      }
    }
    if (!united.ok() || !IsClosed(*blank) || !Sound(*blank) ||
        solids(*blank) > bodySolids || std::fabs(volume(*blank) - total) > kFillJoined * fillVolume ||
        (uncrossed && SelfInterferes(Data(*blank).shape)))
      continue;
    Data(body).TakeFrom(Data(*blank));
    Data(fill).SetShape(TopoDS_Shape());
    return {};
  }
  return Fail(err::NotDone, kFillNotJoined);
}

// The face's outward normal and the direction across the edge into the face.
bool IntoFace(const TopoDS_Face& face, const gp_Pnt& middle, const gp_Dir& along, double step, gp_Dir& into,
              gp_Dir& normal) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  gp_Dir n = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  normal = n;
  gp_Vec across = gp_Vec(n).Crossed(gp_Vec(along));
  if (across.Magnitude() < 1e-12) return false;
  across.Normalize();
  const gp_Pln plane = surface.Plane();
  for (int sign : {1, -1}) {
    const gp_Pnt probe = middle.Translated(across * (sign * step));
    double u = 0, v = 0;
    ElSLib::Parameters(plane, probe, u, v);
    BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), Precision::Confusion());
    if (classifier.State() == TopAbs_IN) {
      into = gp_Dir(across * sign);
      return true;
    }
  }
  return false;
}

// The straight edge's ends, the directions across it into its left and
// right faces, and whether the material lies between them.
struct EdgeFrame {
  gp_Pnt start, end;
  gp_Dir intoLeft, intoRight;
  bool convex = true;
  TopoDS_Face left, right;
};

Outcome FrameOf(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref, EdgeFrame& frame) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line)
    return Fail(err::NotDone, "Only straight edges between flat faces can be blended this way.", ref);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  frame.start = curve.Value(reversed ? curve.LastParameter() : curve.FirstParameter());
  frame.end = curve.Value(reversed ? curve.FirstParameter() : curve.LastParameter());
  const double length = frame.start.Distance(frame.end);
  if (!(length > 0)) return Fail(err::BadArgument, {}, ref);
  const gp_Dir along(gp_Vec(frame.start, frame.end));
  const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  gp_Dir normalLeft, normalRight;
  if (!IntoFace(left, middle, along, kStep * length, frame.intoLeft, normalLeft) ||
      !IntoFace(right, middle, along, kStep * length, frame.intoRight, normalRight))
    return Fail(err::NotDone, "Only straight edges between flat faces can be blended this way.", ref);
  if (frame.intoLeft.IsParallel(frame.intoRight, 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
  frame.convex = gp_Vec(normalLeft).Dot(gp_Vec(frame.intoRight)) < 0;
  frame.left = left;
  frame.right = right;
  return {};
}

// True where the point of the flat face's plane lies on the face (its
// boundary included).
bool WithinFlatFace(const TopoDS_Face& face, const gp_Pnt& point) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  double u = 0, v = 0;
  ElSLib::Parameters(surface.Plane(), point, u, v);
  BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), 1e-7);
  return classifier.State() != TopAbs_OUT;
}

// Whether the contacts of the straight edge's section at the distances lie
// on the flat faces beside it, all along but near its ends, where they may
// leave them for a face leaning across the end (a blend made there before).
// A contact off its face has no face to meet: the section would cut through
// the faces beyond it.
bool ContactsOnFlatFaces(const TopoDS_Face& left, const TopoDS_Face& right, const gp_Pnt& start, const gp_Pnt& end,
                         const gp_Dir& intoLeft, const gp_Dir& intoRight, double toLeft, double toRight) {
  const gp_Vec run(start, end);
  for (int k = 1; k < 10; ++k) {
    const gp_Pnt corner = start.Translated(run * (0.1 * k));
    if (!WithinFlatFace(left, corner.Translated(gp_Vec(intoLeft) * toLeft)) ||
        !WithinFlatFace(right, corner.Translated(gp_Vec(intoRight) * toRight)))
      return false;
  }
  return true;
}

// Places along the edge where a fillet's arcs are looked at against the
// faces.
constexpr int kArcSamples = 64;

// Whether any sampled section's arc leaves the face it meets, just past the
// contact: its point there lies out of the material beyond the face (a
// convex face curving away faster than the arc turns). With 2.45 across a
// saddled oval's roof of radius 8 and 0.3 down its wall, at the ends of the
// minor axis the arc's pole lies 0.37 above the rim and the arc turns 0.116
// at the roof's contact against the roof's 0.125: made, the blend took 0.7%
// more than its sections worked out apart.
bool ArcLeavesFace(const BRepAdaptor_Curve& curve, const SpaceSectionAt& section, const TopoDS_Face& inner,
                   const TopoDS_Face& outer) {
  const Handle(Geom_Surface) innerSurface = BRep_Tool::Surface(inner), outerSurface = BRep_Tool::Surface(outer);
  if (innerSurface.IsNull() || outerSurface.IsNull()) return false;
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  FaceFoot onInner(inner, innerSurface), onOuter(outer, outerSurface);
  const auto outside = [](FaceFoot& on, const gp_Pnt& p, const gp_Dir& away, double scale) {
    return on.Find(p) && gp_Vec(on.foot, p).Dot(gp_Vec(away)) > 1e-7 * scale;
  };
  for (int k = 0; k < kArcSamples; ++k) {
    SpaceSection s;
    if (!section(first + (last - first) * (k + 0.5) / kArcSamples, s)) continue;
    const Handle(Geom_BezierCurve) arc = QuarterEllipse(s.inner, s.pole, s.outer);
    const double scale = std::max(1.0, s.inner.Distance(s.outer));
    if (outside(onInner, arc->Value(0.02), s.awayInner, scale) || outside(onOuter, arc->Value(0.98), s.awayOuter, scale))
      return true;
  }
  return false;
}

// True when the point lies on the face's surface.
bool OnSurface(const TopoDS_Face& face, const gp_Pnt& point, double tolerance) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  GeomAPI_ProjectPointOnSurf foot(point, surface);
  return foot.IsDone() && foot.NbPoints() > 0 && foot.LowerDistance() <= tolerance;
}

// The section at the start of the edge: between the corner, the points at
// the two distances across each face and the elliptical arc joining them.
Outcome Section(const gp_Pnt& corner, const gp_Pnt& onLeft, const gp_Pnt& onRight, const Ref& ref, TopoDS_Face& face,
                bool circleAsCircle = false) {
  // The arc is the affine image of a quarter circle: a rational quadratic
  // with the corner as its middle control point, as a B-spline: the
  // library's check of faces against each other fails on every face swept
  // or turned from a Bezier curve.
  const Handle(Geom_BSplineCurve) arc = GeomConvert::CurveToBSplineCurve(QuarterEllipse(onLeft, corner, onRight));
  TopoDS_Edge arcEdge = BRepBuilderAPI_MakeEdge(arc).Edge();
  // Equal distances across faces at a right angle make the arc a circle:
  // held as one, the swept face is the cylinder a rounding of that radius
  // makes, and a rounding run along the rim next meets it as it meets a
  // rounding's (one of the rim's own radius, reaching its centre, the
  // library makes on the cylinder and fails on the spline).
  if (circleAsCircle)
    if (const TopoDS_Edge circular = CircleOfArc(arcEdge); !circular.IsNull()) arcEdge = circular;
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(onRight, corner).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(corner, onLeft).Edge());
  wire.Add(arcEdge);
  if (!wire.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  BRepBuilderAPI_MakeFace section(wire.Wire(), Standard_True);
  if (!section.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  face = section.Face();
  return {};
}

// The section made half way along a circular edge, turned back to the
// edge's start and about the circle's axis through the edge's angle. A
// section reaching across the axis is cut there and each side turned on
// its own: together they are the union of the sections all along, creased
// where the sections of neighbouring edges meet (a rounded corner's rim
// blended past its radius meets at a sharp corner).
Outcome TurnFromMiddle(const TopoDS_Face& section, const gp_Circ& circle, double first, double middle, double last,
                       const Ref& ref, TopoDS_Shape& out) {
  gp_Trsf back;
  back.SetRotation(circle.Axis(), first - middle);
  BRepBuilderAPI_Transform atStart(section, back, Standard_True);
  if (!atStart.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  if (!TurnedSection(atStart.Shape(), circle.Axis(), last - first, out))
    return Fail(err::NotDone, "The blend's solid could not be made.", ref);
  return {};
}

// The region of a circular edge: the section at its start turned about the
// circle's axis through the edge's angle. The faces must run straight away
// from the edge (planes across the axis, coaxial cylinders and cones), so
// that each side of the section lies on its face all round.
Outcome CircularRegion(const TopoDS_Face& left, const TopoDS_Face& right, const BRepAdaptor_Curve& curve,
                       const EllipticalEdge& spec, BodyPtr& region, bool& convex) {
  // Measured half way along, clear of a seam at the ends; the section is
  // then turned back to the start.
  const double first = curve.FirstParameter(), last = curve.LastParameter(), middle = (first + last) / 2;
  gp_Pnt start;
  gp_Vec tangent;
  curve.D1(middle, start, tangent);
  const gp_Circ circle = curve.Circle();
  const double step = kStep * circle.Radius();
  if (tangent.Magnitude() < 1e-12) return Fail(err::BadArgument, {}, spec.edge);
  const gp_Dir along(tangent);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  if (!IntoCurvedFace(left, start, along, step, intoLeft, normalLeft) ||
      !IntoCurvedFace(right, start, along, step, intoRight, normalRight))
    return Fail(err::NotDone, "The faces at the curved edge could not be measured.", spec.edge);
  if (intoLeft.IsParallel(intoRight, 1e-9))
    return Fail(err::NotDone, "The faces at the edge meet flat.", spec.edge);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
  const gp_Pnt onLeft = start.Translated(gp_Vec(intoLeft) * spec.left);
  const gp_Pnt onRight = start.Translated(gp_Vec(intoRight) * spec.right);
  const double tolerance = 1e-7 * std::max({1.0, spec.left, spec.right});
  if (!OnSurface(left, onLeft, tolerance) || !OnSurface(right, onRight, tolerance))
    return Fail(err::NotDone,
                "Elliptical blends on curved edges need faces that run straight away from the edge.", spec.edge);
  TopoDS_Face section;
  if (Outcome made = Section(start, onLeft, onRight, spec.edge, section); !made.ok()) return made;
  TopoDS_Shape turned;
  if (Outcome made = TurnFromMiddle(section, circle, first, middle, last, spec.edge, turned); !made.ok()) return made;
  region = MakeBody(turned);
  return {};
}

// The distance at the circle parameter, straight between the law's points
// and held beyond them.
double DistanceAt(const std::vector<std::pair<double, double>>& law, double t) { return DistanceOnLaw(law, t); }

// The law over the span from..to, in the span's own 0..1.
Handle(Law_BSpFunc) ScaleLaw(const std::vector<std::pair<double, double>>& law, double from, double to) {
  std::vector<std::pair<double, double>> pieces{{0.0, DistanceAt(law, from)}};
  for (const auto& [t, d] : law)
    if (t > from + 1e-12 && t < to - 1e-12) pieces.emplace_back((t - from) / (to - from), d);
  pieces.emplace_back(1.0, DistanceAt(law, to));
  const int n = static_cast<int>(pieces.size());
  TColStd_Array1OfReal values(1, n), knots(1, n);
  TColStd_Array1OfInteger mults(1, n);
  for (int k = 1; k <= n; ++k) {
    values(k) = pieces[static_cast<std::size_t>(k - 1)].second;
    knots(k) = pieces[static_cast<std::size_t>(k - 1)].first;
    mults(k) = k == 1 || k == n ? 2 : 1;
  }
  return new Law_BSpFunc(new Law_BSpline(values, knots, mults, 1), 0, 1);
}

// Samples along a curved edge at which its faces are measured.
constexpr int kFrameSamples = 9;
// How closely a section carried along an edge is fitted, of the edge's
// size; the library's own fit and angle.
constexpr double kSweepFit = 1e-6, kLibrarySweepFit = 1e-4, kLibrarySweepAngle = 1e-2;
// Law points closer than this share of the edge's parameter cut one piece.
constexpr double kLawCutApart = 1e-6;

// The pieces first..last is swept in, halved when halve asks: one between
// each two of the law's points, whose scale is then straight along each.
std::vector<std::pair<double, double>> LawSpans(const std::vector<std::pair<double, double>>& law, double first,
                                                double last, bool halve) {
  std::vector<double> cuts{first, last};
  if (halve) cuts.push_back((first + last) / 2);
  for (const auto& [t, d] : law)
    if (t > first + kLawCutApart * (last - first) && t < last - kLawCutApart * (last - first)) cuts.push_back(t);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(),
                         [&](double a, double b) { return b - a < kLawCutApart * (last - first); }),
             cuts.end());
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) spans.emplace_back(cuts[i], cuts[i + 1]);
  return spans;
}

// How far the curve reaches from its start at the frame samples: the
// edge's size, for its steps and fits.
double ReachFromStart(const BRepAdaptor_Curve& curve, double first, double last) {
  double size = 0;
  for (int k = 1; k <= kFrameSamples; ++k)
    size = std::max(size, curve.Value(first).Distance(curve.Value(first + (last - first) * k / kFrameSamples)));
  return size;
}

// Across a flat curved edge (one lying in a plane), the directions into its
// faces in the frame that runs along it: the curve's normal in its plane
// (towards the left of the tangent seen from the plane's normal) and the
// plane's normal.
struct SweptFrame {
  gp_Dir binormal;
  double leftNormal = 0, leftBinormal = 0, rightNormal = 0, rightBinormal = 0;
  bool convex = true;
};

// Measures the faces along the flat curved edge: each must run straight
// away from it at one angle to the edge's plane all along (a flat face
// round a flat edge, a face swept straight across it), so that a section
// carried along the edge in its moving frame keeps its sides on the faces.
// The most the section reaches into each face is checked on the faces.
Outcome MeasureSweptFrame(const TopoDS_Face& left, const TopoDS_Face& right, const TopoDS_Edge& edge,
                          double reachLeft, double reachRight, const Ref& ref, SweptFrame& frame) {
  const char* const notStraight = "Elliptical blends on curved edges need faces that run straight away from the edge.";
  BRepLib_FindSurface plane(edge, Precision::Confusion(), Standard_True);
  if (!plane.Found()) return Fail(err::NotDone, "Elliptical blends on curved edges need an edge that lies flat.", ref);
  const Handle(Geom_Plane) flat = Handle(Geom_Plane)::DownCast(plane.Surface());
  if (flat.IsNull()) return Fail(err::NotDone, "Elliptical blends on curved edges need an edge that lies flat.", ref);
  frame.binormal = flat->Pln().Axis().Direction();
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  double size = 0;
  for (int k = 0; k < kFrameSamples; ++k) size = std::max(size, curve.Value(first).Distance(curve.Value(first + (last - first) * (k + 0.5) / kFrameSamples)));
  const double step = kStep * std::max(size, Precision::Confusion());
  const double tolerance = 1e-7 * std::max({1.0, reachLeft, reachRight});
  for (int k = 0; k < kFrameSamples; ++k) {
    gp_Pnt at;
    gp_Vec tangent;
    curve.D1(first + (last - first) * (k + 0.5) / kFrameSamples, at, tangent);
    if (tangent.Magnitude() < 1e-12) return Fail(err::BadArgument, {}, ref);
    const gp_Dir along(tangent);
    const gp_Dir normal(gp_Vec(frame.binormal).Crossed(gp_Vec(along)));
    gp_Dir intoLeft, intoRight, normalLeft, normalRight;
    if (!IntoCurvedFace(left, at, along, step, intoLeft, normalLeft) ||
        !IntoCurvedFace(right, at, along, step, intoRight, normalRight))
      return Fail(err::NotDone, "The faces at the curved edge could not be measured.", ref);
    if (intoLeft.IsParallel(intoRight, 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
    const double ln = gp_Vec(intoLeft).Dot(gp_Vec(normal)), lb = gp_Vec(intoLeft).Dot(gp_Vec(frame.binormal));
    const double rn = gp_Vec(intoRight).Dot(gp_Vec(normal)), rb = gp_Vec(intoRight).Dot(gp_Vec(frame.binormal));
    if (k == 0) {
      frame.leftNormal = ln, frame.leftBinormal = lb, frame.rightNormal = rn, frame.rightBinormal = rb;
      frame.convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
    } else if (std::fabs(ln - frame.leftNormal) + std::fabs(lb - frame.leftBinormal) +
                   std::fabs(rn - frame.rightNormal) + std::fabs(rb - frame.rightBinormal) >
               1e-6) {
      return Fail(err::NotDone, notStraight, ref);
    }
    if (!OnSurface(left, at.Translated(gp_Vec(intoLeft) * reachLeft), tolerance) ||
        !OnSurface(right, at.Translated(gp_Vec(intoRight) * reachRight), tolerance))
      return Fail(err::NotDone, notStraight, ref);
  }
  return {};
}

// The section's directions into the faces at the edge's start.
void StartDirections(const BRepAdaptor_Curve& curve, const SweptFrame& frame, gp_Pnt& start, gp_Dir& intoLeft,
                     gp_Dir& intoRight) {
  gp_Vec tangent;
  curve.D1(curve.FirstParameter(), start, tangent);
  const gp_Vec normal = gp_Vec(frame.binormal).Crossed(tangent).Normalized();
  intoLeft = gp_Dir(normal * frame.leftNormal + gp_Vec(frame.binormal) * frame.leftBinormal);
  intoRight = gp_Dir(normal * frame.rightNormal + gp_Vec(frame.binormal) * frame.rightBinormal);
}

// Samples along a flat curved edge at which its bends are measured.
constexpr int kBendSamples = 512;

// The radii of the tightest bends of a flat curved edge turning to its left
// and to its right (seen from its plane's normal, the binormal); infinite
// where it never turns that way. A section carried along the edge folds
// where a point of it reaches across the edge to the centre of a bend.
struct Bends {
  double left = HUGE_VAL, right = HUGE_VAL;
  // Whether any of the points (offsets across the edge towards its left)
  // reaches the centre of a bend or past it.
  bool Reached(std::initializer_list<double> across) const {
    for (const double a : across)
      if ((a > 0 && a >= left * (1 - 1e-9)) || (a < 0 && -a >= right * (1 - 1e-9))) return true;
    return false;
  }
};

Bends TightestBends(const TopoDS_Edge& edge, const gp_Dir& binormal) {
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  Bends bends;
  for (int k = 0; k <= kBendSamples; ++k) {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(first + (last - first) * k / kBendSamples, p, d1, d2);
    const double speed = d1.Magnitude();
    if (speed < 1e-12) continue;
    const double bend = d1.Crossed(d2).Dot(gp_Vec(binormal)) / (speed * speed * speed);
    if (bend > 0) bends.left = std::min(bends.left, 1 / bend);
    if (bend < 0) bends.right = std::min(bends.right, -1 / bend);
  }
  return bends;
}

// The part of a section that reaches back past the corner only keeps its
// sides off the body's faces: it is shortened from the given reach until
// the section (at the offsets across the edge for the reach) stays clear of
// the bends. Nothing when the contacts alone reach them.
template <typename Across>
std::optional<double> BackReach(const Bends& bends, double contactLeft, double contactRight, double reach,
                                Across across) {
  if (bends.Reached({contactLeft, contactRight})) return std::nullopt;
  for (int k = 0; k < 60; ++k)
    if (const double shorter = std::ldexp(reach, -k); !across(shorter)) return shorter;
  return 0.0;
}

// The piece of a region made in parts, turned outside out where it came
// inside out, joined to those made before.
Outcome JoinPiece(TopoDS_Shape piece, const Ref& ref, TopoDS_Shape& solid) {
  piece = Outward(piece);
  if (solid.IsNull()) {
    solid = piece;
    return {};
  }
  BRepAlgoAPI_Fuse joined(solid, piece);
  if (!joined.IsDone() || joined.HasErrors()) return Fail(err::NotDone, "The blend's solid could not be made.", ref);
  solid = joined.Shape();
  return {};
}

// The section wire carried along the edge in its moving frame (the edge's
// plane's normal held as the binormal) into a solid. A closed edge is
// swept in two halves, each closed by its end sections, and they are
// joined: a sweep closed on itself makes no sound solid.
// With a law (edge parameter, scale; rising) the section is scaled about
// the edge by it, straight between its points.
Outcome SweepAlongEdge(const TopoDS_Edge& edge, const gp_Dir& binormal, const TopoDS_Wire& section, const Ref& ref,
                       TopoDS_Shape& out, const std::vector<std::pair<double, double>>& law = {}) {
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const bool closed = BRep_Tool::IsClosed(edge) || curve.Value(first).Distance(curve.Value(last)) < Precision::Confusion();
  // With a law, a piece between each two of its points: the fit of a scale
  // that kinks inside a piece strayed by 2.6e-6 of the volume either way.
  const std::vector<std::pair<double, double>> spans = LawSpans(law, first, last, closed);
  // The frame of the edge at a parameter: the section moves with it.
  const auto frameAt = [&](double t) {
    gp_Pnt p;
    gp_Vec tangent;
    curve.D1(t, p, tangent);
    return gp_Ax3(p, gp_Dir(tangent), gp_Dir(gp_Vec(binormal).Crossed(tangent)));
  };
  // The sweep's surfaces are fitted within a millionth of the edge's size,
  // never coarser than the library's own 1e-4: fitted at 1e-4, a bevel by
  // points round a 4.9 by 2.9 oval took 1.4e-6 of its volume too much, and
  // one round a 6 by 2.5 oval was refused as taking more than its region
  // holds.
  const double size = ReachFromStart(curve, first, last);
  const double fit = std::clamp(kSweepFit * size, Precision::Confusion(), kLibrarySweepFit);
  out.Nullify();
  for (const auto& [from, to] : spans) {
    gp_Trsf move;
    move.SetDisplacement(frameAt(first), frameAt(from));
    const TopoDS_Wire placed = TopoDS::Wire(BRepBuilderAPI_Transform(section, move, Standard_True).Shape());
    double f = 0, l = 0;
    TopLoc_Location location;
    const Handle(Geom_Curve) c = BRep_Tool::Curve(edge, location, f, l);
    if (c.IsNull()) return Fail(err::NotDone, "The blend's solid could not be made.", ref);
    TopoDS_Edge piece = BRepBuilderAPI_MakeEdge(c, from, to).Edge();
    if (!location.IsIdentity()) piece.Location(location);
    BRepOffsetAPI_MakePipeShell pipe(BRepBuilderAPI_MakeWire(piece).Wire());
    pipe.SetMode(binormal);
    pipe.SetTolerance(fit, fit, kLibrarySweepAngle);
    if (law.empty()) {
      pipe.Add(placed);
    } else {
      pipe.SetLaw(placed, ScaleLaw(law, from, to), Standard_False, Standard_False);
    }
    pipe.Build();
    if (!pipe.IsDone() || !pipe.MakeSolid()) return Fail(err::NotDone, "The blend's solid could not be made.", ref);
    if (Outcome joined = JoinPiece(pipe.Shape(), ref, out); !joined.ok()) return joined;
  }
  return {};
}

// The region of a flat curved edge other than a circle: the section at the
// edge's start carried along it (carried says so). With onlyAsked, a region that would be
// creased past the bends is not made (creased says so, the region stays
// empty): its edge is blended again once its seam has moved.
Outcome SweptRegion(const TopoDS_Face& left, const TopoDS_Face& right, const TopoDS_Edge& edge,
                    const EllipticalEdge& spec, BodyPtr& region, bool& convex, bool& creased, bool onlyAsked,
                    bool* carried = nullptr) {
  SweptFrame frame;
  if (Outcome measured = MeasureSweptFrame(left, right, edge, spec.left, spec.right, spec.edge, frame); !measured.ok())
    return measured;
  convex = frame.convex;
  BRepAdaptor_Curve curve(edge);
  gp_Pnt start;
  gp_Dir intoLeft, intoRight;
  StartDirections(curve, frame, start, intoLeft, intoRight);
  const Bends bends = TightestBends(edge, frame.binormal);
  const double l = spec.left * frame.leftNormal, r = spec.right * frame.rightNormal;
  const std::optional<double> backReach =
      BackReach(bends, l, r, 0.5 * std::max(spec.left, spec.right), [&](double reach) {
        return bends.Reached({l - reach * frame.rightNormal, r - reach * frame.leftNormal,
                              -reach * (frame.leftNormal + frame.rightNormal)});
      });
  if (!backReach) {
    // The sections reach past the centre of a bend: their union is cut
    // where they fold and creased there.
    const BendBlend past{edge,           frame.binormal,      frame.leftNormal, frame.leftBinormal, frame.rightNormal,
                         frame.rightBinormal, spec.left, spec.right, frame.convex};
    TopoDS_Shape swept;
    creased = true;  // and its refusals stand: sections lofted instead would fold
    if (onlyAsked) return {};
    const Outcome made = frame.convex ? BlendPastBend(past, swept) : BlendFillPastBend(past, swept);
    if (!made.ok()) return Fail(made.error, made.text, spec.edge);
    region = MakeBody(swept);
    return {};
  }
  const double reach = *backReach;
  // The section reaches back past the corner, away from both faces, so
  // that no side of the swept solid lies on a face of the body (which the
  // booleans tell apart poorly from spline sides): the part past the
  // corner lies outside the material of a convex edge and inside that of a
  // concave one, and changes nothing.
  const gp_Pnt onLeft = start.Translated(gp_Vec(intoLeft) * spec.left);
  const gp_Pnt onRight = start.Translated(gp_Vec(intoRight) * spec.right);
  const gp_Vec awayLeft = -gp_Vec(intoRight) * reach, awayRight = -gp_Vec(intoLeft) * reach;
    BRepBuilderAPI_MakePolygon back(onRight, onRight.Translated(awayRight),
                                  start.Translated(awayLeft + awayRight), onLeft.Translated(awayLeft));
  back.Add(onLeft);
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(QuarterEllipse(onLeft, start, onRight)).Edge());
  wire.Add(back.Wire());
  if (!back.IsDone() || !wire.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", spec.edge);
  TopoDS_Shape swept;
  if (Outcome made = SweepAlongEdge(edge, frame.binormal, wire.Wire(), spec.edge, swept); !made.ok()) return made;
  region = MakeBody(swept);
  if (carried) *carried = true;
  return {};
}

// One section across an edge between faces that need not run straight
// away from it: the corner, the contact points at the distances on each
// face (chords in the plane across the edge) and the outward normals
// there.
struct CrossSection {
  gp_Pnt corner, onLeft, onRight;
  gp_Dir along, normalLeft, normalRight, intoLeft, intoRight;
};

Outcome CrossSectionAt(const TopoDS_Face& left, const TopoDS_Face& right, const BRepAdaptor_Curve& curve, double t,
                       double toLeft, double toRight, double step, const Ref& ref, CrossSection& out, bool& convex,
                       const TopTools_IndexedDataMapOfShapeListOfShape* edgeFaces, bool anyStart = false) {
  gp_Vec tangent;
  curve.D1(t, out.corner, tangent);
  if (tangent.Magnitude() < 1e-12) return Fail(err::BadArgument, {}, ref);
  out.along = gp_Dir(tangent);
  gp_Dir atLeft, atRight;
  if (!IntoCurvedFace(left, out.corner, out.along, step, out.intoLeft, atLeft) ||
      !IntoCurvedFace(right, out.corner, out.along, step, out.intoRight, atRight))
    return Fail(err::NotDone, "The faces at the curved edge could not be measured.", ref);
  if (out.intoLeft.IsParallel(out.intoRight, 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
  convex = gp_Vec(atLeft).Dot(gp_Vec(out.intoRight)) < 0;
  if (!ContactBeside(left, right, edgeFaces, out.corner, out.along, out.intoLeft, toLeft, out.onLeft, out.normalLeft,
                    anyStart) ||
      !ContactBeside(right, left, edgeFaces, out.corner, out.along, out.intoRight, toRight, out.onRight,
                     out.normalRight, anyStart))
    return Fail(err::NotDone, kBlendPastFace, ref);
  return {};
}

// Of a bevel's line between its contacts: how far (of its length) it runs
// on past each where the lofted region along the contacts could not be cut
// (see LoftedRegion).
constexpr double kLoftedBevelRunOn = 0.05;

// The middle pole of the section's quarter ellipse: where the faces'
// tangents at the contacts meet in the plane across the edge (the corner
// itself between flat faces).
Outcome ArcPole(const CrossSection& at, const Ref& ref, gp_Pnt& pole) {
  const gp_Vec tangentLeft = gp_Vec(at.along).Crossed(gp_Vec(at.normalLeft)).Normalized();
  const gp_Vec tangentRight = gp_Vec(at.along).Crossed(gp_Vec(at.normalRight)).Normalized();
  const gp_Vec cross = tangentLeft.Crossed(tangentRight);
  if (cross.Magnitude() < 1e-6) return Fail(err::NotDone, "The faces at the contacts of the blend run parallel.", ref);
  const gp_Vec gap(at.onLeft, at.onRight);
  const double a = gap.Crossed(tangentRight).Dot(cross) / cross.SquareMagnitude();
  pole = at.onLeft.Translated(tangentLeft * a);
  // The pole must lie ahead of both contacts, towards the edge.
  if (gp_Vec(at.onLeft, pole).Dot(gp_Vec(at.onLeft, at.corner)) <= 0 ||
      gp_Vec(at.onRight, pole).Dot(gp_Vec(at.onRight, at.corner)) <= 0)
    return Fail(err::NotDone, "The faces curve too much for an elliptical blend of these distances.", ref);
  return {};
}

// The closed wire of the section: the quarter ellipse meeting both faces
// tangentially at the contacts (or, for a bevel, the line between them,
// run on past them by runOn of its length), closed round the corner from
// outside the faces (by outside along their normals, or half the further
// contact's distance): the part past the corner lies outside the material
// of a convex edge and inside that of a concave one, and changes nothing,
// and no side lies on a face of the body.
Outcome SectionWire(const CrossSection& at, bool bevel, const Ref& ref, TopoDS_Wire& wire, double runOn = 0,
                    double outside = 0) {
  const char* const failed = "The blend's section could not be made.";
  // Away from the material beside each contact, along the face's normal.
  gp_Vec awayLeft(at.normalLeft), awayRight(at.normalRight);
  if (awayLeft.Dot(gp_Vec(at.intoRight)) > 0) awayLeft.Reverse();
  if (awayRight.Dot(gp_Vec(at.intoLeft)) > 0) awayRight.Reverse();
  const double reach =
      outside > 0 ? outside : 0.5 * std::max(at.corner.Distance(at.onLeft), at.corner.Distance(at.onRight));
  BRepBuilderAPI_MakeWire made;
  gp_Pnt fromLeft = at.onLeft, toRight = at.onRight;
  if (bevel) {
    const gp_Vec chord(at.onLeft, at.onRight);
    fromLeft.Translate(-chord * runOn);
    toRight.Translate(chord * runOn);
    made.Add(BRepBuilderAPI_MakeEdge(fromLeft, toRight).Edge());
  } else {
    gp_Pnt pole;
    if (Outcome found = ArcPole(at, ref, pole); !found.ok()) return found;
    made.Add(BRepBuilderAPI_MakeEdge(QuarterEllipse(at.onLeft, pole, at.onRight)).Edge());
  }
  BRepBuilderAPI_MakePolygon back(toRight, toRight.Translated(awayRight * reach),
                                  at.corner.Translated((awayLeft + awayRight) * reach),
                                  fromLeft.Translated(awayLeft * reach));
  back.Add(fromLeft);
  if (!back.IsDone()) return Fail(err::NotDone, failed, ref);
  made.Add(back.Wire());
  if (!made.IsDone()) return Fail(err::NotDone, failed, ref);
  wire = made.Wire();
  return {};
}

// Turns at which a section across a circular edge is checked to lie on
// the faces turned with it.
constexpr int kTurnChecks = 8;

// The region of a circular edge whose faces are surfaces of revolution
// about its axis (spheres, tori and the like): the section at the middle,
// turned back to the start and about the axis through the edge's angle, is
// exact. Faces turned other than with the circle fail with NotDone.
Outcome RevolvedRegion(const TopoDS_Face& left, const TopoDS_Face& right, const BRepAdaptor_Curve& curve,
                       double toLeft, double toRight, bool bevel, const Ref& ref, BodyPtr& region, bool& convex) {
  const double first = curve.FirstParameter(), last = curve.LastParameter(), middle = (first + last) / 2;
  const gp_Circ circle = curve.Circle();
  CrossSection at;
  if (Outcome measured =
          CrossSectionAt(left, right, curve, middle, toLeft, toRight, kStep * circle.Radius(), ref, at, convex,
                         nullptr);
      !measured.ok())
    return measured;
  const double tolerance = 1e-7 * std::max({1.0, toLeft, toRight});
  for (int k = 1; k < kTurnChecks; ++k) {
    gp_Trsf turn;
    turn.SetRotation(circle.Axis(), (last - first) * k / kTurnChecks - (middle - first));
    if (!OnSurface(left, at.onLeft.Transformed(turn), tolerance) ||
        !OnSurface(right, at.onRight.Transformed(turn), tolerance))
      return Fail(err::NotDone, "The faces at the circular edge are not turned about its axis.", ref);
  }
  TopoDS_Wire section;
  if (Outcome made = SectionWire(at, bevel, ref, section); !made.ok()) return made;
  BRepBuilderAPI_MakeFace face(section, Standard_True);
  if (!face.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  gp_Trsf back;
  back.SetRotation(circle.Axis(), first - middle);
  BRepBuilderAPI_Transform atStart(face.Face(), back, Standard_True);
  if (!atStart.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  BRepPrimAPI_MakeRevol turned(atStart.Shape(), circle.Axis(), last - first, Standard_True);
  if (!turned.IsDone() || turned.Shape().IsNull()) return Fail(err::NotDone, "The blend's solid could not be made.", ref);
  TopoDS_Shape solid = turned.Shape();
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  region = MakeBody(solid);
  return {};
}

// Points along each side of a section by which sections along a helical
// edge are compared.
constexpr int kHelicalSideSamples = 8;

// A bevel's distances changing along an edge, each face's in the edge's
// parameter (as LawOnEdge gives them).
struct SidesLaws {
  std::vector<std::pair<double, double>> left, right;
};

// The region of a convex edge lying on a helix, from the sections measured
// on its faces (see HelicalRegion, and HelicalLoftedRegion where laws gives
// distances changing along the edge: toLeft and toRight are then those at
// its middle); applies tells whether the faces carry the section along it
// by the helix's screw motion. slant, where given, becomes the least sine
// between a contact's face and the plane across the edge.
Outcome HelicalCornerRegion(const TopoDS_Shape& shape, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                            const TopoDS_Edge& edge, const Helix& helix, double toLeft, double toRight, bool bevel,
                            const Ref& ref, BodyPtr& region, bool& convex, bool& applies, double* slant = nullptr,
                            const SidesLaws* laws = nullptr, bool* broken = nullptr) {
  applies = false;
  double leastSlant = 1;
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return {};
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  const BRepAdaptor_Curve curve(edge);
  const double step = kStep * helix.radius;
  std::optional<bool> sense;
  bool mixed = false, measuredOnce = false, beyondAtMiddle = false;
  // Lofted, the sections close outside the body by one reach all along:
  // by the larger of each place's distances, the loft would bend round
  // where they cross and overshoot there (a chamfer 0.2 / 0.1 -> 0.3 / 0.4
  // along a turn of a coil took 7.5e-5 too little).
  double outside = 0;
  if (laws)
    for (const auto* law : {&laws->left, &laws->right})
      for (const auto& point : *law) outside = std::max(outside, point.second / 2);
  // The section at the parameter, of the distances.
  const auto measure = [&](double t, double onLeft, double onRight, HelicalSection& out) -> Outcome {
    CrossSection at;
    bool isConvex = true;
    if (Outcome measured =
            CrossSectionAt(left, right, curve, t, onLeft, onRight, step, ref, at, isConvex, &edgeFaces, true);
        !measured.ok()) {
      beyondAtMiddle = beyondAtMiddle || (!measuredOnce && isConvex && measured.text == kBlendPastFace);
      return measured;
    }
    measuredOnce = true;
    mixed = mixed || (sense && *sense != isConvex);
    sense = isConvex;
    out.onLeft = at.onLeft;
    out.onRight = at.onRight;
    out.normalLeft = at.normalLeft;
    out.normalRight = at.normalRight;
    // The section is swept as a flat face: it leaves its contacts square
    // to the faces within its own plane.
    for (gp_Dir* n : {&at.normalLeft, &at.normalRight}) {
      const gp_Vec inPlane = gp_Vec(*n) - gp_Vec(at.along) * gp_Vec(*n).Dot(gp_Vec(at.along));
      if (inPlane.Magnitude() < kHelixLeastSlant) return Fail(err::NotDone, kHelixContactTouches, ref);
      leastSlant = std::min(leastSlant, inPlane.Magnitude());
      *n = gp_Dir(inPlane);
    }
    if (Outcome made = SectionWire(at, bevel, ref, out.wire, 0, outside); !made.ok()) return made;
    out.corner = at.corner;
    out.points.clear();
    out.side = TopoDS_Edge();
    for (TopExp_Explorer it(out.wire, TopAbs_EDGE); it.More(); it.Next()) {
      if (const TopoDS_Edge& edge = TopoDS::Edge(it.Current()); out.side.IsNull()) {
        const BRepAdaptor_Curve side(edge);
        const gp_Pnt a = side.Value(side.FirstParameter()), b = side.Value(side.LastParameter());
        if (std::min(a.Distance(at.onLeft) + b.Distance(at.onRight), a.Distance(at.onRight) + b.Distance(at.onLeft)) <
            Precision::Confusion())
          out.side = edge;
      }
      const BRepAdaptor_Curve side(TopoDS::Edge(it.Current()));
      const double from = side.FirstParameter(), to = side.LastParameter();
      for (int k = 0; k < kHelicalSideSamples; ++k) out.points.push_back(side.Value(from + (to - from) * k / kHelicalSideSamples));
    }
    return {};
  };
  const HelicalSectionAt sectionAt = [&](double t, HelicalSection& out) { return measure(t, toLeft, toRight, out); };
  TopoDS_Shape swept;
  Outcome made;
  if (laws) {
    const double middle = (curve.FirstParameter() + curve.LastParameter()) / 2;
    const HelicalDistancesAt distancesAt = [&](double t) {
      return std::pair{DistanceAt(laws->left, t), DistanceAt(laws->right, t)};
    };
    const HelicalSectionWith sectionWith = [&](double onLeft, double onRight, HelicalSection& out) {
      return measure(middle, onLeft, onRight, out);
    };
    std::vector<double> bends;
    for (const auto& point : laws->left) bends.push_back(point.first);
    std::vector<TopoDS_Shape> lofts;
    bool brokenSides = false;
    made = HelicalLoftedRegion(shape, edge, helix, sectionAt, distancesAt, sectionWith, bends, lofts, applies,
                               brokenSides);
    if (broken) *broken = brokenSides;
    for (const TopoDS_Shape& loft : lofts)
      if (made.ok() && applies) made = JoinPiece(loft, ref, swept);
  } else {
    made = HelicalRegion(shape, edge, helix, sectionAt, swept, applies);
  }
  // The section at the middle, measured first, reaching past a face there
  // would reach past it however the blend were made (lofted, the sections
  // at a coil's leaning ends would fail first and say less).
  if (beyondAtMiddle) {
    applies = true;
    return Fail(err::NotDone, kBlendPastFace, ref);
  }
  // A concave edge's fill would run on past an end outside the body: it is
  // lofted as before.
  if (mixed || !sense.value_or(false)) applies = false;
  if (!applies) return {};
  if (!made.ok()) return Fail(made.error, made.text, ref);
  convex = true;
  region = MakeBody(swept);
  if (slant) *slant = leastSlant;
  return {};
}

// The region of a closed flat edge, convex or concave all along, whose
// distance across the face in its plane passes the tightest bend of the
// edge, beside a face that does not run straight away from it: the creased
// union of the sections measured on that face at each place. past tells
// whether the edge is such a one; others are left to the lofted sections.
Outcome SidePastBendRegion(const TopoDS_Face& left, const TopoDS_Face& right, const TopoDS_Edge& edge, double toLeft,
                           double toRight, bool bevel, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                           const Ref& ref, BodyPtr& region, bool& convex, bool& past) {
  past = false;
  BRepLib_FindSurface plane(edge, Precision::Confusion(), Standard_True);
  const Handle(Geom_Plane) flat = plane.Found() ? Handle(Geom_Plane)::DownCast(plane.Surface()) : nullptr;
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  if (flat.IsNull() || !(BRep_Tool::IsClosed(edge) || curve.Value(first).Distance(curve.Value(last)) < Precision::Confusion()))
    return {};
  const gp_Dir binormal = flat->Pln().Axis().Direction();
  const double size = ReachFromStart(curve, first, last);
  const double step = kStep * std::max(size, Precision::Confusion());
  const double tolerance = 1e-7 * std::max({1.0, toLeft, toRight});
  // Which face lies in the edge's plane all along, and on which side.
  bool leftFlat = true, rightFlat = true, allConvex = true, allConcave = true;
  double leftSense = 0, rightSense = 0;
  for (int k = 0; k < kFrameSamples; ++k) {
    gp_Pnt at;
    gp_Vec tangent;
    curve.D1(first + (last - first) * (k + 0.5) / kFrameSamples, at, tangent);
    if (tangent.Magnitude() < 1e-12) return {};
    const gp_Dir along(tangent);
    gp_Dir intoLeft, intoRight, normalLeft, normalRight;
    if (!IntoCurvedFace(left, at, along, step, intoLeft, normalLeft) ||
        !IntoCurvedFace(right, at, along, step, intoRight, normalRight))
      return {};
    const bool isConvex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
    allConvex = allConvex && isConvex;
    allConcave = allConcave && !isConvex;
    leftFlat = leftFlat && std::fabs(gp_Vec(intoLeft).Dot(gp_Vec(binormal))) < 1e-7 &&
               OnSurface(left, at.Translated(gp_Vec(intoLeft) * toLeft), tolerance);
    rightFlat = rightFlat && std::fabs(gp_Vec(intoRight).Dot(gp_Vec(binormal))) < 1e-7 &&
                OnSurface(right, at.Translated(gp_Vec(intoRight) * toRight), tolerance);
    leftSense += gp_Vec(binormal).Crossed(gp_Vec(along)).Dot(gp_Vec(intoLeft));
    rightSense += gp_Vec(binormal).Crossed(gp_Vec(along)).Dot(gp_Vec(intoRight));
  }
  if (allConvex == allConcave || leftFlat == rightFlat) return {};
  const double sense = (leftFlat ? leftSense : rightSense) > 0 ? 1 : -1;
  const Bends bends = TightestBends(edge, binormal);
  const double distance = leftFlat ? toLeft : toRight, other = leftFlat ? toRight : toLeft;
  if (distance < (sense > 0 ? bends.left : bends.right) * (1 - 1e-9)) return {};
  past = true;
  convex = allConvex;
  const TopoDS_Face& side = leftFlat ? right : left;
  const TopoDS_Face& inPlane = leftFlat ? left : right;
  // The side may start anywhere round its period (as a part read from a
  // file does): its contacts are taken in its own range.
  const SideContact contact = [&](double t, gp_Pnt& onSide, gp_Dir& normal) {
    gp_Pnt corner;
    gp_Vec tangent;
    curve.D1(t, corner, tangent);
    if (tangent.Magnitude() < 1e-12) return false;
    const gp_Dir along(tangent);
    gp_Dir into, atCorner;
    return IntoCurvedFace(side, corner, along, step, into, atCorner) &&
           ContactBeside(side, inPlane, &edgeFaces, corner, along, into, other, onSide, normal, true);
  };
  TopoDS_Shape swept;
  if (Outcome made = SidePastBend({edge, binormal, sense, distance, bevel, contact}, swept); !made.ok())
    return Fail(made.error, made.text, ref);
  region = MakeBody(swept);
  return {};
}

// Of the larger distance: how far a creased region runs on past an open
// edge's end where the body ends in the plane across it (see EndRunOn.h).
constexpr double kEndRunOn = 0.05;

// The region of a convex edge (closed, or open) that does not lie in a
// plane whose distance across one face passes the centre of a bend of the
// edge: the creased union of the sections measured on the faces at each
// place. past tells whether the edge is such a one; others are left to the
// lofted sections. With creasedAsked, such an edge is only said to be
// (past, no region), not made. With bevel, the sections are the bevel's
// triangles; with a law (in the edge's parameter, rising), their distance
// changes along it (spec's distances then the largest).
Outcome SpacePastBendRegion(const TopoDS_Face& left, const TopoDS_Face& right, const TopoDS_Edge& edge,
                            const EllipticalEdge& spec, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                            BodyPtr& region, bool& convex, bool& past, bool creasedAsked, bool bevel = false,
                            const std::vector<std::pair<double, double>>* law = nullptr,
                            std::optional<HeldBounds>* held = nullptr, std::vector<double>* tonguesHold = nullptr,
                            int* peakPieces = nullptr) {
  past = false;
  BRepLib_FindSurface plane(edge, Precision::Confusion(), Standard_True);
  if (plane.Found() && !Handle(Geom_Plane)::DownCast(plane.Surface()).IsNull()) return {};
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const double size = ReachFromStart(curve, first, last);
  const double step = kStep * std::max(size, Precision::Confusion());
  const auto toLeft = [&](double t) { return law ? DistanceOnLaw(*law, t) : spec.left; };
  const auto toRight = [&](double t) { return law ? DistanceOnLaw(*law, t) : spec.right; };
  // The face reaching towards the bends: its contacts lie towards the
  // edge's centres of curvature.
  double leftward = 0;
  for (int k = 0; k < kFrameSamples; ++k) {
    const double t = first + (last - first) * (k + 0.5) / kFrameSamples;
    CrossSection at;
    bool isConvex = true;
    if (!CrossSectionAt(left, right, curve, t, toLeft(t), toRight(t), step, spec.edge, at, isConvex, &edgeFaces, true)
             .ok() ||
        !isConvex)
      return {};
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(t, p, d1, d2);
    const gp_Vec n = d2 - d1 * (d2.Dot(d1) / d1.SquareMagnitude());
    leftward += gp_Vec(at.corner, at.onLeft).Dot(n) - gp_Vec(at.corner, at.onRight).Dot(n);
  }
  const bool leftInner = leftward > 0;
  const SpaceSectionAt section = [&](double t, SpaceSection& out) {
    CrossSection at;
    bool isConvex = true;
    if (!CrossSectionAt(left, right, curve, t, toLeft(t), toRight(t), step, spec.edge, at, isConvex, &edgeFaces, true)
             .ok() ||
        !isConvex)
      return false;
    gp_Vec awayLeft(at.normalLeft), awayRight(at.normalRight);
    if (awayLeft.Dot(gp_Vec(at.intoRight)) > 0) awayLeft.Reverse();
    if (awayRight.Dot(gp_Vec(at.intoLeft)) > 0) awayRight.Reverse();
    // A bevel's triangle needs no pole.
    gp_Pnt pole = at.corner;
    if (!bevel) {
      const gp_Vec tangentLeft = gp_Vec(at.along).Crossed(gp_Vec(at.normalLeft)).Normalized();
      const gp_Vec tangentRight = gp_Vec(at.along).Crossed(gp_Vec(at.normalRight)).Normalized();
      const gp_Vec cross = tangentLeft.Crossed(tangentRight);
      if (cross.Magnitude() < 1e-6) return false;
      const double a = gp_Vec(at.onLeft, at.onRight).Crossed(tangentRight).Dot(cross) / cross.SquareMagnitude();
      pole = at.onLeft.Translated(tangentLeft * a);
      if (gp_Vec(at.onLeft, pole).Dot(gp_Vec(at.onLeft, at.corner)) <= 0 ||
          gp_Vec(at.onRight, pole).Dot(gp_Vec(at.onRight, at.corner)) <= 0)
        return false;
    }
    out.corner = at.corner, out.pole = pole, out.along = at.along;
    out.inner = leftInner ? at.onLeft : at.onRight, out.outer = leftInner ? at.onRight : at.onLeft;
    out.awayInner = gp_Dir(leftInner ? awayLeft : awayRight), out.awayOuter = gp_Dir(leftInner ? awayRight : awayLeft);
    return true;
  };
  SpaceBlend blend{edge, leftInner ? spec.left : spec.right, section, bevel};
  if (law) {
    blend.distance = [law](double t) { return DistanceOnLaw(*law, t); };
    for (const auto& point : *law) blend.breaks.push_back(point.first);
  }
  if (!SpacePassesBend(blend)) return {};
  past = true;
  convex = true;
  if (creasedAsked) return {};
  if (!bevel && ArcLeavesFace(curve, section, leftInner ? left : right, leftInner ? right : left))
    return Fail(err::NotDone, kBlendArcLeavesFace, spec.edge);
  blend.runOn = RunOnPastEnds(Data(*spec.edge.owner).shape, edge, left, right, edgeFaces,
                              kEndRunOn * std::max(spec.left, spec.right));
  if (law && levelCuts.asked) blend.levelMargin = kLevelMargin * std::min(1.0, blend.inner);
  blend.cutShort = &levelCuts.made;
  blend.sweepsReversed = peakSweeps.reversed, blend.deeperPit = peakSweeps.deeperPit;
  blend.creaseSpans = creaseSpans;
  bool apart = false;
  blend.sweptApart = &apart;
  std::vector<TongueSpan> tongues;
  blend.tongues = &tongues;
  blend.peakPieces = peakPieces;
  TopoDS_Shape swept;
  if (Outcome made = SpacePastBend(blend, swept); !made.ok()) return Fail(made.error, made.text, spec.edge);
  region = MakeBody(swept);
  if (!tongues.empty()) ++peakSweeps.made;
  // What the triangles hold of the material, worked out from them alone,
  // between the law's places (its kinks), where they fold over one another
  // past their polar lines but do not crease (the bounds would count the
  // points the triangles of a crease share twice).
  if (held && apart) {
    const auto placeAt = [&](double t) -> std::optional<HeldPlace> {
      CrossSection at;
      bool isConvex = true;
      if (!CrossSectionAt(left, right, curve, t, toLeft(t), toRight(t), step, spec.edge, at, isConvex, &edgeFaces,
                          true)
               .ok())
        return std::nullopt;
      gp_Pnt p;
      gp_Vec d1, d2;
      curve.D2(t, p, d1, d2);
      const double speed = d1.Magnitude();
      const gp_Vec tangent = d1 / speed;
      return HeldPlace{{at.corner, at.onLeft, at.onRight, at.corner, at.along, at.intoLeft, at.intoRight,
                        at.normalLeft, at.normalRight, true},
                       (d2 - tangent * d2.Dot(tangent)) / (speed * speed),
                       speed};
    };
    // The law's places (its kinks) between from and to, and those ends.
    const auto cutsBetween = [&](double from, double to) {
      std::vector<double> cuts{from, to};
      for (const auto& point : *law)
        if (point.first > from && point.first < to) cuts.push_back(point.first);
      std::sort(cuts.begin(), cuts.end());
      return cuts;
    };
    *held = HeldBetween(placeAt, cutsBetween(first, last), kHeldPanels);
    // A peak's tongue adds its parts past its cut.
    for (const TongueSpan& span : tongues) {
      const std::optional<double> tongue =
          *held ? HeldPastBetween(placeAt, cutsBetween(span.from, span.to), kHeldPanels, span.margin) : std::nullopt;
      if (!tongue) {
        *held = std::nullopt;
      } else {
        (*held)->most += *tongue;
        if (tonguesHold) tonguesHold->push_back(*tongue);
      }
    }
    if (tonguesHold && tonguesHold->size() != tongues.size()) tonguesHold->clear();
  }
  return {};
}

// Of the edge's range: how far on from a closed edge's vertex a lofted
// region's joints lie when it is lofted again (see Blend).
constexpr double kJointsOffVertex = 0.25;

// Sections per span of the lofted region.
constexpr int kShapedLoftSections = 65;
thread_local int loftSections = 33;

// The distances (alike) at which the chord between the contacts of the
// section is the width: the chord of the triangle grows with its legs as
// the faces allow, settled in a few steps from the legs' own angle.
Outcome SettleChord(const TopoDS_Face& left, const TopoDS_Face& right, const BRepAdaptor_Curve& curve, double t,
                    double width, double step, const Ref& ref, CrossSection& at, bool& convex,
                    const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces) {
  double d = width / std::sqrt(2.0);
  for (int k = 0; k < 40; ++k) {
    if (Outcome measured = CrossSectionAt(left, right, curve, t, d, d, step, ref, at, convex, &edgeFaces, true);
        !measured.ok())
      return measured;
    if (k == 0) {
      const double legs = at.intoLeft.Angle(at.intoRight);
      if (!(std::sin(legs / 2) > 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
      d = width / (2 * std::sin(legs / 2));
      continue;
    }
    const double chord = at.onLeft.Distance(at.onRight);
    if (!(chord > 0)) return Fail(err::NotDone, "The bevel's section could not be made.", ref);
    if (std::fabs(chord - width) <= 1e-12 * width) return {};
    d *= width / chord;
  }
  return Fail(err::NotDone, "The bevel's chord cannot be kept at its width across these faces.", ref);
}

bool BandStartsOffItsSurface(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge);

// What the section at the edge's parameter holds of the material, per unit
// of the parameter.
double HeldAt(const BRepAdaptor_Curve& curve, double t, const CrossSection& at, bool bevel, const Ref& ref) {
  HeldSection section{at.corner, at.onLeft, at.onRight, at.corner, at.along, at.intoLeft, at.intoRight,
                      at.normalLeft, at.normalRight, bevel};
  if (!bevel && !ArcPole(at, ref, section.pole).ok()) section.line = true;
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  const gp_Vec tangent = d1 / speed;
  const gp_Vec bend = (d2 - tangent * d2.Dot(tangent)) / (speed * speed);
  return HeldAlongEdge(HeldBySection(section), bend, speed);
}

// The region of any edge: sections across it at points along it
// (their distances from the law in the edge's parameter, both sides alike,
// or the two given, or a right law of their own) lofted into a solid. With
// a chord above 0, each section's distances (alike) make that chord. A
// closed edge is lofted in two halves, each closed by its end sections,
// and they are joined; with jointsOn, the halves' joints lie that part of
// the edge's range on from its vertex and half way round from there. With
// held, what the sections hold of the material along a closed edge (see
// SectionHeld.h).
struct LoftJoints {
  double on = 0;
  double* held = nullptr;
};

Outcome LoftedRegion(const TopoDS_Face& left, const TopoDS_Face& right, const TopoDS_Edge& edge, double toLeft,
                     double toRight, const std::vector<std::pair<double, double>>& law, bool bevel, const Ref& ref,
                     BodyPtr& region, bool& convex, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                     const std::vector<std::pair<double, double>>& rightLaw = {}, double chord = 0,
                     const LoftJoints& joints = {}) {
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const bool closed = BRep_Tool::IsClosed(edge) || curve.Value(first).Distance(curve.Value(last)) < Precision::Confusion();
  const double range = last - first;
  // A place past the edge's end is that far from its start.
  const auto onEdge = [&](double t) { return t > last ? t - range : t; };
  // Round a closed edge beside a band whose surface starts inside it (as a
  // file's part may bring it), the booleans took nothing (or cut the body
  // wrongly) along a bevel's contacts lying on the faces only to within the
  // loft: its lines run on past them, so that its faces cross the body's
  // there, the contacts then where the booleans cut them.
  const double runOn = bevel && closed && BandStartsOffItsSurface(edgeFaces, edge) ? kLoftedBevelRunOn : 0;
  std::vector<std::pair<double, double>> spans{{first, last}};
  const double on = closed ? joints.on * range : 0;
  if (closed) spans = {{first + on, first + on + range / 2}, {first + on + range / 2, last + on}};
  // What the sections hold per unit of the parameter, at their places
  // round the edge.
  std::vector<std::pair<double, double>> rates;
  const double size = ReachFromStart(curve, first, last);
  const double step = kStep * std::max(size, Precision::Confusion());
  TopoDS_Shape solid;
  bool firstSection = true;
  for (const auto& [from, to] : spans) {
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False, 1e-6);
    loft.CheckCompatibility(Standard_False);
    std::optional<CrossSection> previous;
    std::vector<double> places;
    // Triangles that change their shape along the edge take more sections.
    const int sections = rightLaw.empty() && !(chord > 0) ? loftSections : kShapedLoftSections;
    for (int k = 0; k <= sections; ++k) places.push_back(from + (to - from) * k / sections);
    for (const auto& point : law) {
      const double at = point.first < from ? point.first + range : point.first;
      if (at > from && at < to) places.push_back(at);
    }
    std::sort(places.begin(), places.end());
    const double apart = 1e-3 * (to - from) / sections;
    places.erase(std::unique(places.begin(), places.end(), [&](double a, double b) { return b - a < apart; }),
                 places.end());
    const auto measure = [&](double t, CrossSection& at, bool& isConvex) {
      const double l = law.empty() ? toLeft : DistanceAt(law, t);
      const double r = law.empty() ? toRight : rightLaw.empty() ? l : DistanceAt(rightLaw, t);
      return chord > 0 ? SettleChord(left, right, curve, t, chord, step, ref, at, isConvex, edgeFaces)
                       : CrossSectionAt(left, right, curve, t, l, r, step, ref, at, isConvex, &edgeFaces, true);
    };
    for (std::size_t i = 0; i < places.size(); ++i) {
      const double place = places[i];
      const double t = onEdge(place);
      CrossSection at;
      bool isConvex = true;
      if (Outcome measured = measure(t, at, isConvex); !measured.ok()) {
        // At an open edge's end the plane across it may lean over the face
        // across that end: measured just inside, the sections are sound.
        CrossSection inside;
        bool insideConvex = true;
        const bool atEnd = !closed && measured.error == err::NotDone && places.size() > 2 &&
                           (i == 0 || i + 1 == places.size());
        if (atEnd && measure(onEdge(places[i == 0 ? 1 : i - 1]), inside, insideConvex).ok())
          return Fail(err::NotDone, kBlendEndLeans, ref);
        return measured;
      }
      if (firstSection) convex = isConvex;
      else if (isConvex != convex)
        return Fail(err::NotDone, "The edge turns from convex to concave along its length.", ref);
      firstSection = false;
      // Past a bend of the edge tighter than the distance the contacts run
      // back against the edge, and the region would fold.
      if (previous && (gp_Vec(previous->onLeft, at.onLeft).Dot(gp_Vec(at.along)) <= 0 ||
                       gp_Vec(previous->onRight, at.onRight).Dot(gp_Vec(at.along)) <= 0))
        return Fail(err::NotDone, kBlendSectionsFold, ref);
      previous = at;
      TopoDS_Wire wire;
      if (Outcome made = SectionWire(at, bevel, ref, wire, runOn); !made.ok()) return made;
      loft.AddWire(wire);
      if (joints.held && closed && (rates.empty() || place > rates.back().first))
        rates.emplace_back(place, HeldAt(curve, t, at, bevel, ref));
    }
    loft.Build();
    if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, "The blend's solid could not be made.", ref);
    if (Outcome joined = JoinPiece(loft.Shape(), ref, solid); !joined.ok()) return joined;
  }
  if (joints.held && closed) *joints.held = HeldRound(rates);
  region = MakeBody(solid);
  return {};
}

constexpr const char* kBlendRunOnStraight =
    "Only a blend along a convex straight edge between flat faces can run on past the ends of its edge.";

// The solid between the edge's corner and the elliptical arc, along the
// whole edge (and a straight one's run-on past its ends); convex tells whether it lies in the material. With
// creasedAsked, a region to be creased past the bends is only said to be
// (creased, no region), not made. A lofted region's joints are placed as
// joints asks (see LoftedRegion). screwed tells whether the region is one
// section swept exactly by a helix's screw motion, and slant then how
// nearly a face beside the edge leans into the plane across it (see
// HelicalCornerRegion).
Outcome CornerRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                     const EllipticalEdge& spec, BodyPtr& region, bool& convex, bool& relaxed, bool& lofted,
                     bool& creased, bool& screwed, double& slant, bool creasedAsked = false,
                     const LoftJoints& joints = {}, bool* carried = nullptr) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
  BRepAdaptor_Curve curve(edge);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2)
    return Fail(err::BadArgument, "The edge does not join two faces.", spec.edge);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  // Only a convex straight edge between flat faces runs on past its ends.
  const bool runsOn = spec.runOnStart > 0 || spec.runOnEnd > 0;
  if (runsOn && curve.GetType() != GeomAbs_Line) return Fail(err::NotDone, kBlendRunOnStraight, spec.edge);
  if (curve.GetType() != GeomAbs_Line) {
    // A helical edge between faces its screw motion carries along it takes
    // its section swept by that motion.
    if (Helix helix; HelixOf(edge, helix)) {
      bool applies = false;
      const Outcome made = HelicalCornerRegion(Data(*spec.edge.owner).shape, edgeFaces, edge, helix, spec.left,
                                               spec.right, false, spec.edge, region, convex, applies, &slant);
      if (applies) {
        relaxed = screwed = true;
        return made;
      }
    }
    // An arc the library holds as a B-spline that is a circle (the rim of a
    // round or of an equal elliptical blend) is turned as the circle it is:
    // a distance reaching its centre, as a blend run into one of its own
    // size does, then takes the turned section where sections carried
    // along it would all meet there. Otherwise it is taken as any other
    // curved edge.
    if (const TopoDS_Edge circular = CircleOfArc(edge); !circular.IsNull()) {
      const Outcome turned = CircularRegion(left, right, BRepAdaptor_Curve(circular), spec, region, convex);
      if (turned.ok()) {
        relaxed = false;
        return turned;
      }
    }
    // Faces that run straight away from the edge take the exact turned or
    // carried section; others take sections lofted along the edge.
    const Outcome exact = curve.GetType() == GeomAbs_Circle
                              ? CircularRegion(left, right, curve, spec, region, convex)
                              : SweptRegion(left, right, edge, spec, region, convex, creased, creasedAsked, carried);
    relaxed = curve.GetType() != GeomAbs_Circle;
    if (exact.ok() || exact.error != err::NotDone || exact.text == kBlendSectionsFold || creased) return exact;
    relaxed = true;
    if (curve.GetType() == GeomAbs_Circle) {
      const Outcome turned = RevolvedRegion(left, right, curve, spec.left, spec.right, false, spec.edge, region, convex);
      if (turned.ok() || turned.error != err::NotDone) return turned;
    }
    if (curve.GetType() != GeomAbs_Circle) {
      bool past = false;
      const Outcome made =
          SidePastBendRegion(left, right, edge, spec.left, spec.right, false, edgeFaces, spec.edge, region, convex, past);
      if (past) {
        creased = true;
        return made;
      }
      const Outcome space = SpacePastBendRegion(left, right, edge, spec, edgeFaces, region, convex, past, creasedAsked);
      if (past) {
        creased = true;
        return space;
      }
    }
    lofted = true;
    return LoftedRegion(left, right, edge, spec.left, spec.right, {}, false, spec.edge, region, convex, edgeFaces, {}, 0,
                        joints);
  }
  const gp_Pnt start = curve.Value(curve.FirstParameter());
  const gp_Pnt end = curve.Value(curve.LastParameter());
  const double length = start.Distance(end);
  if (!(length > 0)) return Fail(err::BadArgument, {}, spec.edge);
  const gp_Dir along(gp_Vec(start, end));
  const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  if (!IntoFace(left, middle, along, kStep * length, intoLeft, normalLeft) ||
      !IntoFace(right, middle, along, kStep * length, intoRight, normalRight)) {
    // A face beside it is curved: the sections follow it.
    if (runsOn) return Fail(err::NotDone, kBlendRunOnStraight, spec.edge);
    relaxed = lofted = true;
    return LoftedRegion(left, right, edge, spec.left, spec.right, {}, false, spec.edge, region, convex, edgeFaces, {}, 0,
                        joints);
  }
  if (intoLeft.IsParallel(intoRight, 1e-9))
    return Fail(err::NotDone, "The faces at the edge meet flat.", spec.edge);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
  if (runsOn && !convex) return Fail(err::NotDone, kBlendRunOnStraight, spec.edge);
  if (!ContactsOnFlatFaces(left, right, start, end, intoLeft, intoRight, spec.left, spec.right))
    return Fail(err::NotDone, kBlendPastFace, spec.edge);
  // The region runs on past the ends asked for, its section the same.
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  const double before = reversed ? spec.runOnEnd : spec.runOnStart;
  const double after = reversed ? spec.runOnStart : spec.runOnEnd;
  const gp_Pnt from = start.Translated(gp_Vec(along) * -before), to = end.Translated(gp_Vec(along) * after);
  TopoDS_Face section;
  if (Outcome made = Section(from, from.Translated(gp_Vec(intoLeft) * spec.left),
                             from.Translated(gp_Vec(intoRight) * spec.right), spec.edge, section, true);
      !made.ok())
    return made;
  // Where an end is not run on as asked, it runs on past a plane sloping
  // away over the section there (see EndRunOn.h).
  const EndRunOn sloped = convex ? RunOnPastSlopedEnds(Data(*spec.edge.owner).shape, edge, left, right, edgeFaces,
                                                      section, from, to)
                                 : EndRunOn{};
  if (sloped.start > 0) {
    gp_Trsf back;
    back.SetTranslation(gp_Vec(along) * -sloped.start);
    section = TopoDS::Face(BRepBuilderAPI_Transform(section, back, Standard_True).Shape());
  }
  const gp_Vec sweep = sloped.start > 0 || sloped.end > 0
                           ? gp_Vec(along) * (from.Distance(to) + sloped.start + sloped.end)
                           : gp_Vec(from, to);
  BRepPrimAPI_MakePrism prism(section, sweep);
  if (!prism.IsDone()) return Fail(err::NotDone, "The blend's solid could not be made.", spec.edge);
  region = MakeBody(prism.Shape());
  return {};
}

// The unit section (made at the parameter middle) turned to the start of
// the span and swept round the circle from there to its end, scaled by the
// law about the corner.
Outcome SweepBevelSection(const gp_Circ& circle, const gp_Pnt& corner, double middle, const gp_Dir& intoLeft,
                          const gp_Dir& intoRight, const std::vector<std::pair<double, double>>& law, double from,
                          double to, double past, TopoDS_Shape& out) {
  // The triangle reaches out past the corner to a point outside the
  // material, and its far side, the bevel, runs on past both contacts by
  // `past` of its length, so that no edge of the swept region lies on a face
  // of the body (the corner, its centre, is still taken): the booleans cut
  // the faces across, where along approximated contacts lying on them they
  // took nothing.
  const gp_Vec l(intoLeft), r(intoRight);
  const gp_Pnt outside = corner.Translated(-(l + r));
  BRepBuilderAPI_MakePolygon triangle(outside, corner.Translated(l + (l - r) * past),
                                      corner.Translated(r + (r - l) * past), Standard_True);
  if (!triangle.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.");
  gp_Trsf back;
  back.SetRotation(circle.Axis(), from - middle);
  const TopoDS_Wire section = TopoDS::Wire(BRepBuilderAPI_Transform(triangle.Wire(), back, Standard_True).Shape());
  const Handle(Law_BSpFunc) scale = ScaleLaw(law, from, to);
  const TopoDS_Wire spine = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle, from, to).Edge()).Wire();
  BRepOffsetAPI_MakePipeShell pipe(spine);
  pipe.SetMode(circle.Axis().Direction());
  // Fitted as the sweeps along an edge are (see SweepAlongEdge): at the
  // library's own 1e-4, a bevel 0.2 -> 0.3 along half a circle of radius 5
  // took 3.3e-5 too little (now 5.7e-7), one 0.5 -> 1.5 6.9e-6 (now 1.6e-7).
  const double fit = std::clamp(kSweepFit * circle.Radius(), Precision::Confusion(), kLibrarySweepFit);
  pipe.SetTolerance(fit, fit, kLibrarySweepAngle);
  pipe.SetLaw(section, scale, Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone() || !pipe.MakeSolid()) return Fail(err::NotDone, "The bevel's solid could not be made.");
  out = pipe.Shape();
  return {};
}

// The bevel's law in the edge's curve parameter, rising, one distance per
// place; the fractions run along the edge's own direction.
std::vector<std::pair<double, double>> LawOnEdge(const TopoDS_Edge& edge, double first, double last,
                                                 const std::vector<BevelAt>& law) {
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  std::vector<std::pair<double, double>> points;
  for (const BevelAt& d : law)
    points.emplace_back(reversed ? last - d.fraction * (last - first) : first + d.fraction * (last - first), d.distance);
  std::sort(points.begin(), points.end());
  std::vector<std::pair<double, double>> unique;
  for (const auto& p : points)
    if (unique.empty() || p.first - unique.back().first > 1e-12) unique.push_back(p);
  return unique;
}

// The bevel region of a curved edge whose faces do not run straight away
// from it: triangles across it lofted along it.
Outcome LoftedBevelRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref,
                          const std::vector<BevelAt>& law, BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  BRepAdaptor_Curve curve(edge);
  const auto onEdge = LawOnEdge(edge, curve.FirstParameter(), curve.LastParameter(), law);
  if (onEdge.empty()) return Fail(err::BadArgument, {}, ref);
  bool twoSided = false;
  for (const BevelAt& d : law) twoSided = twoSided || (d.right > 0 && d.right != d.distance);
  if (!twoSided) return LoftedRegion(left, right, edge, 0, 0, onEdge, true, ref, region, convex, edgeFaces);
  // Each face takes its own distances: the left one uses the edge in the
  // edge's own direction.
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  std::vector<BevelAt> rights(law);
  for (BevelAt& d : rights) d.distance = d.right > 0 ? d.right : d.distance;
  const auto rightOnEdge = LawOnEdge(edge, curve.FirstParameter(), curve.LastParameter(), rights);
  return LoftedRegion(left, right, edge, 0, 0, onEdge, true, ref, region, convex, edgeFaces, rightOnEdge);
}

// The bevel region of a curved edge whose chord between its contacts keeps
// the width: triangles of equal legs lofted along it.
Outcome ChordBevelRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref, double width,
                         BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  return LoftedRegion(TopoDS::Face(edgeFaces(index).First()), TopoDS::Face(edgeFaces(index).Last()), edge, 0, 0, {},
                      true, ref, region, convex, edgeFaces, {}, width);
}

// The bevel region of a circular edge of one distance whose faces are
// turned about its axis: the triangle turned round it.
Outcome RevolvedBevelRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref,
                            double distance, BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  return RevolvedRegion(TopoDS::Face(edgeFaces(index).First()), TopoDS::Face(edgeFaces(index).Last()),
                        BRepAdaptor_Curve(edge), distance, distance, true, ref, region, convex);
}

// The bevel region of a circular edge: the triangle of unit legs across its
// two faces, swept round the circle about its axis and scaled by the
// distance law (in the circle's own parameter, straight between the given
// distances). The faces must run straight away from the edge.
Outcome CircularBevelRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref,
                            const std::vector<BevelAt>& law, BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  BRepAdaptor_Curve curve(edge);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  const TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  const double first = curve.FirstParameter(), last = curve.LastParameter(), middle = (first + last) / 2;
  const gp_Circ circle = curve.Circle();
  gp_Pnt corner;
  gp_Vec tangent;
  curve.D1(middle, corner, tangent);
  if (tangent.Magnitude() < 1e-12 || !(last > first)) return Fail(err::BadArgument, {}, ref);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  const double step = kStep * circle.Radius();
  if (!IntoCurvedFace(left, corner, gp_Dir(tangent), step, intoLeft, normalLeft) ||
      !IntoCurvedFace(right, corner, gp_Dir(tangent), step, intoRight, normalRight))
    return Fail(err::NotDone, "The faces at the curved edge could not be measured.", ref);
  if (intoLeft.IsParallel(intoRight, 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
  double most = 0;
  for (const BevelAt& d : law) most = std::max(most, d.distance);
  const double tolerance = 1e-7 * std::max(1.0, most);
  if (!OnSurface(left, corner.Translated(gp_Vec(intoLeft) * most), tolerance) ||
      !OnSurface(right, corner.Translated(gp_Vec(intoRight) * most), tolerance))
    return Fail(err::NotDone, "Bevels by points on curved edges need faces that run straight away from the edge.",
                ref);
  // The law in the circle's parameter, rising; the fractions run along the
  // edge's own direction.
  const std::vector<std::pair<double, double>> unique = LawOnEdge(edge, first, last, law);
  if (unique.size() < 2) return Fail(err::BadArgument, {}, ref);
  // A triangle reaching across the axis would turn inside out there.
  const AxisBevel pastAxis{circle, first, last, middle, corner, intoLeft, intoRight};
  if (most > AxisReach(pastAxis) * (1 + 1e-9)) {
    TopoDS_Shape turned;
    if (Outcome made = BevelPastAxis(pastAxis, unique, turned); !made.ok()) return Fail(made.error, made.text, ref);
    region = MakeBody(turned);
    return {};
  }
  // A whole circle whose distance ends other than it starts steps at its
  // seam: it is swept in two halves, each open at its ends. And a piece
  // between each two of the law's points: swept through a point where the
  // law turns (1 -> 2 -> 1 round a rim of radius 5), the surface kept to its
  // triangles but the body's faces cut it only within 1.3e-3, into a face
  // found crossing itself that took 6.6e-6 of the volume too much.
  const bool whole = BRep_Tool::IsClosed(edge) || std::fabs(last - first - 2 * M_PI) < 1e-9;
  const std::vector<std::pair<double, double>> spans =
      LawSpans(unique, first, last, whole && std::fabs(unique.front().second - unique.back().second) > 1e-12);
  // How far the bevel's side runs on past its contacts: a quarter of its
  // length, less where that would reach the axis, none at a concave edge
  // (the fill is joined to the body, which may overlap it).
  double past = convex ? kBevelRunOn : 0;
  {
    const double reach = AxisReach(pastAxis);
    while (past > 0 && std::isfinite(reach) && most > reach * (1 - 1e-3) / (1 + 2 * past)) past /= 2;
    if (past < kBevelRunOn / 64) past = 0;
  }
  TopoDS_Shape swept;
  for (const auto& [from, to] : spans) {
    TopoDS_Shape piece;
    if (Outcome made = SweepBevelSection(circle, corner, middle, intoLeft, intoRight, unique, from, to, past, piece);
        !made.ok())
      return Fail(made.error, made.text, ref);
    if (swept.IsNull()) {
      swept = piece;
      continue;
    }
    BRepAlgoAPI_Fuse joined(swept, piece);
    if (!joined.IsDone() || joined.HasErrors()) return Fail(err::NotDone, "The bevel's solid could not be made.", ref);
    swept = joined.Shape();
  }
  region = MakeBody(swept);
  return {};
}

// The bevel region of a flat curved edge other than a circle: the triangle
// of unit legs across its faces carried along it, scaled by the distance
// law (in the edge's parameter, straight between the given distances).
Outcome SweptBevelRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref,
                         const std::vector<BevelAt>& law, BodyPtr& region, bool& convex, double& resolution,
                         double& coarser, bool& levelBend, std::optional<HeldBounds>& held) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  const TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  double most = 0;
  for (const BevelAt& d : law) most = std::max(most, d.distance);
  SweptFrame frame;
  if (Outcome measured = MeasureSweptFrame(left, right, edge, most, most, ref, frame); !measured.ok()) return measured;
  convex = frame.convex;
  BRepAdaptor_Curve curve(edge);
  gp_Pnt corner;
  gp_Dir intoLeft, intoRight;
  StartDirections(curve, frame, corner, intoLeft, intoRight);
  // As round a circle, the triangle reaches past the corner so that none
  // of its sides lies on a face.
  const gp_Pnt outside = corner.Translated(-(gp_Vec(intoLeft) + gp_Vec(intoRight)));
  BRepBuilderAPI_MakePolygon triangle(outside, corner.Translated(gp_Vec(intoLeft)), corner.Translated(gp_Vec(intoRight)),
                                      Standard_True);
  if (!triangle.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.", ref);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const std::vector<std::pair<double, double>> unique = LawOnEdge(edge, first, last, law);
  // Past the centre of a bend the carried triangle would turn inside out:
  // its corners, scaled by the distance at each place, are measured against
  // the bend there (a distance reaching past the tightest bend only where
  // the edge bends less folds nothing).
  const BendBevel bend{edge,           frame.binormal,      frame.leftNormal, frame.leftBinormal,
                       frame.rightNormal, frame.rightBinormal, frame.convex};
  if (BevelFolds(bend, unique)) {
    TopoDS_Shape pieces;
    bool fine = false;
    if (Outcome made = BevelPastBend(bend, unique, pieces, &fine, &levelBend); !made.ok())
      return Fail(made.error, made.text, ref);
    region = MakeBody(pieces);
    // What the triangles hold of the material, worked out from them alone.
    held = BevelPastBendHolds(bend, unique);
    // The union past a bend holds faces closer than the swept resolution
    // under a distance of 1, which would join them: it is taken of the
    // distance there (at a tenth of the tests' oval a chamfer's union was
    // taken 6.6e-5 of it too much); a level bend's parts beyond its tongue
    // start a thousandth of their radius past the crease's face they cross,
    // and joined at that resolution the rim's union level over 0.04 of the
    // turn about its bends was taken 4.9e-6 of it short (2.7e-7 at a tenth).
    resolution = std::max(ResAbs(), kSweptResolution * (fine ? 0.1 : 1) * std::min(1.0, most));
    // Where the booleans merge points farther apart than that (swallowing
    // an edge of a sliver of the crease), the region is taken again at the
    // coarser resolution the blends retry at: level at 1.5 over 0.0005 of
    // the turn either side of the tests' oval's bends, the first cut lost a
    // face's edge 7.9e-3 long at full size and 1.6e-3 long at a fifth of it.
    if (!fine) coarser = std::max(ResAbs(), kRetryResolution * std::min(1.0, most));
    return {};
  }
  TopoDS_Shape swept;
  if (Outcome made = SweepAlongEdge(edge, frame.binormal, triangle.Wire(), ref, swept, unique); !made.ok()) return made;
  region = MakeBody(swept);
  return {};
}

// Whether a face beside the closed edge is a band round it whose
// parameters start elsewhere than its surface's: projections onto the
// surface give parameters from its start (the lofted sections move them
// into the band's range), and the booleans may not cut a blend's lofted
// region, which meets the faces tangentially along its contacts, until the
// band starts there (a bevel's lines run on past its contacts instead).
bool BandStartsOffItsSurface(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge) {
  const TopTools_ListOfShape* faces = edgeFaces.Seek(edge);
  if (faces == nullptr) return false;
  for (const TopoDS_Shape& face : *faces)
    if (SeamOffSurfaceStart(TopoDS::Face(face), edge)) return true;
  return false;
}

// The closed edge of the shape (a copy) on the same points as the loop.
TopoDS_Edge SameLoop(const TopoDS_Shape& shape, const TopoDS_Edge& loop) {
  const BRepAdaptor_Curve curve(loop);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(it.Current());
    if (!BRep_Tool::IsClosed(edge) || BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve other(edge);
    bool same = true;
    for (int k = 0; k < 3 && same; ++k)
      same = other.Value(other.FirstParameter() + (other.LastParameter() - other.FirstParameter()) * k / 3)
                 .Distance(curve.Value(first + (last - first) * k / 3)) < Precision::Confusion();
    if (same) return edge;
  }
  return {};
}

// The edge of the shape on the same points as the edge (closed as it is),
// wherever its ends now lie: three of its points lie on it.
int SameEdgeIndex(const TopTools_IndexedMapOfShape& edges, const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge other = TopoDS::Edge(edges(i));
    if (BRep_Tool::IsClosed(other) != BRep_Tool::IsClosed(edge) || BRep_Tool::Degenerated(other)) continue;
    bool same = true;
    for (int k = 1; k <= 3 && same; ++k) {
      const TopoDS_Vertex probe = BRepBuilderAPI_MakeVertex(curve.Value(first + (last - first) * k / 4)).Vertex();
      BRepExtrema_DistShapeShape near(probe, other);
      same = near.IsDone() && near.Value() < Precision::Confusion();
    }
    if (same) return i;
  }
  return 0;
}

Outcome Blend(const Body& body, const std::vector<EllipticalEdge>& edges, BodyPtr& out, bool seamsMayMove,
              double jointsOn = 0, bool closedSplit = false);

// The blend cut by apply (floor, made, exact: see Blend) for regions swept
// by a screw whose faces lean nearly into the plane across the edge (see
// kHelixLeaningSlant): at the relaxed resolution, the body's own, then the
// coarser ones, the first body made whose volume taken from before closes,
// measured from the middle and the corners of the faces' box, and whose new
// faces are none of them narrower than kHelixNarrowestFace, kept. Where a
// cut is made but none is kept the blend is refused, naming the edge.
template <class Apply>
Outcome ClosedCut(const Apply& apply, const TopoDS_Shape& before, const Ref& edge, BodyPtr& out) {
  struct Try {
    double floor;
    bool exact;
  };
  const Try tries[] = {{0, false}, {0, true}, {kRetryResolution, false}, {kCreasedRetryResolution, false}};
  bool made = false;
  Outcome first;
  for (const Try& at : tries) {
    BodyPtr cut;
    const Outcome applied = apply(at.floor, cut, at.exact);
    if (applied.error == err::Interrupted) return applied;
    if (!applied.ok()) {
      if (first.ok()) first = applied;
      continue;
    }
    VolumeChange taken;
    if (Outcome measured = Guard([&] {
          taken = ChangeOfVolumeFromCorners(before, Data(*cut).shape);
          return Outcome{};
        });
        !measured.ok())
      return measured;
    made = true;
    if (taken.error > kHelixCutClosing * std::fabs(taken.change)) continue;
    bool narrow = false;
    if (Outcome measured = Guard([&] {
          narrow = HasNewNarrowFace(before, Data(*cut).shape, kHelixNarrowestFace);
          return Outcome{};
        });
        !measured.ok())
      return measured;
    if (!narrow) {
      out = std::move(cut);
      return {};
    }
  }
  return made ? Fail(err::NotDone, kHelixCutNotClosed, edge) : first;
}

// The faces of one surface that the regions left cut made whole again,
// where that leaves the body's volume as it was to within a millionth of
// what the regions moved (moved), or the measure's rounding: merging the
// faces along a lofted region may bound one of them wrongly (a tenth of a
// percent of the blend taken besides, on a rim lofted at some section
// counts). Then the faces stay as the regions cut them, unless those cross
// one another (which the merge had hidden): that body fails the check.
// Where a region filled the body, the merge joins the fill's pieces too
// and may rightly move the volume: it is kept as it comes.
Outcome MakeFacesWhole(BodyPtr& body, double moved, bool filled) {
  FaceTypeCounts before, after;
  BodyPtr cut;
  if (!filled)
    if (Outcome copied = Copy(*body, cut); !copied.ok()) return copied;
  if (!SimplifyBody(*body, ResAbs(), before, after).ok() || filled) return {};
  const Outcome kept = Guard([&] {
    const VolumeChange merged = ChangeOfVolume(Data(*cut).shape, Data(*body).shape);
    return std::fabs(merged.change) + merged.error <= std::max(1e-6 * moved, 1e-9 * merged.scale) ? Outcome{}
                                                                                               : Fail(err::NotDone);
  });
  if (kept.ok()) return {};
  body = std::move(cut);
  return Guard([&] { return SelfInterferes(Data(*body).shape) ? Fail(err::NotDone, kFailsCheck) : Outcome{}; });
}

}  // namespace

Outcome EllipticalBlend(const Body& body, const std::vector<EllipticalEdge>& edges, BodyPtr& out) {
  const HeldStop stop;
  return stop.Over(Blend(body, edges, out, true), out);
}

namespace {

Outcome Blend(const Body& body, const std::vector<EllipticalEdge>& edges, BodyPtr& out, bool seamsMayMove,
              double jointsOn, bool closedSplit) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edges.empty()) return Fail(err::BadArgument, "There are no edges to blend.");
  for (const EllipticalEdge& spec : edges) {
    if (spec.edge.owner != &body || spec.edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    if (Resolve(spec.edge).IsNull()) return Fail(err::StaleReference);
    if (!PositiveNumber(spec.left) || !PositiveNumber(spec.right))
      return Fail(err::BadArgument, "A blend distance must be above zero.", spec.edge);
    if (!(spec.runOnStart >= 0 && spec.runOnEnd >= 0 && std::isfinite(spec.runOnStart + spec.runOnEnd)))
      return Fail(err::BadArgument, "A blend can run on past the ends of its edge only by a length of zero or more.", spec.edge);
  }
  const HeldStop stop;
  const KeptProjectors projectors;
  std::vector<std::pair<BodyPtr, bool>> regions;
  std::vector<TopoDS_Edge> regionEdges;
  // Whether each region is creased along an open edge.
  std::vector<bool> openCreased;
  // The closed edges of regions creased past their bends, with the larger
  // of their distances.
  std::vector<std::pair<TopoDS_Edge, double>> creasedLoops;
  // Regions swept along spline-like edges meet the faces they touch
  // tangentially along their arcs: the booleans take them at a relaxed
  // tolerance.
  std::vector<double> resolutions;
  // Whether each region is swept exactly by a helix's screw motion (see the
  // tries below).
  std::vector<bool> screwed;
  // Whether each such region's contact face leans nearly into the plane
  // across the edge (see the tries below).
  std::vector<bool> leaning;
  // What the sections of each region lofted round a closed edge hold, of
  // the material it takes or adds (NaN for any other region).
  std::vector<double> helds;
  bool anyLofted = false, anyCreased = false;
  // Whether any region is a section carried along a flat curved edge (see
  // the checks below).
  bool anyCarried = false;
  std::vector<std::pair<BodyPtr, bool>> later;
  // A closed edge whose region would be creased, and whose seam then moves
  // (below), is blended again on the body so moved: its region is not made
  // before then. Where no seam moves after all, the blend is made as it is.
  bool deferred = false;
  // Closed edges whose lofted sections are measured again once the band
  // beside them starts where its surface does (below), and what was said of
  // the first of them that could not be made as it was.
  std::vector<TopoDS_Edge> startLoops;
  Outcome refused;
  Outcome outcome = Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    for (const EllipticalEdge& spec : edges) {
      BodyPtr region;
      bool convex = true, relaxed = false, lofted = false, creased = false, sweptByScrew = false;
      double slant = 1;
      const TopoDS_Edge e = TopoDS::Edge(Resolve(spec.edge));
      const double reach = std::max(spec.left, spec.right);
      const bool seamMayMove = seamsMayMove && BRep_Tool::IsClosed(e) && BendAtVertex(e) < reach;
      double held = std::numeric_limits<double>::quiet_NaN();
      bool carried = false;
      const Outcome made = stop.Over(CornerRegion(edgeFaces, spec, region, convex, relaxed, lofted, creased,
                                                  sweptByScrew, slant, seamMayMove, {jointsOn, &held}, &carried));
      anyCarried = anyCarried || carried;
      const bool restarts = seamsMayMove && lofted && made.error != err::Interrupted && BRep_Tool::IsClosed(e) &&
                            BandStartsOffItsSurface(edgeFaces, e);
      if (restarts) startLoops.push_back(e);
      if (!made.ok()) {
        if (!restarts) return made;
        if (refused.ok()) refused = made;
        continue;
      }
      anyCreased = anyCreased || creased;
      if (creased && BRep_Tool::IsClosed(e)) creasedLoops.emplace_back(e, reach);
      if (seamMayMove && creased && !region) {
        deferred = true;
        continue;
      }
      // A section turned past its axis comes in pieces that touch along
      // it: each is taken on its own.
      std::vector<TopoDS_Shape> pieces;
      for (TopExp_Explorer it(Data(*region).shape, TopAbs_SOLID); it.More(); it.Next()) pieces.push_back(it.Current());
      if (pieces.size() < 2) {
        regions.emplace_back(std::move(region), convex);
        regionEdges.push_back(TopoDS::Edge(Resolve(spec.edge)));
        openCreased.push_back(creased && !BRep_Tool::IsClosed(regionEdges.back()));
        // A fill is cut by the body and joined to it without intersecting
        // the faces where they touch: the creased contacts need no more.
        resolutions.push_back(creased && convex ? kCreasedResolution : relaxed || creased ? kSweptResolution : ResAbs());
        screwed.push_back(sweptByScrew);
        leaning.push_back(sweptByScrew && slant < kHelixLeaningSlant);
        helds.push_back(lofted ? held : std::numeric_limits<double>::quiet_NaN());
      }
      for (std::size_t k = 0; pieces.size() > 1 && k < pieces.size(); ++k) later.emplace_back(MakeBody(pieces[k]), convex);
      anyLofted = anyLofted || lofted;
    }
    for (auto& piece : later) {
      regions.push_back(std::move(piece));
      regionEdges.emplace_back();
      openCreased.push_back(false);
      resolutions.push_back(ResAbs());
      screwed.push_back(false);
      leaning.push_back(false);
      helds.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    return {};
  });
  if (!outcome.ok()) return outcome;
  BodyPtr work;
  if (!(outcome = Copy(body, work)).ok()) return outcome;
  // A seam where the sections of a creased region fold (as files often
  // bring an ellipse's, at its tightest bend) meets the region's corner, and
  // the booleans then take nothing there; the region swept from there has
  // its own ends at the fold. The seam moves to where the edge bends least
  // first, and the blend is made again on the body so moved.
  bool seamsMoved = false;
  if (!(outcome = Guard([&]() -> Outcome {
          if (!seamsMayMove) return {};
          for (const auto& [loop, reach] : creasedLoops) {
            if (!(BendAtVertex(loop) < reach)) continue;
            const TopoDS_Edge copied = SameLoop(Data(*work).shape, loop);
            if (!copied.IsNull() && MoveSeam(Data(*work), copied, LoosestBend(copied))) seamsMoved = true;
          }
          for (const TopoDS_Edge& loop : startLoops) {
            const TopoDS_Edge copied = SameLoop(Data(*work).shape, loop);
            if (!copied.IsNull() && MoveSeamToSurfaceStart(Data(*work), copied)) seamsMoved = true;
          }
          return {};
        })).ok())
    return outcome;
  if (seamsMoved) {
    std::vector<EllipticalEdge> moved(edges);
    if (!(outcome = Guard([&]() -> Outcome {
            const TopTools_IndexedMapOfShape& now = Data(*work).Map(TopAbs_EDGE);
            for (EllipticalEdge& spec : moved) {
              const int index = SameEdgeIndex(now, TopoDS::Edge(Resolve(spec.edge)));
              if (index == 0) return Fail(err::NotDone, "The blend's edge could not be found again.", spec.edge);
              spec.edge = MakeRef(*work, TopAbs_EDGE, index);
            }
            return {};
          })).ok())
      return outcome;
    Outcome again = Blend(*work, moved, out, false);
    // What is said of an edge is said of the caller's.
    if (again.culprit.owner == work.get()) {
      const Ref culprit = again.culprit;
      again.culprit = {};
      for (std::size_t i = 0; i < moved.size(); ++i)
        if (moved[i].edge == culprit) again.culprit = edges[i].edge;
    }
    return again;
  }
  if (!refused.ok()) return refused;
  if (deferred) return Blend(body, edges, out, false, 0, closedSplit);
  // The regions taken from (or joined to) a copy of the body, each relaxed
  // one at no finer a resolution than floor; the regions are kept for
  // another try. Split, the fills are cut by the body with its closed faces
  // split, and the regions taken from another such split (made afresh: a
  // copy of a split body measured its volume 7e-6 short round the saddled
  // boss, which the sections' check saw as a fill six times too large).
  BodyPtr split;
  if (closedSplit)
    if (Outcome made = SplitClosedFaces(body, split); !made.ok()) return made;
  const Body& cutter = closedSplit ? *split : body;
  // What each region holds, measured once for every try below: each cuts
  // or joins copies, the regions stay as they are.
  std::vector<std::optional<VolumeChange>> holds(regions.size());
  // The regions whose cut along their own edges (below) failed once: the
  // later tries cut them as any other.
  std::vector<bool> notAlongEdges(regions.size(), false);
  // Whether a cut crossed where the sides of a region creased round a
  // closed edge meet (see checked, below).
  bool creaseCrossed = false;
  // With exact, the regions swept by a screw motion are taken at the
  // body's own resolution.
  const auto apply = [&](double floor, BodyPtr& made, bool exact = false) -> Outcome {
    SplitHalves halves;
    if (Outcome copied = closedSplit ? SplitClosedFaces(body, made, &halves) : Copy(body, made); !copied.ok())
      return copied;
    const TopoDS_Shape unblended = Data(*made).shape;
    bool filled = false;
    // One region's step is the whole blend until the faces are simplified.
    std::optional<VolumeChange> whole;
    double regionsMoved = 0;
    for (std::size_t k = 0; k < regions.size(); ++k) {
      const auto& [region, convex] = regions[k];
      // A fill swept along a curved edge meets the faces beside it
      // tangentially: united whole, the booleans may take all of it for
      // inside the body (or lose the body), while cut by the body they find
      // what lies outside, which only touches the body.
      const bool outsideFirst = !convex && !regionEdges[k].IsNull() && resolutions[k] > ResAbs();
      const ResAbsScope relaxed(exact && screwed[k]         ? ResAbs()
                                : resolutions[k] > ResAbs() ? std::max(resolutions[k], floor)
                                                            : resolutions[k]);
      std::vector<BodyPtr> pieces(1);
      if (Outcome copied = Copy(*region, pieces.front()); !copied.ok()) return copied;
      if (outsideFirst) {
        const ResAbsScope cut(std::max(ResAbs(), kFillCutResolution));
        if (!CornerFill(pieces, cutter, regionEdges[k]).ok())
          return Fail(err::NotDone, "The blend's fill could not be made.");
      }
      const TopoDS_Shape before = Data(*made).shape;
      // A boolean that missed the region's contact with the faces takes (or
      // adds) nothing, or the wrong side of it, and the body is otherwise sound.
      const int edgeIndex = regionEdges[k].IsNull() ? 0 : source.Map(TopAbs_EDGE).FindIndex(regionEdges[k]);
      const Ref culprit = edgeIndex == 0 ? Ref{} : MakeRef(const_cast<Body&>(body), TopAbs_EDGE, edgeIndex);
      // (Copies: the fuzz build's compiler cannot capture a structured binding.)
      const bool takes = convex;
      const TopoDS_Shape held = Data(*region).shape;
      const double bySections = helds[k];
      VolumeChange step;
      const auto stepMoves = [&](const TopoDS_Shape& after) {
        return Guard([&] {
          step = ChangeOfVolume(before, after);
          // Faces that leave the measure uncertain by more than a thousandth
          // of what it moved do not close on one another: the booleans there
          // swelled a vertex or an edge to cover a gap (round a saddled rim
          // seamed a few thousandths past where it bends least, to half the
          // body's size, and took six times what the sections hold), and the
          // checker passes such a body.
          if (step.error > kUnsettledStep * std::fabs(step.change) + 1e-10 * step.scale)
            return Fail(err::NotDone, takes ? kRegionNotCut : kFillNotJoined, culprit);
          // A region cut from the body that grew it or took nothing was
          // not cut: it holds the edge's corner, which is material.
          const Outcome way = MovesVolume(step, takes, false, culprit);
          if (!way.ok()) return takes ? Fail(err::NotDone, kRegionNotCut, culprit) : way;
          if (!holds[k]) holds[k] = VolumeHeld(held);
          if (Outcome within = WithinRegion(step, *holds[k], takes, culprit); !within.ok()) return within;
          return std::isnan(bySections) || MovesWhatSectionsHold(step, bySections, takes)
                     ? Outcome{}
                     : Fail(err::NotDone, takes ? kRegionNotCut : kFillNotJoined, culprit);
        });
      };
      // A region creased along an open edge, or swept by a screw beside a
      // face leaning nearly into the plane across the edge, meets the faces
      // only along its arcs' contacts, where its ends lie flush with a face,
      // and where it crosses the end faces: split along those first, it is
      // taken without intersecting the faces where it only touches them,
      // whose walk along a contact between two spline faces could run for
      // minutes (half an elliptic rim 5 by 2, 1.98 across and 0.5 down, never
      // finished; a turn of the twisted half round, rounded 2.44 and 0.7,
      // four minutes at 1e-4). Kept where that body is closed, sound and
      // moved what the region holds; otherwise the booleans cut it as any
      // other, at this try and the later ones.
      bool touching = false;
      if (convex && (openCreased[k] || leaning[k]) && !notAlongEdges[k]) {
        BodyPtr cut;
        const Outcome along = CutAlongItsEdges(*region, *made, cut);
        if (along.error == err::Interrupted) return along;
        touching = along.ok() && SolidCount(Data(*cut).shape) <= SolidCount(source.shape) && IsClosed(*cut) &&
                   Sound(*cut) && stepMoves(Data(*cut).shape).ok();
        if (touching) made = std::move(cut);
        notAlongEdges[k] = !touching;
      }
      if (!touching) {
        for (const BodyPtr& piece : pieces) {
          Outcome joined = convex ? Subtract(*piece, *made)
                                  : outsideFirst ? JoinFill(*piece, *made, openCreased[k]) : Unite(*piece, *made);
          // A fill lofted round a closed edge whose first piece cut by the body
          // could not be joined to it (the piece kept a part inside the body,
          // or stayed a solid of its own beside it: round a saddled pocket's
          // floor seamed at the end of its minor axis) is joined whole, glued
          // where its faces meet the body's; what that adds must be what its
          // sections hold (below): a plain union of such a region added 5%
          // too much.
          if (!joined.ok() && outsideFirst && joined.text == kFillNotJoined && piece == pieces.front() &&
              !std::isnan(helds[k])) {
            BodyPtr whole;
            if (Outcome copied = Copy(*region, whole); !copied.ok()) return copied;
            joined = UniteTouching(*whole, *made, false);
            if (joined.ok()) break;
          }
          // The booleans' own alert names say nothing to the user.
          if (!joined.ok() && joined.error != err::Interrupted && joined.text.rfind("BOPAlgo_", 0) == 0)
            return Fail(joined.error, convex ? kRegionNotCut : kFillNotJoined);
          if (!joined.ok()) return joined;
        }
        if (Outcome moved = stepMoves(Data(*made).shape); !moved.ok()) return moved;
      }
      if (regions.size() == 1) whole = step;
      regionsMoved += std::fabs(step.change);
      filled = filled || !convex;
    }
    if (closedSplit)
      if (Outcome untrimmed = UntrimSplitFaces(Data(*made), halves); !untrimmed.ok()) return untrimmed;
    // A filled corner leaves the faces beside it cut where the fill's flat
    // sides met them; they become whole again.
    if (filled || anyLofted) {
      if (Outcome merged = MakeFacesWhole(made, regionsMoved, filled); !merged.ok()) return merged;
      whole.reset();
    }
    if (Outcome changed = Changed(source.shape, Data(*made).shape); !changed.ok()) return changed;
    if (Outcome moved = AllMoveVolume(unblended, Data(*made).shape, regions, edges, whole ? &*whole : nullptr);
        !moved.ok())
      return std::all_of(regions.begin(), regions.end(), [](const auto& region) { return region.second; })
                 ? Fail(err::NotDone, kRegionNotCut, moved.culprit)
                 : moved;
    // At the last resolution a creased blend is cut at, the booleans may
    // keep the piece of an end face's edge that the region's arc touches
    // tangentially as an edge inside the face beside it (see InnerEdges.h),
    // which leaves the body unclosed: such edges, bounding nothing, go.
    if (anyCreased && floor == kCreasedRetryResolution)
      if (Outcome dropped = Guard([&] {
            DropLooseInnerEdges(Data(*made));
            return Outcome{};
          });
          !dropped.ok())
        return dropped;
    const auto checked = [&]() {
      // A boolean that lost a sliver (at a crease, along a lofted face, or
      // where a fill meets a face tangentially) leaves an edge unshared;
      // one that took the material between the blend and the edge for the
      // body's keeps it as a solid of its own.
      if ((anyCreased || EveryShellClosed(source.shape)) && !IsClosed(*made)) return Fail(err::NotDone, kFailsCheck);
      if (SolidCount(Data(*made).shape) > SolidCount(source.shape)) return Fail(err::NotDone, kFailsCheck);
      if (!Sound(*made)) return Fail(err::NotDone, anyLofted ? kBlendFacesCross : kFailsCheck);
      // A section carried along a flat curved edge sweeps a fitted face
      // that may stray across the faces it meets where the edge bends
      // tightest (round an earlier blend's elliptical rim, at sizes a few
      // digits apart): the checker passes the body.
      if (anyCarried && SelfInterferes(Data(*made).shape)) return Fail(err::NotDone, kBlendFacesCross);
      // Along an open edge the creased region's sections from either side
      // of the crease may reach past each other where both run tangent to a
      // face: the checker passes the body whose faces then cross. Faces
      // that only touch (an end section's arc running tangent along the
      // edge it ends on) are kept.
      // Where the sides run together too closely for the check to go on,
      // the blend is refused as crossing for its retries, but not so told.
      const bool anyOpenCreased = std::find(openCreased.begin(), openCreased.end(), true) != openCreased.end();
      bool unchecked = false;
      if (anyOpenCreased && SelfInterferes(Data(*made).shape, &unchecked) &&
          (unchecked || FacesCrossInside(Data(*made).shape, kOpenCreasedCrossing)))
        return Fail(err::NotDone, unchecked ? kBlendCreaseUnchecked : kBlendFacesCross);
      // Round a closed edge the two sides of a crease, sewn within a gap
      // along the edge they share, may stray across each other beside it
      // (round a saddled rim's tightest bend, knife-edge in where the rim is
      // seamed); the checker passes the body.
      if (!anyOpenCreased && !creasedLoops.empty() && SelfInterferes(Data(*made).shape, &unchecked)) {
        creaseCrossed = true;
        return Fail(err::NotDone, unchecked ? kBlendCreaseUnchecked : kBlendFacesCross);
      }
      return Outcome{};
    };
    return Guard(checked);
  };
  // Regions whose faces lean nearly into the plane across the edge are cut
  // at each resolution in turn until the cut closes (see ClosedCut).
  const bool anyLeaning = std::find(leaning.begin(), leaning.end(), true) != leaning.end();
  Ref leans;
  for (std::size_t k = 0; k < regions.size() && leans.IsNull(); ++k)
    if (const int index = leaning[k] ? source.Map(TopAbs_EDGE).FindIndex(regionEdges[k]) : 0; index > 0)
      leans = MakeRef(const_cast<Body&>(body), TopAbs_EDGE, index);
  outcome = stop.Over(anyLeaning ? ClosedCut(apply, source.shape, leans, work) : apply(0, work));
  // A region swept by a helix's screw motion follows the faces as nearly
  // as the body's own resolution. Near the centre of the edge's bend the
  // face beside it leans nearly into the plane across the edge (4.8 degrees
  // off it 2.4 along the flat face of a twisted half round of radius 2
  // rising 1 a radian), so that an elliptical side leaving that face
  // tangentially stays within the relaxed resolution of it for 0.1 along
  // the section (0.01 at the body's): the booleans there took almost
  // nothing, or left the cut face open. It is taken once more at the body's
  // resolution, before any coarser one, and kept if that passes the checks
  // (tried first of all, that resolution left other blends along such edges
  // open; those the coarser one below made, it made as well). Where a face
  // leans so, ClosedCut has tried these already, and the coarser one.
  if (!outcome.ok() && !anyLeaning && outcome.error != err::Interrupted &&
      std::find(screwed.begin(), screwed.end(), true) != screwed.end()) {
    BodyPtr again;
    const Outcome retried = apply(0, again, true);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  // Regions that follow the faces only to within the booleans' relaxed
  // resolution meet them so nearly along their arcs that the booleans may
  // miss the contact there: they are taken once more at a coarser
  // resolution, and kept if that passes the checks.
  const bool finer = std::any_of(resolutions.begin(), resolutions.end(), [](double resolution) {
    return resolution > ResAbs() && resolution < kRetryResolution;
  });
  if (!outcome.ok() && finer && !anyLeaning && outcome.error != err::Interrupted) {
    BodyPtr again;
    const Outcome retried = apply(kRetryResolution, again);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  // A body made there whose faces cross says more than the checks the
  // finer cut failed. Where the sides of a crease round a closed edge stray
  // across each other, a coarser cut crossed alike (three rims of three, 3 s
  // more each), and so did the crease sewn with its edges' curves made
  // again, or the blend made again with the rim's seam moved (to where it
  // bends least, or a thousandth or a quarter of the way round): it is made
  // again with its creases' halves lofted through other places (below).
  if (!outcome.ok() && anyCreased && !creaseCrossed && outcome.error != err::Interrupted) {
    BodyPtr again;
    const Outcome retried = apply(kCreasedRetryResolution, again);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted || retried.text == kBlendFacesCross) outcome = retried;
  }
  // Such a blend is made once more, each half of every crease lofted
  // through kCreaseSpansAgain spans from its middle, and kept if that
  // passes every check.
  if (!outcome.ok() && creaseCrossed && creaseSpans == 0 && outcome.error != err::Interrupted) {
    const HeldCreaseSpans held(kCreaseSpansAgain);
    BodyPtr again;
    const Outcome retried = Blend(body, edges, again, seamsMayMove, jointsOn, closedSplit);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  // The crossing may be no crease's: round a saddled rim seamed 3.2 round,
  // 1.33 across and 0.71 down, the cut left a sliver of the wall, 0.09
  // long, between the blend's face and the rest of the wall, bounded by two
  // edges that cross each other along the contact (the volume taken right);
  // through the crease's other spans it crossed as well. The same regions
  // cut at the coarser resolution meet the wall along one edge: they are
  // taken so once more, and kept if that passes every check; otherwise the
  // blend is refused as it was.
  if (!outcome.ok() && creaseCrossed && creaseSpans == 0 && outcome.error != err::Interrupted) {
    BodyPtr again;
    const Outcome retried = apply(kCreasedRetryResolution, again);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  // The booleans may fail to cut (or join) a lofted region round a closed
  // edge, which meets the faces tangentially along its contacts, where its
  // joints lie on the edge's vertex, at the top of the band's seam (or cut
  // or join it wrongly, moving other than its sections hold): it is lofted
  // once more with its joints a quarter of the way round from there, and
  // kept if that passes the checks.
  const bool loftedRound = std::any_of(helds.begin(), helds.end(), [](double held) { return !std::isnan(held); });
  if (!outcome.ok() && loftedRound && jointsOn == 0 && outcome.error != err::Interrupted) {
    BodyPtr again;
    const Outcome retried = Blend(body, edges, again, false, kJointsOffVertex, closedSplit);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  // Where the booleans still cannot cut such a region (or fill) out of the
  // body, or join it, they may once the faces closed round a seam are split
  // in two, each half on its own surface, which they never walk across (round
  // a saddled pocket's floor and a saddled boss's foot, seamed 0.3 and 1
  // round, each cut failed, or left pieces 0.1% to 0.4% more than the fill,
  // or its join lost the body): it is made once more so, the halves put
  // whole again after, and kept if that passes the checks.
  if (!outcome.ok() && loftedRound && jointsOn == 0 && !closedSplit && outcome.error != err::Interrupted) {
    BodyPtr again;
    const Outcome retried = Blend(body, edges, again, false, 0, true);
    if (retried.ok()) work = std::move(again);
    if (retried.ok() || retried.error == err::Interrupted) outcome = retried;
  }
  if (!outcome.ok()) return outcome;
  out = std::move(work);
  return {};
}

// A bevel's law made ready: clamped to the edge, sorted, held to both ends,
// each right distance given, and places where both run straight on left
// out (the bevel keeps one face there).
// Whether the edge closes on itself.
bool ClosedEdge(const Ref& ref) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  if (BRep_Tool::IsClosed(edge)) return true;
  const BRepAdaptor_Curve curve(edge);
  return curve.Value(curve.FirstParameter()).Distance(curve.Value(curve.LastParameter())) < Precision::Confusion();
}

Outcome NormalLaw(const Ref& edge, const std::vector<BevelAt>& distances, std::vector<BevelAt>& law) {
  if (distances.empty()) return Fail(err::BadArgument, "There are no bevel distances.", edge);
  for (const BevelAt& d : distances)
    if (!PositiveNumber(d.distance) || !std::isfinite(d.fraction) || !(d.right >= 0) || !std::isfinite(d.right))
      return Fail(err::BadArgument, "A bevel distance must be above zero.", edge);
  law = distances;
  for (BevelAt& d : law) {
    d.fraction = std::clamp(d.fraction, 0.0, 1.0);
    if (!(d.right > 0)) d.right = d.distance;
  }
  std::stable_sort(law.begin(), law.end(), [](const BevelAt& a, const BevelAt& b) { return a.fraction < b.fraction; });
  // Round a closed edge the distances run on through its seam, which the
  // points need not show, from the last point to the first; elsewhere they
  // are held past the end points.
  if (ClosedEdge(edge) && (law.front().fraction > 0 || law.back().fraction < 1)) {
    const BevelAt& a = law.back();
    const BevelAt& b = law.front();
    BevelAt seam{0.0, b.distance, b.right};
    if (a.fraction >= 1) {
      seam = {0.0, a.distance, a.right};
    } else if (b.fraction > 0) {
      const double w = (1 - a.fraction) / (1 - a.fraction + b.fraction);
      seam = {0.0, a.distance + (b.distance - a.distance) * w, a.right + (b.right - a.right) * w};
    }
    if (law.front().fraction > 0) law.insert(law.begin(), seam);
    if (law.back().fraction < 1) law.push_back({1.0, seam.distance, seam.right});
  }
  if (law.front().fraction > 0) law.insert(law.begin(), {0.0, law.front().distance, law.front().right});
  if (law.back().fraction < 1) law.push_back({1.0, law.back().distance, law.back().right});
  const auto straight = [](double a, double b, double fa, double fb, double f) {
    return fb - fa > 0 ? a + (b - a) * (f - fa) / (fb - fa) : a;
  };
  for (size_t i = 1; i + 1 < law.size();) {
    const BevelAt& a = law[i - 1];
    const BevelAt& b = law[i + 1];
    const BevelAt& m = law[i];
    const bool onLine =
        std::fabs(straight(a.distance, b.distance, a.fraction, b.fraction, m.fraction) - m.distance) <=
            1e-12 * std::max(1.0, m.distance) &&
        std::fabs(straight(a.right, b.right, a.fraction, b.fraction, m.fraction) - m.right) <=
            1e-12 * std::max(1.0, m.right);
    if (onLine)
      law.erase(law.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  return {};
}

// Whether the law keeps one distance (on each side) all along.
bool OneDistance(const std::vector<BevelAt>& law) {
  for (const BevelAt& d : law)
    if (d.distance != law.front().distance || d.right != law.front().right) return false;
  return true;
}

bool TwoSided(const std::vector<BevelAt>& law) {
  for (const BevelAt& d : law)
    if (d.right != d.distance) return true;
  return false;
}

// The region an edge's bevel takes (convex) or fills, and how it was made.
struct BevelRegion {
  BodyPtr region;
  Ref edge;
  bool convex = true, swept = false, lofted = false;
  // The booleans' resolution with a swept region, and the coarser one it
  // is taken at again where they merged points past it (none where 0).
  double resolution = kSweptResolution, coarser = 0;
  // Lofted through sections square to the axis broken at their creases,
  // a face at a contact leaning nearly into the plane across the edge (see
  // kHelixLeaningSlant).
  bool leaningBroken = false;
  // Refused so, whether the cut took material (else it took nothing).
  bool leaningCutTook = false;
  // Lofted through sections square to the axis broken at their creases
  // (see MergedPastResolution: cut from the body, such a region may merge
  // its vertices far past the resolution it is cut at).
  bool broken = false;
  // Made past a bend as one held level (its fill's join checked closer).
  bool levelBend = false;
  // In solids that cross one another (each taken on its own): taking them
  // one after the other can leave faces crossing, which the checker passes.
  // Round a closed edge they are first taken fused into one.
  bool crossing = false, ring = false;
  // Past the bends of an edge not in a plane, where its distance changes:
  // what its triangles hold of the material (see HeldBetween); where it
  // peaks, what the parts of each tongue (its last solids, in turn) hold
  // past their cut (see HeldPastBetween).
  std::optional<HeldBounds> held;
  std::vector<double> tonguesHold;
  // How many of the region's last solids (a closed edge's peaks' pieces,
  // see SweptApart) are taken at a resolution of their own, and that.
  int peakPieces = 0;
  double peakResolution = kSweptResolution;
  // Along a helical edge: the plane square to the helix's axis through the
  // edge's middle (see ApplyBevelRegions); whether a leaningBroken region is
  // taken again in halves too (cut at the relaxed resolution, see Bevels).
  std::optional<gp_Pln> acrossAxis;
  bool halvesLeaning = false;
  // The creased union of one distance's sections round a closed edge past
  // the centres of its bends.
  bool creasedRound = false;
};

Outcome MakeBevelRegion(const TopoDS_Shape& shape, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& edge,
                        const std::vector<BevelAt>& law, double chord, BevelRegion& made) {
  BodyPtr& region = made.region;
  bool& convex = made.convex;
  bool& swept = made.swept;
  bool& lofted = made.lofted;
  bool& creasedRound = made.creasedRound;
  made.edge = edge;
  const GeomAbs_CurveType type = BRepAdaptor_Curve(TopoDS::Edge(Resolve(edge))).GetType();
  if (chord > 0) {
    swept = lofted = true;
    return ChordBevelRegion(edgeFaces, edge, chord, region, convex);
  }
  const bool twoSided = TwoSided(law);
  if (type != GeomAbs_Line) {
    swept = true;
    bool level = true;
    for (const BevelAt& d : law)
      level = level && d.distance == law.front().distance && d.right == law.front().right;
    if (Helix helix; HelixOf(TopoDS::Edge(Resolve(edge)), helix)) {
      bool applies = false;
      const TopoDS_Edge onHelix = TopoDS::Edge(Resolve(edge));
      double d = law.front().distance, right = law.front().right > 0 ? law.front().right : d;
      // Distances changing along the edge: each place's section lofted.
      SidesLaws laws;
      if (!level) {
        const BRepAdaptor_Curve curve(onHelix);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        std::vector<BevelAt> rights(law);
        for (BevelAt& at : rights) at.distance = at.right > 0 ? at.right : at.distance;
        laws = {LawOnEdge(onHelix, first, last, law), LawOnEdge(onHelix, first, last, rights)};
        d = DistanceAt(laws.left, (first + last) / 2), right = DistanceAt(laws.right, (first + last) / 2);
      }
      bool broken = false;
      double slant = 1;
      const Outcome helical = HelicalCornerRegion(shape, edgeFaces, onHelix, helix, d, right, true, edge, region,
                                                  convex, applies, &slant, level ? nullptr : &laws, &broken);
      // Swept exactly, the bevel's side crosses the faces at its contacts:
      // it is cut at the body's own resolution, as is one lofted through
      // sections square to the axis broken at their creases (2.6 / 0.3 to
      // 3 / 0.4 along a quarter turn, held past an end, took 4e-6 to 1e-5
      // too much at the relaxed one as its lofts' ends moved by
      // thousandths). At the relaxed one, just
      // past the centre of the bend, where the side runs outside the body
      // within it of the face it leaves through (6.6e-5 off the flat face
      // of a twisted half round, radius 2 rising 1 a radian, chamfered 2.55
      // on it and 0.3 round the round), the booleans took 1.9e-5 of the
      // bevel too much, and at 2.56 nothing.
      if (applies) {
        const BRepAdaptor_Curve along(onHelix);
        made.acrossAxis = gp_Pln(along.Value((along.FirstParameter() + along.LastParameter()) / 2),
                                 helix.axis.Direction());
        if (level || broken) made.resolution = ResAbs();
        made.leaningBroken = broken && slant < kHelixLeaningSlant;
        made.broken = broken;
        lofted = !level;
        return helical;
      }
    }
    if (twoSided) {
      // The triangle changes its shape along the edge: lofted.
      lofted = true;
      return LoftedBevelRegion(edgeFaces, edge, law, region, convex);
    }
    swept = type != GeomAbs_Circle;
    const Outcome exact = type == GeomAbs_Circle ? CircularBevelRegion(edgeFaces, edge, law, region, convex)
                                                 : SweptBevelRegion(edgeFaces, edge, law, region, convex, made.resolution,
                                                                    made.coarser, made.levelBend, made.held);
    if (exact.ok() || exact.error != err::NotDone || RefusedPastAxis(exact) || RefusedPastBend(exact) ||
        exact.text == kBlendFacesCross || exact.text == kBlendSectionsFold)
      return exact;
    swept = true;
    if (type == GeomAbs_Circle && law.front().distance == law.back().distance && law.size() == 2) {
      const Outcome turned = RevolvedBevelRegion(edgeFaces, edge, law.front().distance, region, convex);
      if (turned.ok() || turned.error != err::NotDone) return turned;
    }
    const bool constant = law.size() == 2 && law.front().distance == law.back().distance;
    if (type != GeomAbs_Circle && (constant || !OneDistance(law))) {
      const TopoDS_Edge curved = TopoDS::Edge(Resolve(edge));
      const int index = edgeFaces.FindIndex(curved);
      if (index == 0 || edgeFaces(index).Extent() != 2)
        return Fail(err::BadArgument, "The edge does not join two faces.", edge);
      const TopoDS_Face& first = TopoDS::Face(edgeFaces(index).First());
      const TopoDS_Face& last = TopoDS::Face(edgeFaces(index).Last());
      bool past = false;
      if (constant) {
        const double d = law.front().distance;
        const Outcome made = SidePastBendRegion(first, last, curved, d, d, true, edgeFaces, edge, region, convex, past);
        if (past) return made;
        // Along an edge that does not lie flat, past the centre of a bend:
        // the creased union of the triangles measured on the faces.
        const Outcome space = SpacePastBendRegion(first, last, curved, EllipticalEdge{edge, d, d}, edgeFaces, region,
                                                  convex, past, false, true);
        creasedRound = past && BRep_Tool::IsClosed(curved);
        if (past) return space;
      } else {
        // A distance changing along such an edge: the triangles each at
        // their own distance, the deeper of two through a point taking it.
        const BRepAdaptor_Curve curve(curved);
        const std::vector<std::pair<double, double>> onEdge =
            LawOnEdge(curved, curve.FirstParameter(), curve.LastParameter(), law);
        double d = 0;
        for (const BevelAt& point : law) d = std::max(d, point.distance);
        const int peaked = peakSweeps.made;
        const Outcome space = SpacePastBendRegion(first, last, curved, EllipticalEdge{edge, d, d}, edgeFaces, region,
                                                  convex, past, false, true, &onEdge, &made.held, &made.tonguesHold,
                                                  &made.peakPieces);
        made.peakResolution = std::max(ResAbs(), kPeakFineResolution * std::min(1.0, d));
        if (peakSweeps.fine && peakSweeps.made > peaked) made.resolution = made.peakResolution;
        made.crossing = past && space.ok() && region && SolidCount(Data(*region).shape) > 1;
        TopoDS_Vertex start, end;
        TopExp::Vertices(curved, start, end);
        made.ring = made.crossing && start.IsSame(end);
        if (past) return space;
      }
    }
    lofted = true;
    return LoftedBevelRegion(edgeFaces, edge, law, region, convex);
  }
  EdgeFrame frame;
  if (Outcome found = FrameOf(edgeFaces, edge, frame); !found.ok()) {
    if (found.error != err::NotDone) return found;
    // A face beside it is curved: the triangles follow it.
    swept = lofted = true;
    return LoftedBevelRegion(edgeFaces, edge, law, region, convex);
  }
  convex = frame.convex;
  const gp_Vec run(frame.start, frame.end);
  // The contacts must stay on the faces: a bevel reaching past one would
  // cut the body elsewhere. Near the ends they may leave them for a face
  // that leans across the end (a bevel made there before).
  for (size_t i = 0; i + 1 < law.size(); ++i)
    for (int k = 0; k <= 8; ++k) {
      const double f = law[i].fraction + (law[i + 1].fraction - law[i].fraction) * k / 8;
      if (f < 0.1 || f > 0.9) continue;
      const double l = law[i].distance + (law[i + 1].distance - law[i].distance) * k / 8;
      const double r = law[i].right + (law[i + 1].right - law[i].right) * k / 8;
      const gp_Pnt corner = frame.start.Translated(run * f);
      if (!WithinFlatFace(frame.left, corner.Translated(gp_Vec(frame.intoLeft) * l)) ||
          !WithinFlatFace(frame.right, corner.Translated(gp_Vec(frame.intoRight) * r)))
        return Fail(err::NotDone, kBlendPastFace, edge);
    }
  // Between flat faces the contacts run straight from one place of the law
  // to the next: the ruled faces between the triangles are the bevel. Where
  // the edge ends at a corner the body lies behind (the line runs on outside
  // it), the bevel runs on past the end, its faces straight on, so that it
  // meets a neighbour that leans across the end (the bevel of the edge
  // there) as well as one square to it.
  std::vector<BevelAt> sections(law);
  {
    const double length = run.Magnitude();
    double most = 0;
    for (const BevelAt& d : law) most = std::max({most, d.distance, d.right});
    const double past = 2 * most / length;
    const auto outside = [&](const gp_Pnt& p) {
      BRepClass3d_SolidClassifier classifier(shape, p, Precision::Confusion());
      return classifier.State() == TopAbs_OUT;
    };
    const auto onLine = [&](const BevelAt& a, const BevelAt& b, double f) {
      const double span = b.fraction - a.fraction;
      const auto at = [&](double x, double y) { return std::max(1e-3 * most, x + (y - x) * (f - a.fraction) / span); };
      return BevelAt{f, at(a.distance, b.distance), at(a.right, b.right)};
    };
    const double probe = 1e-3 * std::min(1.0, most / length);
    // Where the next edge runs on from the end tangent (a line into an arc)
    // the body curves away from the line: running on would cut into it.
    const TopoDS_Edge straight = TopoDS::Edge(Resolve(edge));
    // Where the face across an end slopes away over the triangles steeper
    // than that, the bevel runs on until it passes that face.
    EndRunOn sloped;
    if (convex && law.size() >= 2) {
      BRepBuilderAPI_MakePolygon widest(frame.start, frame.start.Translated(gp_Vec(frame.intoLeft) * most),
                                        frame.start.Translated(gp_Vec(frame.intoRight) * most), Standard_True);
      if (widest.IsDone())
        if (BRepBuilderAPI_MakeFace face(widest.Wire(), Standard_True); face.IsDone())
          sloped = RunOnPastSlopedEnds(shape, straight, frame.left, frame.right, edgeFaces, face.Face(), frame.start,
                                       frame.end);
    }
    if (law.size() >= 2 && outside(frame.start.Translated(-run * probe)) && !RunsOnTangent(shape, straight, false))
      sections.insert(sections.begin(), onLine(law[0], law[1], -std::max(past, sloped.start / length)));
    if (law.size() >= 2 && outside(frame.end.Translated(run * probe)) && !RunsOnTangent(shape, straight, true))
      sections.push_back(onLine(law[law.size() - 2], law.back(), 1 + std::max(past, sloped.end / length)));
  }
  BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
  double last = -1e100;
  for (const BevelAt& d : sections) {
    if (d.fraction - last < 1e-9) continue;  // one section per place
    last = d.fraction;
    const gp_Pnt corner = frame.start.Translated(run * d.fraction);
    BRepBuilderAPI_MakePolygon triangle(corner, corner.Translated(gp_Vec(frame.intoLeft) * d.distance),
                                        corner.Translated(gp_Vec(frame.intoRight) * d.right), Standard_True);
    if (!triangle.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.", edge);
    loft.AddWire(triangle.Wire());
  }
  loft.Build();
  if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, "The bevel's solid could not be made.", edge);
  region = MakeBody(loft.Shape());
  return {};
}

// The regions taken from (or, at a concave edge, joined to) a copy of the
// body, checked; with unchecked, the body as they leave it, to measure.
// With regionsHold, what each region holds, measured on the first try that
// needs it and kept for the next tries of copies of the same regions.
Outcome ApplyBevelRegions(const Body& body, std::vector<BevelRegion>& regions, BodyPtr& out, bool unchecked = false,
                          std::vector<std::optional<VolumeChange>>* regionsHold = nullptr,
                          VolumeChange* change = nullptr) {
  const BodyData& source = Data(body);
  BodyPtr work;
  if (Outcome copied = Copy(body, work); !copied.ok()) return copied;
  const TopoDS_Shape unbevelled = Data(*work).shape;
  bool filled = false, lofted = false;
  // One region's step is the whole bevel until the faces are simplified.
  std::optional<VolumeChange> whole;
  double regionsMoved = 0;
  for (BevelRegion& made : regions) {
    Outcome outcome;
    std::optional<VolumeChange> measuredHere;
    std::optional<VolumeChange>& holds =
        regionsHold ? (*regionsHold)[static_cast<std::size_t>(&made - regions.data())] : measuredHere;
    const ResAbsScope relaxed(made.swept ? made.resolution : ResAbs());
    // A region turned past its axis comes in pieces that touch along it:
    // each is taken on its own.
    std::vector<BodyPtr> pieces;
    const TopoDS_Shape held = Data(*made.region).shape;
    for (TopExp_Explorer it(held, TopAbs_SOLID); it.More(); it.Next())
      pieces.push_back(MakeBody(it.Current()));
    // The lumps of a fill in one piece lie outside the body and apart from
    // one another: joined first, they add their own volume (pieces turned
    // about an axis may overlap, and a later fill may meet an earlier one).
    const bool addsItsOwn = !made.convex && !filled && pieces.size() < 2;
    if (pieces.size() < 2) pieces.clear(), pieces.push_back(std::move(made.region));
    // The region itself, less the lumps it leaves apart from the edge where
    // the body is thinner than it reaches.
    BodyPtr region, saved;
    std::vector<BodyPtr> apart;
    if (addsItsOwn) outcome = Copy(*pieces.front(), region);
    if (!made.convex && outcome.ok())
      outcome = CornerFill(pieces, body, TopoDS::Edge(Resolve(made.edge)), addsItsOwn ? &apart : nullptr);
    // Measured as the join's step is, on the same faces (the plain measure
    // and the step's strayed from each other by up to 3.8e-6 of a small fill
    // that the join held to 6e-9).
    double fill = 0;
    if (outcome.ok() && addsItsOwn)
      outcome = Guard([&]() -> Outcome {
        for (const BodyPtr& piece : pieces) fill += ChangeOfVolume(TopoDS_Shape(), Data(*piece).shape).change;
        return {};
      });
    if (outcome.ok() && addsItsOwn) outcome = Copy(*work, saved);
    // Where the fill leaves lumps apart, the box of its own (joined, its
    // lumps are used up).
    Bnd_Box fillBox;
    if (outcome.ok() && !apart.empty())
      outcome = Guard([&]() -> Outcome {
        fillBox = LumpsBox(pieces);
        return {};
      });
    // Kept to take the region again at the coarser resolution.
    BodyPtr workKept, regionKept;
    const bool mayRetry = made.coarser > 0 && made.swept && made.convex && pieces.size() == 1;
    if (outcome.ok() && mayRetry) outcome = Copy(*work, workKept);
    if (outcome.ok() && mayRetry) outcome = Copy(*pieces.front(), regionKept);
    // Kept to take a helical region again in halves where its cut took
    // nothing (those leaning nearly into the plane across the edge only
    // once cut at the relaxed resolution, where their cut is kept only if
    // it closes; see Bevels).
    BodyPtr workWhole, regionWhole;
    const bool mayHalve =
        made.acrossAxis && made.convex && (!made.leaningBroken || made.halvesLeaning) && pieces.size() == 1;
    if (outcome.ok() && mayHalve) outcome = Copy(*work, workWhole);
    if (outcome.ok() && mayHalve) outcome = Copy(*pieces.front(), regionWhole);
    TopoDS_Shape before = Data(*work).shape;
    // A peak's tongues, taken last, each take a share of what their parts
    // hold (see TongueTaken); a closed edge's peaks' pieces, the region's
    // last, are taken at their own resolution.
    const std::size_t firstTongue =
        made.convex && pieces.size() > made.tonguesHold.size() ? pieces.size() - made.tonguesHold.size() : pieces.size();
    const std::size_t peakCount = static_cast<std::size_t>(made.peakPieces);
    const std::size_t peakFrom = made.swept && pieces.size() > peakCount ? pieces.size() - peakCount : pieces.size();
    for (std::size_t p = 0; p < pieces.size() && outcome.ok(); ++p) {
      const TopoDS_Shape was = Data(*work).shape;
      const ResAbsScope atPeak(p >= peakFrom ? made.peakResolution : ResAbs());
      // A tongue's cut whose faces do not close (see TongueCloses) is taken
      // again at the peak's finer resolution, from copies of the body and
      // the tongue as they were (the booleans may raise the tolerances of
      // what they cut); the region's step is then measured on all the
      // body's faces.
      const bool tongue = p >= firstTongue, mayRetake = tongue && made.peakResolution < ResAbs();
      BodyPtr workWas, tongueWas;
      if (mayRetake) outcome = Copy(*work, workWas);
      if (outcome.ok() && mayRetake) outcome = Copy(*pieces[p], tongueWas);
      if (outcome.ok()) outcome = made.convex ? Subtract(*pieces[p], *work) : Unite(*pieces[p], *work);
      if (outcome.ok() && tongue)
        outcome = Guard([&]() -> Outcome {
          VolumeChange step = RoughChangeOfVolume(was, Data(*work).shape);
          if (mayRetake && !TongueCloses(step)) {
            const TopoDS_Shape copied = Data(*workWas).shape;
            const ResAbsScope finer(made.peakResolution);
            if (Outcome retaken = Subtract(*tongueWas, *workWas); !retaken.ok())
              return retaken.error == err::Interrupted ? retaken : Fail(err::NotDone, kRegionNotCut, made.edge);
            work = std::move(workWas);
            step = RoughChangeOfVolume(copied, Data(*work).shape);
          }
          if (TongueTaken(step, made.tonguesHold[p - firstTongue])) return {};
          return Fail(err::NotDone, kRegionNotCut, made.edge);
        });
    }
    if (outcome.ok() && mayRetry && MergedPastResolution(before, Data(*work).shape, made.resolution)) {
      work = std::move(workKept);
      before = Data(*work).shape;
      const ResAbsScope coarser(made.coarser);
      outcome = Subtract(*regionKept, *work);
      if (outcome.ok() && MergedPastResolution(before, Data(*work).shape, made.coarser))
        outcome = Fail(err::NotDone, kFailsCheck, made.edge);
    }
    VolumeChange step;
    const auto measure = [&] {
      step = ChangeOfVolume(before, Data(*work).shape);
      const Outcome way = MovesVolume(step, made.convex, false, made.edge);
      if (!way.ok()) return way;
      if (!holds) holds = VolumeHeld(held);
      if (Outcome within = WithinRegion(step, *holds, made.convex, made.edge); !within.ok()) return within;
      if (made.convex && made.held && !TakesWhatFoldedSectionsHold(step, *made.held, regions.size() == 1, true))
        return Fail(err::NotDone, kRegionNotCut, made.edge);
      return Outcome{};
    };
    if (outcome.ok()) outcome = Guard(measure);
    // The booleans may miss a region along a helical edge whole, and take
    // nothing, while its halves either side of the plane square to the
    // axis through the edge's middle are cut: along 0.2 of a turn of the
    // twisted half round, left-handed, 2.9 on the flat face and 0.376
    // round the round at the foot to 2.64 and 0.272 at the top (past the
    // centre of the bend all along), the region, sound, was missed at
    // every resolution from the body's to 1e-3, while its halves took what
    // its sections take to 3e-8.
    if (outcome.ok() && mayHalve && !MovesVolume(step, true, true, made.edge).ok()) {
      work = std::move(workWhole);
      before = Data(*work).shape;
      const gp_Pnt at = made.acrossAxis->Location();
      const gp_Dir across = made.acrossAxis->Axis().Direction();
      SplitPieces halves;
      outcome = SplitByPlane(*regionWhole, {at.X(), at.Y(), at.Z()}, {across.X(), across.Y(), across.Z()}, halves);
      if (outcome.ok() && halves.behind.size() + halves.front.size() < 2) outcome = Fail(err::NotDone);
      for (const std::vector<BodyPtr>* side : {&halves.behind, &halves.front})
        for (std::size_t h = 0; h < side->size() && outcome.ok(); ++h) outcome = Subtract(*(*side)[h], *work);
      if (outcome.ok()) outcome = Guard(measure);
      if (outcome.ok() && !MovesVolume(step, true, true, made.edge).ok())
        outcome = Fail(err::NotDone, kRegionNotCut, made.edge);
    }
    // A broken region whose face leans nearly into the plane across the
    // edge runs within the booleans' resolutions of it for a long way. Held
    // past an end just past where the face lies along the plane (2.505 to
    // 2.51 on the flat face of a twisted half round, radius 2 rising 1 a
    // radian, where 2.5 lies along it), the cut at the body's own resolution
    // missed the region and took nothing; taken again at the relaxed one it
    // came within 1e-6, but those cuts' volumes, measured from the middle
    // and the corners of the faces' box, differed by 2.8e-6 to 1.3e-5 of
    // them (right cuts there, 2e-8), or it took nothing again. Along 0.3 of
    // a turn, 2.603 on the flat face and 0.354 round the round at one end
    // bending to 3.009 and 0.548 at the other, where the chamfer takes 1.9
    // of the body's 11.84, the cut took all of it, measured as closely as
    // a right cut is.
    if (outcome.ok() && made.leaningBroken &&
        (!MovesVolume(step, made.convex, true, made.edge).ok() ||
         (made.convex && TakenWhole(VolumeOf(before), VolumeOf(Data(*work).shape))))) {
      made.leaningCutTook = std::fabs(step.change) > kHelixCutClosing * VolumeOf(before);
      outcome = Fail(err::NotDone, kHelixCutNotClosed, made.edge);
    }
    // A broken region's cut may merge vertices far apart, which the checker
    // passes: along 0.4 of a turn, 2.95 / 0.36 bending at 0.43 to 2.84 /
    // 0.59 and on to 3.07 / 0.33, right-handed, the short loft between where
    // the break stops following its crease and where the crease meets the
    // side's end was cut taking 0.021 where it holds 0.0057 of the body, and
    // the whole 2.3174 where it holds 2.3022, leaving vertices of tolerance
    // 5e-3 (sound cuts of such regions leave them at 5e-6). That law is cut
    // right now; 2.70 / 0.565, 2.93 / 0.483 at 0.45, 2.83 / 0.328 is still
    // cut 3.8e-3 too much.
    if (outcome.ok() && made.broken && MergedPastResolution(before, Data(*work).shape, kSweptResolution))
      outcome = Fail(err::NotDone, kHelixCutMerged, made.edge);
    // A union that lost part of the fill where its faces lie on the body's
    // leaves faces crossing one another, which the checker passes. The
    // region joined whole is the same solid, its faces crossing the body's
    // rather than lying on them, once the lumps apart are taken off it
    // (outside the body, they would be joined too).
    // A sliver lost short of kFillJoined (which the booleans' slivers
    // elsewhere need) is as real: where the lumps' join strays from the
    // fill's own volume by more than the measures do, the region is joined
    // whole too, and the nearer kept.
    const auto off = [&] { return std::fabs(step.change - fill); };
    const auto joinedShort = [&] { return addsItsOwn && off() > kFillJoined * fill; };
    const double measured = made.levelBend ? kLevelFillMeasured : kFillMeasured;
    if (outcome.ok() && addsItsOwn && off() > measured * fill && saved) {
      const bool wasShort = joinedShort();
      BodyPtr lumps = std::move(work);
      const VolumeChange lumpsStep = step;
      work = std::move(saved);
      before = Data(*work).shape;
      Outcome joined = RegionLessApart(*region, apart, fillBox);
      if (joined.ok()) joined = Unite(*region, *work);
      if (joined.ok()) joined = Guard(measure);
      if (wasShort) {
        outcome = joined;
      } else if (!joined.ok() || !(off() < std::fabs(lumpsStep.change - fill))) {
        work = std::move(lumps);
        step = lumpsStep;
      }
    }
    // A fill is held to what its triangles hold as it is finally joined
    // (the lumps' join, short by a sliver, is mended by joining it whole).
    if (outcome.ok() && (joinedShort() || (!made.convex && made.held &&
                                           !TakesWhatFoldedSectionsHold(step, *made.held, regions.size() == 1, false))))
      outcome = Fail(err::NotDone, kBevelFillNotJoined, made.edge);
    if (outcome.ok()) {
      if (regions.size() == 1) whole = step;
      regionsMoved += std::fabs(step.change);
    }
    if (!outcome.ok()) return made.crossing ? Fail(err::NotDone, kCrossingPiecesFail, made.edge) : outcome;
    filled = filled || !made.convex;
    lofted = lofted || made.lofted;
  }
  // What the regions took, measured on the faces they changed.
  const auto changed = [&] { return whole ? *whole : ChangeOfVolume(unbevelled, Data(*work).shape); };
  if (unchecked) {
    if (change)
      if (Outcome measured = Guard([&] {
            *change = changed();
            return Outcome{};
          });
          !measured.ok())
        return measured;
    out = std::move(work);
    return {};
  }
  const bool crossing = std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.crossing; });
  if (filled || lofted) {
    if (Outcome merged = MakeFacesWhole(work, regionsMoved, filled); !merged.ok())
      return crossing ? Fail(err::NotDone, kCrossingPiecesFail, merged.culprit) : merged;
    whole.reset();
  }
  // The join may leave a point where a face closes inside another as a
  // wire of its own in that face (along a pocket's floor, at the tips of a
  // tongue's walls), which bounds nothing.
  if (Outcome dropped = Guard([&] {
        DropPointWires(Data(*work));
        return Outcome{};
      });
      !dropped.ok())
    return dropped;
  if (Outcome changed = Changed(source.shape, Data(*work).shape); !changed.ok()) return changed;
  const Ref culprit = regions.size() == 1 ? regions.front().edge : Ref{};
  const bool allConvex = std::all_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.convex; });
  const bool allConcave = std::none_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.convex; });
  if (allConvex || allConcave || change)
    if (Outcome moved = Guard([&] {
          const VolumeChange taken = changed();
          if (change) *change = taken;
          if (!allConvex && !allConcave) return Outcome{};
          const Outcome way = MovesVolume(taken, allConvex, true, culprit);
          // A region that holds material and was taken without moving the
          // volume either way was missed by the cut (its faces run along
          // the body's), not too small to take anything.
          if (!way.ok() && allConvex && MovesVolume(taken, true, false, culprit).ok())
            return Fail(err::NotDone, kRegionNotCut, culprit);
          return way;
        });
        !moved.ok())
      return moved;
  const auto checked = [&]() {
    // One that took the material between the bevel and the edge for the
    // body's keeps it as a solid of its own.
    if (SolidCount(Data(*work).shape) > SolidCount(source.shape))
      return Fail(err::NotDone, crossing ? kCrossingPiecesFail : kFailsCheck, culprit);
    // The shells' own closure passes edges a fuse left inside a face,
    // which join it to no other, and edges where more than two faces meet:
    // each edge must join two faces.
    const bool twoFaces = EveryEdgeJoinsTwoFaces(Data(*work).shape);
    if (!twoFaces) peakSweeps.moreThanTwoFaces = true;
    if (!(Sound(*work) && EveryShellClosed(Data(*work).shape) && IsClosed(*work) && twoFaces))
      return Fail(err::NotDone, crossing ? kCrossingPiecesFail : lofted ? kBlendFacesCross : kFailsCheck, culprit);
    // Taking solids that cross one another one after the other, a region
    // past a bend whose own faces cross or touch (its lofts bulging between
    // sections), or a swept face cut where it meets the body's faces only
    // within a wide tolerance, leaves faces crossing, which the checker
    // passes.
    if (SelfInterferes(Data(*work).shape))
      return Fail(err::NotDone, crossing ? kCrossingPiecesFail : kBlendFacesCross, culprit);
    return Outcome{};
  };
  if (Outcome sound = Guard(checked); !sound.ok()) return sound;
  out = std::move(work);
  return {};
}

Outcome CheckedEdge(const Body& body, const Ref& edge) {
  if (edge.owner != &body || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  if (Resolve(edge).IsNull()) return Fail(err::StaleReference);
  return {};
}

}  // namespace

Outcome VariableBevel(const Body& body, const Ref& edge, const std::vector<BevelAt>& distances, BodyPtr& out) {
  return VariableBevels(body, {{edge, distances}}, out);
}

namespace {

Outcome Bevels(const Body& body, const std::vector<BevelRun>& runs, BodyPtr& out, bool seamsMayMove);


// Whether the closed edge's vertex bends tighter than the law's first
// distance reaches (its seam lies in a crease).
bool SeamInCrease(const TopoDS_Edge& edge, const std::vector<BevelAt>& law) {
  return BendAtVertex(edge) < std::max(law.front().distance, law.front().right);
}

// Whether the law ends with the distances it starts with (it does not step
// at a closed edge's seam).
bool HeldRoundSeam(const std::vector<BevelAt>& law) {
  return law.front().distance == law.back().distance && law.front().right == law.back().right;
}

// A closed edge whose seam lies where its bevel
// creases (as files and drawn ellipses bring an ellipse's, at its tightest
// bend) is refused as folding there: its seam moves to where the edge bends
// least, and the bevels are made again on the body so moved. Where the
// distance changes along the edge its points are carried round with the
// seam (the same distances at the same places). False in moved where no
// seam moved. With anyBend, after a fold: the seam of every closed edge
// whose law is held round it moves, unless it lies where the edge bends
// least already (a seam inside a crease where the edge bends less than the
// distance folds there too).
Outcome BevelsOnMovedSeams(const Body& body, const std::vector<BevelRun>& runs,
                           const std::vector<std::vector<BevelAt>>& laws, BodyPtr& out, bool& moved,
                           bool anyBend = false) {
  moved = false;
  BodyPtr work;
  if (Outcome copied = Copy(body, work); !copied.ok()) return copied;
  std::vector<BevelRun> again(runs);
  const Outcome outcome = Guard([&]() -> Outcome {
    for (size_t i = 0; i < runs.size(); ++i) {
      const TopoDS_Edge e = TopoDS::Edge(Resolve(runs[i].edge));
      if (!BRep_Tool::IsClosed(e)) continue;
      const bool inCrease = SeamInCrease(e, laws[i]);
      if (!inCrease && !(anyBend && HeldRoundSeam(laws[i]))) continue;
      const TopoDS_Edge copied = SameLoop(Data(*work).shape, e);
      if (copied.IsNull()) continue;
      const double loosest = LoosestBend(copied);
      if (!inCrease) {
        const BRepAdaptor_Curve curve(copied);
        const TopoDS_Vertex vertex = TopExp::FirstVertex(copied);
        if (curve.Value(loosest).Distance(BRep_Tool::Pnt(vertex)) <= BRep_Tool::Tolerance(vertex)) continue;
      }
      if (MoveSeam(Data(*work), copied, loosest)) moved = true;
    }
    if (!moved) return {};
    const TopTools_IndexedMapOfShape& now = Data(*work).Map(TopAbs_EDGE);
    for (size_t i = 0; i < again.size(); ++i) {
      BevelRun& run = again[i];
      const TopoDS_Edge e = TopoDS::Edge(Resolve(run.edge));
      const int index = SameEdgeIndex(now, e);
      if (index == 0) return Fail(err::NotDone, "The bevel's edge could not be found again.", run.edge);
      run.edge = MakeRef(*work, TopAbs_EDGE, index);
      if (!BRep_Tool::IsClosed(e) || OneDistance(laws[i])) continue;
      const std::optional<std::vector<BevelAt>> carried = LawOnMovedSeam(e, TopoDS::Edge(now(index)), laws[i]);
      if (!carried) return Fail(err::NotDone, kBlendSectionsFold, runs[i].edge);
      run.distances = *carried;
    }
    return {};
  });
  if (!outcome.ok() || !moved) return outcome;
  Outcome made = Bevels(*work, again, out, false);
  // What is said of an edge is said of the caller's.
  if (made.culprit.owner == work.get()) {
    const Ref culprit = made.culprit;
    made.culprit = {};
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i].edge == culprit) made.culprit = runs[i].edge;
  }
  return made;
}

}  // namespace

Outcome VariableBevels(const Body& body, const std::vector<BevelRun>& runs, BodyPtr& out) {
  const HeldStop stop;
  return stop.Over(Bevels(body, runs, out, true), out);
}

namespace {

// Regions, some round closed edges in crossing pieces, taken from the body.
Outcome TakenRings(const Body& body, std::vector<BevelRegion>& regions, const std::vector<std::vector<BevelAt>>& laws,
                   BodyPtr& out) {
  // A region round a closed edge in pieces that cross one another is taken
  // in up to three ways, the first that passes kept: its pieces one after
  // the other at kRingResolution, kept where taking them again at
  // kRingCheckResolution takes the same (measured finely enough to tell);
  // fused into one solid, where that is sound; its pieces one after the
  // other at the swept resolution. Each way the booleans fail for some such
  // regions that another takes. (Along an open edge, whose pieces were
  // taken one after the other in every case tried, fusing them first only
  // cost time.) The regions are used up as they are taken: their shapes
  // are kept to make them again (copied: the booleans may widen their
  // tolerances).
  std::vector<BodyPtr> kept(regions.size());
  std::vector<double> swept(regions.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    swept[i] = regions[i].resolution;
    if (regions[i].region)
      if (Outcome copied = Copy(*regions[i].region, kept[i]); !copied.ok()) return copied;
  }
  // The regions made again, those round closed edges to be taken at the
  // resolution given (their own where none is).
  const auto again = [&](double resolution) -> Outcome {
    for (size_t i = 0; i < regions.size(); ++i) {
      if (kept[i])
        if (Outcome copied = Copy(*kept[i], regions[i].region); !copied.ok()) return copied;
      if (!regions[i].ring) continue;
      double most = 0;
      for (const BevelAt& point : laws[i]) most = std::max({most, point.distance, point.right});
      regions[i].resolution = resolution > 0 ? std::max(ResAbs(), resolution * std::min(1.0, most)) : swept[i];
    }
    return {};
  };
  // What the regions so copied hold, measured once for those ways.
  std::vector<std::optional<VolumeChange>> hold(regions.size());
  if (Outcome copied = again(kRingResolution); !copied.ok()) return copied;
  VolumeChange taken, also;
  const Outcome apart = ApplyBevelRegions(body, regions, out, false, &hold, &taken);
  if (apart.error == err::Interrupted) return apart;
  if (apart.ok()) {
    BodyPtr check;
    if (Outcome copied = again(kRingCheckResolution); !copied.ok()) return copied;
    const Outcome checked = ApplyBevelRegions(body, regions, check, true, &hold, &also);
    if (checked.error == err::Interrupted) return checked;
    // Measured finely enough to tell.
    const double within = kRingAgreement * std::fabs(taken.change);
    if (checked.ok() && std::fabs(taken.change - also.change) <= within && taken.error + also.error <= within)
      return {};
    out.reset();
  }
  if (Outcome copied = again(0); !copied.ok()) return copied;
  bool fused = false;
  for (BevelRegion& made : regions)
    if (TopoDS_Shape one; made.ring && FusedPieces(Data(*made.region).shape, one)) {
      made.region = MakeBody(one);
      fused = true;
    }
  if (fused) {
    const Outcome whole = ApplyBevelRegions(body, regions, out);
    if (whole.ok() || whole.error == err::Interrupted) return whole;
    if (Outcome copied = again(0); !copied.ok()) return copied;
  }
  return ApplyBevelRegions(body, regions, out, false, &hold);
}

Outcome Bevels(const Body& body, const std::vector<BevelRun>& runs, BodyPtr& out, bool seamsMayMove) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (runs.empty()) return Fail(err::BadArgument, "There are no edges to bevel.");
  std::vector<std::vector<BevelAt>> laws(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    if (Outcome checked = CheckedEdge(body, runs[i].edge); !checked.ok()) return checked;
    if (Outcome normal = NormalLaw(runs[i].edge, runs[i].distances, laws[i]); !normal.ok()) return normal;
  }
  // A closed edge whose seam lies where its bevel creases (where the edge
  // bends tighter than the distance there) is bevelled on the body with
  // its seam moved first, as where that crease would fold: made at the
  // seam, a chamfer of 1.5 round a 5 by 2.5 oval's rim seamed at its
  // tightest bend took 6.7e-6 of itself too much. Where that is not made
  // the body is bevelled as it is. Not where a distance steps at such a
  // seam: moved, the step would lie inside the edge.
  bool seamsTried = false;
  Outcome onMovedSeams;
  if (seamsMayMove) {
    const Outcome inCrease = Guard([&]() -> Outcome {
      bool stepping = false;
      for (size_t i = 0; i < runs.size(); ++i) {
        const TopoDS_Edge e = TopoDS::Edge(Resolve(runs[i].edge));
        if (!BRep_Tool::IsClosed(e) || !SeamInCrease(e, laws[i])) continue;
        seamsTried = true;
        stepping = stepping || !HeldRoundSeam(laws[i]);
      }
      seamsTried = seamsTried && !stepping;
      return {};
    });
    if (!inCrease.ok()) return inCrease;
    if (seamsTried) {
      bool moved = false;
      onMovedSeams = BevelsOnMovedSeams(body, runs, laws, out, moved);
      if (moved && (onMovedSeams.ok() || onMovedSeams.error == err::Interrupted)) return onMovedSeams;
      out.reset();
      seamsTried = moved;
    }
  }
  const HeldStop stop;
  const KeptProjectors projectors;
  std::vector<BevelRegion> regions;
  // Each time made afresh (the later ways of taking them make them again).
  const auto made = [&] {
    regions.clear();
    regions.resize(runs.size());
    return stop.Over(Guard([&]() -> Outcome {
      TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
      TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
      for (size_t i = 0; i < runs.size(); ++i)
        if (Outcome region = MakeBevelRegion(source.shape, edgeFaces, runs[i].edge, laws[i], 0, regions[i]);
            !region.ok())
          return region;
      return {};
    }));
  };
  levelCuts = {};
  peakSweeps = {};
  const int closeFolds = CloseFoldsLofted();
  const Outcome outcome = made();
  if (!outcome.ok() && seamsMayMove && (outcome.text == kBlendSectionsFold || outcome.text == kSpaceBevelFolds)) {
    if (seamsTried) return onMovedSeams;  // refused on the moved body already
    bool moved = false;
    const Outcome again = BevelsOnMovedSeams(body, runs, laws, out, moved, true);
    if (moved) return again;
  }
  if (!outcome.ok()) return outcome;
  if (std::none_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.ring; })) {
    // Cut at the body's own resolution, a region broken beside a face
    // leaning nearly into the plane across the edge may be missed whole by
    // the booleans: along a quarter turn held past the foot, 2.87 / 0.3,
    // 3.05 / 0.35 at 0.5, 2.68 / 0.62, the region sound, the cut took 4.4
    // of the body for its 1.45 and the region's Common with the body was
    // empty, however its places were spaced. Such regions are cut again
    // (from copies kept) at the relaxed resolution (there 5e-8 off), kept
    // where the body's volume closes and no narrow face is left, as
    // ClosedCut keeps a blend's. Not where the cut took nothing: cut again
    // so, those came a little short and their volumes did not close.
    std::vector<BodyPtr> spares(regions.size());
    const bool leaning =
        std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.leaningBroken; });
    for (size_t i = 0; leaning && i < regions.size(); ++i)
      if (regions[i].region)
        if (Outcome copied = Copy(*regions[i].region, spares[i]); !copied.ok()) return copied;
    // What a creased region's first cut round a closed edge took, to tell
    // whether its faces closed.
    const bool creasedRound =
        std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.creasedRound; });
    VolumeChange firstTaken;
    Outcome applied = ApplyBevelRegions(body, regions, out, false, nullptr, creasedRound ? &firstTaken : nullptr);
    if (!applied.ok() && applied.text == kHelixCutNotClosed &&
        std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.leaningCutTook; })) {
      for (size_t i = 0; i < regions.size(); ++i) {
        regions[i].region = std::move(spares[i]);
        if (regions[i].leaningBroken) {
          regions[i].resolution = kSweptResolution;
          regions[i].halvesLeaning = true;
        }
      }
      BodyPtr relaxed;
      const Outcome again = ApplyBevelRegions(body, regions, relaxed);
      if (again.error == err::Interrupted) return again;
      bool closes = false;
      if (Outcome measured = Guard([&] {
            if (!again.ok()) return Outcome{};
            const VolumeChange taken = ChangeOfVolumeFromCorners(source.shape, Data(*relaxed).shape);
            closes = taken.error <= kHelixCutClosing * std::fabs(taken.change) &&
                     !HasNewNarrowFace(source.shape, Data(*relaxed).shape, kHelixNarrowestFace);
            return Outcome{};
          });
          !measured.ok())
        return measured;
      if (closes) {
        out = std::move(relaxed);
        applied = {};
      }
    }
    // The regions made again (as the scope around it has them made) and
    // taken again: kept where taken (with mustClose, where its faces close
    // on one another too), else refused as before.
    const auto takenAgain = [&](bool finerLevelFills, bool mustClose = false) {
      const Outcome remade = made();
      if (!remade.ok()) {
        if (remade.error == err::Interrupted) applied = remade;
        return;
      }
      for (BevelRegion& r : regions)
        if (finerLevelFills && r.levelBend && !r.convex)
          r.resolution = std::max(ResAbs(), r.resolution * kLevelFillFiner);
      BodyPtr again;
      VolumeChange taking;
      if (const Outcome taken = ApplyBevelRegions(body, regions, again, false, nullptr, mustClose ? &taking : nullptr);
          (taken.ok() && (!mustClose || CreasedCutCloses(taking))) || taken.error == err::Interrupted) {
        applied = taken;
        out = std::move(again);
      }
    };
    // Round a closed edge the two sides of a crease may stray across each
    // other beside the edge they share, knife-edge in where its sections
    // lie (see creaseSpans): made again so, its creases' halves lofted
    // through other spans. Round a saddled oval's rim seamed -0.0843112
    // round, chamfered 1.486, they strayed 3.3e-4 across beside the crease
    // about its tightest bend, the rim's seam moved or not, and the cut
    // at any resolution from 1e-7 to 1e-3 alike.
    if (!applied.ok() && applied.text == kBlendFacesCross && creaseSpans == 0 && creasedRound) {
      const HeldCreaseSpans held(kCreaseSpansAgain);
      takenAgain(false);
    }
    // So may the cut of a crease round a closed edge leave faces that do
    // not close on one another and a body the checker does not pass (see
    // kCreasedCutClosing): made again so, kept where its cut closes.
    if (!applied.ok() && applied.text == kFailsCheck && creaseSpans == 0 && creasedRound &&
        !CreasedCutCloses(firstTaken)) {
      const HeldCreaseSpans held(kCreaseSpansAgain);
      takenAgain(false, true);
    }
    // A level bend's crease lofted through a close fold's sections (see
    // LevelPastBend) may leave the cut body's faces either side of its
    // middle with a wire that runs out to the pit and back along itself:
    // made again through the ordinary sections. Round a 5.45 by 2.70 oval's
    // rim (its bends' radius 1.343) level at 1.488 over 0.00035 of the turn
    // either side of a bend, falling to 1.254 0.038 of it away, its crease
    // left the body so through 56, 64 and 96 sections (held level at that
    // bend alone, through 48 too): through 32 it was sound either way,
    // within 6e-8 of the union.
    if (!applied.ok() && applied.text == kFailsCheck && CloseFoldsLofted() > closeFolds &&
        std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.levelBend; })) {
      const OrdinaryCloseFolds ordinary;
      takenAgain(false);
    }
    // A level bend's fill joined to a body that strays from what its
    // triangles hold is made again and joined at a finer resolution (see
    // kLevelFillFiner).
    if (!applied.ok() && applied.text == kBevelFillNotJoined &&
        std::any_of(regions.begin(), regions.end(), [](const BevelRegion& r) { return r.levelBend && !r.convex; }))
      takenAgain(true);
    // A broken region whose cut merged its vertices is made again, its
    // lofts taking more steps, then its breaks stopping farther from the
    // sides' ends (see FinerBrokenLofts): the vertices merged where a
    // break starts or stops following its crease, 1/96 of the side from
    // its end, and the breaks so placed move those lofts' ends off them.
    // Then with no loft ended where a crease meets the sides' start, the
    // breaks as far, half as far and three times as far off, and last with
    // the sides followed four times as finely to where they enter the body
    // (each made a law of 0.3 to 0.45 of a turn the others left merged).
    const struct {
      double breaksOff;
      bool endAtSideStart;
      int entersFiner;
    } finerWays[] = {{1, true, 1}, {2, true, 1}, {3, true, 1}, {1, false, 1}, {0.5, false, 1}, {3, false, 1},
                     {1, true, 4}};
    for (const auto& way : finerWays) {
      if (applied.ok() || applied.text != kHelixCutMerged) break;
      const FinerBrokenLofts finer(way.breaksOff, way.endAtSideStart, way.entersFiner);
      takenAgain(false);
    }
    for (const PeakSweeps way : {PeakSweeps{true, false, false}, PeakSweeps{false, true, false},
                                 PeakSweeps{false, true, true}}) {
      if (applied.ok() || applied.error == err::Interrupted || peakSweeps.made == 0) break;
      // A cut that left a peak's tongue's walls meeting on an edge inside a
      // face of its pit left them so the finer ways too: of seven such
      // peaks about the saddled half rim's tightest place one was made
      // sound with its sides' sweeps taken in the other order, none finer.
      if (peakSweeps.moreThanTwoFaces && way.fine) break;
      peakSweeps = way;
      // Not made this way: refused as the way before was.
      if (const Outcome remade = made(); !remade.ok()) {
        if (remade.error == err::Interrupted) applied = remade;
        break;
      }
      applied = ApplyBevelRegions(body, regions, out);
    }
    peakSweeps = {};
    return applied;
  }
  // Pieces cut short at a level bend or a peak that no way takes are made
  // again cut on their polar lines: the booleans take some laws only one
  // way or the other (round the saddled oval's rim, one held level through
  // one bend was taken cut on them, and not cut short by some margins
  // tried).
  const auto taking = [&]() -> Outcome {
    const Outcome taken = TakenRings(body, regions, laws, out);
    if (taken.ok() || taken.error == err::Interrupted || !levelCuts.made) return taken;
    levelCuts = {false, false};
    const Outcome again = made();
    levelCuts = {};
    if (!again.ok()) return again;
    return TakenRings(body, regions, laws, out);
  };
  Outcome taken = taking();
  // A peak round a closed edge that no way takes is made again with its
  // sides' sweeps in the other order: round the saddled oval's rim, 1.5
  // falling to 1.4 and to 1.3 half a radian either side, refused every way
  // as first made (cut on the polar lines, two vertices at the peak's lay
  // within each other's tolerance), is made so.
  if (!taken.ok() && taken.error != err::Interrupted && peakSweeps.made > 0) {
    peakSweeps = {true, false, false};
    levelCuts = {};
    if (const Outcome again = made(); again.ok() || again.error == err::Interrupted)
      taken = again.ok() ? taking() : again;
    peakSweeps = {};
  }
  return taken;
}

}  // namespace

Outcome ConstantChordBevel(const Body& body, const std::vector<Ref>& edges, double width, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edges.empty()) return Fail(err::BadArgument, "There are no edges to bevel.");
  for (const Ref& edge : edges)
    if (Outcome checked = CheckedEdge(body, edge); !checked.ok()) return checked;
  if (!PositiveNumber(width)) return Fail(err::BadArgument, "A bevel width must be above zero.");
  const HeldStop stop;
  const KeptProjectors projectors;
  std::vector<BevelRegion> regions(edges.size());
  const Outcome outcome = Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    for (size_t i = 0; i < edges.size(); ++i)
      if (Outcome made = MakeBevelRegion(source.shape, edgeFaces, edges[i], {}, width, regions[i]); !made.ok())
        return made;
    return {};
  });
  if (!outcome.ok()) return stop.Over(outcome);
  return stop.Over(ApplyBevelRegions(body, regions, out), out);
}

namespace detail {

LoftSectionsScope::LoftSectionsScope(int sections) : saved_(loftSections) { loftSections = sections; }

LoftSectionsScope::~LoftSectionsScope() { loftSections = saved_; }

}  // namespace detail

}  // namespace kern
