/*
 * Lofts between two faces when at least one of them has two outlines. FaceOutlines gathers a
 * face's closed outlines; RingLoft pairs them by distance, builds a side for each pair and sews
 * the sides to the two faces into a solid. Where two outlines meet a single one, RingToFace closes
 * the spare one in a point. Likelier pairings are tried first, and a result that crosses itself is
 * dropped in favour of the other.
 */
#include "kernel/src/RingLoft.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"
#include "kernel/src/SkinSolid.h"
#include "kernel/src/TangentLoft.h"

namespace kern::detail {

namespace {

// Below this a loft's magnitude asks no tangency.
constexpr double kNoMagnitude = 1e-9;
// Roughly how many points are taken along an outline, shared out among its edges.
constexpr int kRingProbes = 64;

std::vector<gp_Pnt> Probes(const TopoDS_Wire& wire) {
  std::vector<gp_Pnt> points;
  int edges = 0;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) ++edges;
  // Four edges get 16 points each and a single circle gets all 64. Each edge gets at least 2, so
  // an outline of 100 edges yields 200.
  const int per = std::max(2, kRingProbes / std::max(1, edges));
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    for (int k = 0; k < per; ++k)
      points.push_back(curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / per));
  }
  return points;
}

// How far the outline lies from the other: the mean distance from its
// points to the other's nearest.
double Apart(const std::vector<gp_Pnt>& a, const std::vector<gp_Pnt>& b) {
  double sum = 0;
  // Squared distances are enough to find the nearest point, and the root is taken once per point.
  // The measure is not symmetric, and a must not be empty, because the sum is divided by its size.
  for (const gp_Pnt& p : a) {
    double nearest = std::numeric_limits<double>::max();
    for (const gp_Pnt& q : b) nearest = std::min(nearest, p.SquareDistance(q));
    sum += std::sqrt(nearest);
  }
  return sum / static_cast<double>(a.size());
}

TangentSection End(const TopoDS_Wire& wire, const TopoDS_Face& face, double magnitude) {
  TangentSection end;
  end.wire = wire;
  const bool tangent = std::fabs(magnitude) > kNoMagnitude;
  // The list gets one entry per edge of the wire. A null face stands for an end without tangency.
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) end.faces.push_back(tangent ? face : TopoDS_Face());
  end.weight = magnitude;
  end.alongNormal = true;
  return end;
}

// The side between two outlines: ruled, else fitted leaving the faces.
Outcome Side(const TopoDS_Wire& a, const TopoDS_Face& fa, double ma, const TopoDS_Wire& b, const TopoDS_Face& fb,
             double mb, std::vector<TopoDS_Face>& into) {
  // Both ends must be without a magnitude for the ruled way. If just one has it, the side is
  // fitted and the other end passes null faces.
  if (std::fabs(ma) <= kNoMagnitude && std::fabs(mb) <= kNoMagnitude) {
    // The first flag asks for a shell and not a solid, so no caps are made: the loft's own two
    // faces close the ends.
    BRepOffsetAPI_ThruSections ruled(Standard_False, Standard_True);
    ruled.AddWire(a);
    ruled.AddWire(b);
    ruled.Build();
    if (!ruled.IsDone()) return Fail(err::NotDone, "A side of the loft could not be made between the faces' outlines.");
    for (TopExp_Explorer ex(ruled.Shape(), TopAbs_FACE); ex.More(); ex.Next()) into.push_back(TopoDS::Face(ex.Current()));
    return {};
  }
  TopoDS_Face side;
  if (Outcome made = TangentLoftFace({End(a, fa, ma), End(b, fb, mb)}, side); !made.ok()) return made;
  into.push_back(side);
  return {};
}

// The centre of the outline's length.
gp_Pnt OutlineCentre(const TopoDS_Wire& wire) {
  GProp_GProps props;
  BRepGProp::LinearProperties(wire, props);
  return props.CentreOfMass();
}

gp_Pnt FaceCentre(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.CentreOfMass();
}

// The side closing an outline in a point: ruled (a cone over the outline)
// without a magnitude at the outline's face, else fitted leaving the face
// along its normal (entering it when the face is the loft's second) and
// running free into the point.
Outcome ClosingSide(const TopoDS_Wire& outline, const TopoDS_Face& face, double magnitude, bool faceFirst,
                    const gp_Pnt& point, std::vector<TopoDS_Face>& into) {
  if (std::fabs(magnitude) <= kNoMagnitude) {
    BRepOffsetAPI_ThruSections ruled(Standard_False, Standard_True);
    ruled.AddWire(outline);
    ruled.AddVertex(BRepBuilderAPI_MakeVertex(point).Vertex());
    ruled.Build();
    if (!ruled.IsDone()) return Fail(err::NotDone, "The side closing an outline of the loft could not be made.");
    for (TopExp_Explorer ex(ruled.Shape(), TopAbs_FACE); ex.More(); ex.Next()) into.push_back(TopoDS::Face(ex.Current()));
    return {};
  }
  TangentSection apex;
  apex.isPoint = true;
  apex.point = point;
  std::vector<TangentSection> sections{End(outline, face, magnitude), apex};
  // Sections run from the loft's first face to its second, so the point comes first when the
  // outline belongs to the second.
  if (!faceFirst) std::swap(sections.front(), sections.back());
  TopoDS_Face side;
  if (Outcome made = TangentLoftFace(sections, side); !made.ok()) return made;
  into.push_back(side);
  return {};
}

// A face of two outlines lofted to a face of one: the nearer outline joined
// to the single one by a side, the other closed by a side into a point
// halfway from its centre to the single outline's face's centre (a pocket
// into the solid or a point out of it). `ringFirst` says whether the face
// of two outlines is the loft's first face.
Outcome RingToFace(const TopoDS_Face& ring, const std::vector<TopoDS_Wire>& outlines, double mr, const TopoDS_Face& face,
                   const TopoDS_Wire& outline, double mf, bool ringFirst, BodyPtr& out) {
  const std::vector<gp_Pnt> po = Probes(outline);
  const std::array<double, 2> apart{Apart(Probes(outlines[0]), po), Apart(Probes(outlines[1]), po)};
  if (std::min(apart[0], apart[1]) < Precision::Confusion())
    return Fail(err::BadArgument, "An outline of one face of the loft lies on the other's: the loft has no thickness.");
  // On a tie the first outline is joined.
  const std::size_t nearer = apart[1] < apart[0] ? 1 : 0;
  const bool ruled = std::fabs(mr) <= kNoMagnitude && std::fabs(mf) <= kNoMagnitude;
  const gp_Pnt target = FaceCentre(face);
  Outcome last;
  // The nearer outline is joined first and the farther one only if that attempt fails at any step.
  // When both fail, the caller gets the second attempt's error.
  for (const std::size_t joined : {nearer, 1 - nearer}) {
    const TopoDS_Wire& closed = outlines[1 - joined];
    const gp_Pnt centre = OutlineCentre(closed);
    // A closed outline centred at (0, 0, 0) and a face centred at (0, 0, 10) put the point at (0,
    // 0, 5).
    const gp_Pnt apex((centre.XYZ() + target.XYZ()) / 2);
    // The list starts afresh for each attempt, so sides from a failed one cannot get into the
    // sewing.
    std::vector<TopoDS_Face> faces{ring, face};
    last = ringFirst ? Side(outlines[joined], ring, mr, outline, face, mf, faces)
                     : Side(outline, face, mf, outlines[joined], ring, mr, faces);
    if (!last.ok()) continue;
    last = ClosingSide(closed, ring, mr, ringFirst, apex, faces);
    if (!last.ok()) continue;
    BodyPtr solid;
    last = SewSolid(faces, solid, ruled ? 1e-6 : kFittedSideGap);
    if (!last.ok()) continue;
    if (SelfInterferes(Data(*solid).shape)) {
      last = Fail(err::BadArgument,
                  "The sides of the loft from the face of two outlines would cross each other or the faces.");
      continue;
    }
    out = std::move(solid);
    return {};
  }
  return last;
}

}  // namespace

// Tells whether the face meets itself along a seam, as a full cylinder's side does. Degenerated
// edges, such as a sphere's poles, do not count.
bool ClosedRound(const TopoDS_Face& face) {
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
    if (BRep_Tool::IsClosed(TopoDS::Edge(ex.Current()), face) && !BRep_Tool::Degenerated(TopoDS::Edge(ex.Current())))
      return true;
  return false;
}

bool HasHoles(const TopoDS_Face& face) {
  TopExp_Explorer wires(face, TopAbs_WIRE);
  // The comma steps to the second wire before asking whether there is one, so a face without wires
  // never advances the explorer.
  return wires.More() && (wires.Next(), wires.More());
}

bool FaceOutlines(const TopoDS_Face& face, std::vector<TopoDS_Wire>& out) {
  Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
    // Seams are not part of an outline. Leaving them out lets a full cylinder's side, whose single
    // wire runs along both circles and the seam, come apart into two circles.
    if (BRep_Tool::IsClosed(edge, face) || BRep_Tool::Degenerated(edge)) continue;
    edges->Append(edge);
  }
  if (edges->IsEmpty()) return false;
  Handle(TopTools_HSequenceOfShape) wires;
  // Edges are joined where their ends lie within the tolerance, without having to share a vertex.
  ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, Precision::Confusion(), Standard_False, wires);
  out.clear();
  for (int i = 1; i <= wires->Length(); ++i) {
    const TopoDS_Wire wire = TopoDS::Wire(wires->Value(i));
    // A chain that does not close refuses the whole face; out may by then hold the wires found
    // before it.
    if (!BRep_Tool::IsClosed(wire) && !wire.Closed()) return false;
    out.push_back(wire);
  }
  return !out.empty();
}

Outcome RingLoft(const TopoDS_Face& fa, const std::vector<TopoDS_Wire>& a, double ma, const TopoDS_Face& fb,
                 const std::vector<TopoDS_Wire>& b, double mb, BodyPtr& out) {
  if (a.size() == 2 && b.size() == 1) return RingToFace(fa, a, ma, fb, b.front(), mb, true, out);
  // The face with two outlines is passed first here too, and the false flag keeps the sides
  // running from fa to fb.
  if (a.size() == 1 && b.size() == 2) return RingToFace(fb, b, mb, fa, a.front(), ma, false, out);
  if (a.size() != 2 || b.size() != 2)
    return Fail(err::BadArgument,
                "A face of the loft has more than two outlines: the loft joins faces of one or two outlines only.");
  std::array<std::vector<gp_Pnt>, 2> pa{Probes(a[0]), Probes(a[1])}, pb{Probes(b[0]), Probes(b[1])};
  // Compares the total distance of the two possible pairings. For rings of radii 10 and 5 stacked
  // 20 apart, like with like gives about 20 + 20 = 40, while crosswise gives about 20.6 + 20.6 =
  // 41.2, so like is joined with like.
  const double kept = Apart(pa[0], pb[0]) + Apart(pa[1], pb[1]), turned = Apart(pa[0], pb[1]) + Apart(pa[1], pb[0]);
  if (std::min(kept, turned) < Precision::Confusion())
    return Fail(err::BadArgument, "An outline of one face of the loft lies on the other's: the loft has no thickness.");
  // The closer pairing comes first and the other follows as a fallback; a tie keeps the given
  // order.
  std::vector<bool> pairings{turned < kept};
  pairings.push_back(!pairings.front());
  Outcome last;
  for (const bool crossed : pairings) {
    std::vector<TopoDS_Face> faces{fa, fb};
    bool made = true;
    for (std::size_t k = 0; k < 2 && made; ++k) {
      // When crossed, k = 0 takes b[1] and k = 1 takes b[0], so each outline is used once.
      last = Side(a[k], fa, ma, b[crossed ? 1 - k : k], fb, mb, faces);
      made = last.ok();
    }
    if (!made) continue;
    const bool ruled = std::fabs(ma) <= kNoMagnitude && std::fabs(mb) <= kNoMagnitude;
    BodyPtr solid;
    last = SewSolid(faces, solid, ruled ? 1e-6 : kFittedSideGap);
    if (!last.ok()) continue;
    // Sewing can succeed although the sides run through each other, so the finished solid is
    // tested before it is handed out.
    if (SelfInterferes(Data(*solid).shape)) {
      last = Fail(err::BadArgument, "The sides of the loft between the faces' outlines would cross each other.");
      continue;
    }
    out = std::move(solid);
    return {};
  }
  return last;
}

}  // namespace kern::detail
