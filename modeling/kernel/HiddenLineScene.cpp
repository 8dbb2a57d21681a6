/*
 * Turns a list of bodies and a view into drawing edges cut into visible and hidden segments, using
 * Open CASCADE's exact hidden-line algorithm. The setters only store state, and
 * compute_hidden_line reads it all in one run. The algorithm's edges are matched back to model
 * edges by shared curve and to faces by shared surface, then gathered as pending edges with
 * parameter intervals. Once every body is gathered, covered hidden pieces are marked and the
 * intervals become segments with end points. Results are kept per body in the order the bodies
 * were added, and edge_array hands out pointers into them until the next computation.
 */
#include "kernel/HiddenLineScene.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_EdgeData.hxx>
#include <HLRBRep_FaceData.hxx>
#include <HLRBRep_FaceIterator.hxx>
#include <HLRBRep_ShapeBounds.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "kernel/Blends.h"
#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/HiddenLineCover.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

// A result piece moved by whole periods into its model edge's range may not
// take more than this many turns.
constexpr int kMaxPeriods = 10;
// Two faces whose normals agree this closely meet smoothly.
constexpr double kSmoothCosine = 0.999;

// Each edge has its own allocation, so the raw pointers given out by edge_array do not depend on
// how the vectors store their elements.
struct D3EW_scene_results {
  // Per body of the scene, in order.
  std::vector<std::vector<std::unique_ptr<D3EW_edge>>> edges;

  // The struct is a friend of D3EW_edge, so this is how the computation fills an edge's private
  // segment list after constructing it.
  static std::vector<D3EW_segment>& Segments(D3EW_edge& edge) { return edge.segments_; }
};

// The segment list starts empty. For a model edge the face and the built body are null; for an
// outline the edge is null, and edge_array relies on that to tell the two kinds apart.
D3EW_edge::D3EW_edge(Ref edge, Ref face, BodyPtr built, bool smooth)
    : edge_(edge), face_(face), built_(std::move(built)), smooth_(smooth) {}
D3EW_edge::~D3EW_edge() = default;

BodyPtr D3EW_edge::take_built_edge() { return std::move(built_); }

// Constructor and destructor are defined here rather than in the header because the unique_ptr to
// the results needs the complete D3EW_scene_results type to destroy it.
D3EW_scene::D3EW_scene() = default;
D3EW_scene::~D3EW_scene() = default;

void D3EW_scene::set_abort(AbortCheck check) { abort_ = check; }

// The view is only copied here. An eye that coincides with the target is reported by
// compute_hidden_line, not by this call.
void D3EW_scene::set_view(const double eye[3], const double target[3], short perspective) {
  eye_ = {eye[0], eye[1], eye[2]};
  target_ = {target[0], target[1], target[2]};
  perspective_ = perspective != 0;
}

// Any nonzero value counts as on. A change acts on the next compute_hidden_line; results already
// made keep the options they were computed with.
void D3EW_scene::set_option(int code, int value) {
  const bool on = value != 0;
  switch (code) {
    case hlm_option::OCCLUSION: occlusion_ = on; break;
    case hlm_option::TANGENT_EDGES: tangentEdges_ = on; break;
    case hlm_option::LOCAL_OUTLINE: localOutline_ = on; break;
    // Segments are exact parameter ranges whatever the option says.
    case hlm_option::PARAMETERISE_ANALYTIC_SEGMENTS: parameterised_ = on; break;
    default: break;
  }
}

void D3EW_scene::set_silhouette_tolerance(double angular, double distance) {
  silhouetteTolerance_[0] = angular;
  silhouetteTolerance_[1] = distance;
}

// Calls add to the list rather than replace it. Null entries are skipped, and a null array adds
// nothing. The pointers are kept without ownership.
void D3EW_scene::add_bodies(Body* const* bodies, int count) {
  for (int i = 0; bodies && i < count; ++i)
    if (bodies[i]) bodies_.push_back(bodies[i]);
}

// A reference that is not an edge, or that no longer resolves to a shape, answers false just like
// a forward edge.
bool EdgeReversed(const Ref& edge) {
  if (edge.kind != RefKind::Edge) return false;
  const TopoDS_Shape shape = Resolve(edge);
  return !shape.IsNull() && shape.Orientation() == TopAbs_REVERSED;
}

namespace {

// The visible parts the status lists and the hidden rest of [first, last].
void SplitByStatus(HLRAlgo_EdgeStatus& status, double first, double last, double shift, std::vector<Interval>& out) {
  double from = first;
  for (int i = 1; i <= status.NbVisiblePart(); ++i) {
    double start = 0, end = 0;
    Standard_ShortReal tolStart = 0, tolEnd = 0;
    status.VisiblePart(i, start, tolStart, end, tolEnd);
    start = std::clamp(start, first, last);
    end = std::clamp(end, first, last);
    if (start > from) out.push_back({from + shift, start + shift, kPieceHidden});
    if (end > start) out.push_back({start + shift, end + shift, kPieceVisible});
    // Taking the maximum keeps the position from moving back when a part ends before an earlier
    // one did, so no hidden piece is put over a stretch already given as visible.
    from = std::max(from, end);
  }
  if (last > from) out.push_back({from + shift, last + shift, kPieceHidden});
}

// Sorted along the curve, touching pieces of one visibility joined.
std::vector<Interval> Joined(std::vector<Interval> pieces, double slack) {
  std::sort(pieces.begin(), pieces.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
  std::vector<Interval> out;
  for (const Interval& piece : pieces) {
    if (piece.to - piece.from <= slack) continue;
    if (!out.empty() && out.back().code == piece.code && piece.from - out.back().to <= slack)
      out.back().to = std::max(out.back().to, piece.to);
    else
      out.push_back(piece);
  }
  return out;
}

// For a reversed edge the end points swap, the parameters are negated and the list is turned
// round, so the segments still run in the edge's direction with rising parameters. Pieces 0 to 2
// and 2 to 5 come out as -5 to -2, then -2 to 0.
void AddSegments(std::vector<D3EW_segment>& out, const std::vector<Interval>& pieces, const BRepAdaptor_Curve& curve,
                 bool reversed, bool edgeFlag) {
  for (const Interval& piece : pieces) {
    const Pt a = ToPt(curve.Value(piece.from)), b = ToPt(curve.Value(piece.to));
    if (reversed)
      out.emplace_back(b, a, -piece.to, -piece.from, piece.code, edgeFlag);
    else
      out.emplace_back(a, b, piece.from, piece.to, piece.code, edgeFlag);
  }
  if (reversed) std::reverse(out.begin(), out.end());
}

// A result edge before its segments are made: its curve and its pieces
// along the curve.
struct PendingEdge {
  Ref edge, face;
  BodyPtr built;
  TopoDS_Edge shape;
  bool smooth = false, reversed = false, edgeFlag = true;
  std::vector<Interval> parts;
};

// The model edges of one body, found by the curve they lie on.
class ModelEdges {
 public:
  // The map is keyed by the address of the curve object, and it allows duplicates because several
  // edges can share one curve. Edges without a 3D curve are left out, so Find never answers them.
  // Indices follow the body's edge map and start at 1.
  explicit ModelEdges(Body& body) : body_(body), edges_(Data(body).Map(TopAbs_EDGE)) {
    TopExp::MapShapesAndAncestors(Data(body).shape, TopAbs_EDGE, TopAbs_FACE, faces_);
    for (int i = 1; i <= edges_.Extent(); ++i) {
      TopLoc_Location location;
      double first = 0, last = 0;
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(edges_(i)), location, first, last);
      if (!curve.IsNull()) byCurve_.emplace(curve.get(), i);
    }
  }

  int Count() const { return edges_.Extent(); }
  const TopoDS_Edge& Edge(int index) const { return TopoDS::Edge(edges_(index)); }

  // A seam, or an edge without a curve: nothing to draw.
  bool Skipped(int index) const {
    const TopoDS_Edge& edge = Edge(index);
    if (BRep_Tool::Degenerated(edge)) return true;
    const int at = faces_.FindIndex(edge);
    // An edge that belongs to no face, such as one of a wire body, cannot be a seam and is kept.
    if (at == 0) return false;
    for (const TopoDS_Shape& face : faces_(at))
      if (BRep_Tool::IsClosed(edge, TopoDS::Face(face))) return true;
    return false;
  }

  // The model edge a result piece lies on, and the shift by whole periods
  // that moves the piece into the edge's range; 0 when none.
  int Find(const TopoDS_Edge& piece, double& shift) const {
    TopLoc_Location location;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(piece, location, first, last);
    if (curve.IsNull()) return 0;
    const double slack = 10 * ResAbs();
    const auto range = byCurve_.equal_range(curve.get());
    for (auto it = range.first; it != range.second; ++it) {
      TopLoc_Location own;
      double from = 0, to = 0;
      BRep_Tool::Curve(Edge(it->second), own, from, to);
      // The same curve object placed elsewhere is a different edge in space.
      if (!own.IsEqual(location)) continue;
      const int turns = curve->IsPeriodic() ? kMaxPeriods : 0;
      const double period = curve->IsPeriodic() ? curve->Period() : 0;
      // Tries no shift first, then one turn forward, one back, two forward and so on. With period
      // 6.28, an edge range of 5 to 7 and a piece at 0.2 to 0.5, one turn forward gives 6.48 to
      // 6.78, which fits. A curve that is not periodic gets only the unshifted try.
      for (int k = 0; k <= turns; ++k)
        for (const int sign : {1, -1}) {
          const double s = sign * k * period;
          if (first + s >= from - slack && last + s <= to + slack) {
            shift = s;
            return it->second;
          }
          if (k == 0) break;
        }
    }
    return 0;
  }

  Ref RefOf(int index) { return MakeRef(body_, TopAbs_EDGE, index); }

  // The absolute value makes the sense of the normals irrelevant. For unit normals the limit
  // allows an angle of about 2.5 degrees. If the normals cannot be had, the edge counts as sharp
  // and stays in the drawing.
  bool Smooth(int index) {
    Pt a, b;
    if (!EdgeFaceNormals(RefOf(index), 0.0, a, b).ok()) return false;
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z) > kSmoothCosine;
  }

 private:
  Body& body_;
  const TopTools_IndexedMapOfShape& edges_;
  TopTools_IndexedDataMapOfShapeListOfShape faces_;
  std::unordered_multimap<const Geom_Curve*, int> byCurve_;
};

// The faces of one body, found by the surface they lie on.
class FacesBySurface {
 public:
  explicit FacesBySurface(Body& body) : body_(body) {}

  // The first face of the body, in kernel order, on the surface of a face of
  // the computation, at its place.
  Ref Find(const TopoDS_Face& face) {
    TopLoc_Location location;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, location);
    if (surface.IsNull()) return {};
    const TopTools_IndexedMapOfShape& faces = Data(body_).Map(TopAbs_FACE);
    if (bySurface_.empty())
      for (int i = 1; i <= faces.Extent(); ++i) {
        TopLoc_Location own;
        const Handle(Geom_Surface) on = BRep_Tool::Surface(TopoDS::Face(faces(i)), own);
        if (!on.IsNull()) bySurface_[on.get()].push_back(i);
      }
    const auto at = bySurface_.find(surface.get());
    if (at == bySurface_.end()) return {};
    for (const int i : at->second) {
      TopLoc_Location own;
      BRep_Tool::Surface(TopoDS::Face(faces(i)), own);
      if (own.IsEqual(location)) return MakeRef(body_, TopAbs_FACE, i);
    }
    return {};
  }

 private:
  Body& body_;
  // Each surface's faces in kernel order.
  std::unordered_map<const Geom_Surface*, std::vector<int>> bySurface_;
};

}  // namespace

// Old results go first, so after a failure or an abort edge_array answers 0 instead of giving
// edges of an earlier view.
int D3EW_scene::compute_hidden_line(void*) {
  results_.reset();
  outcome_ = {};
  const gp_Vec direction(eye_.x - target_.x, eye_.y - target_.y, eye_.z - target_.z);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(direction.Magnitude() > 1e-12)) {
    outcome_ = Fail(err::BadArgument, "The eye is on the target.");
    return kHlmFailed;
  }
  // Bodies without a shape are left out of the algorithm but keep their place in bodies_, so shape
  // numbers and result slots can differ. Shape s of the algorithm is used[s - 1].
  std::vector<Body*> used;
  for (Body* body : bodies_)
    if (!Data(*body).shape.IsNull()) used.push_back(body);
  if (used.empty()) {
    outcome_ = Fail(err::EmptyBody);
    return kHlmFailed;
  }
  auto stop = [&] { return abort_ != nullptr && abort_(); };
  if (stop()) {
    outcome_ = Fail(err::Interrupted);
    return kHlmAborted;
  }
  auto results = std::make_unique<D3EW_scene_results>();
  results->edges.resize(bodies_.size());
  outcome_ = Guard([&]() -> Outcome {
    Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo();
    for (Body* body : used) algorithm->Add(Data(*body).shape, 0);
    // The view axes have their origin at the target and point towards the eye. In perspective the
    // focal distance is therefore the distance from eye to target.
    const gp_Ax2 axes(gp_Pnt(target_.x, target_.y, target_.z), gp_Dir(direction));
    algorithm->Projector(perspective_ ? HLRAlgo_Projector(axes, direction.Magnitude()) : HLRAlgo_Projector(axes));
    algorithm->Update();
    if (stop()) return Fail(err::Interrupted);
    const int shapes = algorithm->NbShapes();
    if (occlusion_) {
      // The whole hide, step by step so that the abort check is asked
      // between the steps: each shape by itself, then by every other.
      for (int i = 1; i <= shapes; ++i) {
        algorithm->Hide(i);
        if (stop()) return Fail(err::Interrupted);
      }
      // Order matters: hiding i by j is not hiding j by i, so both are run. Three bodies take 3
      // steps above and 6 here.
      for (int i = 1; i <= shapes; ++i)
        for (int j = 1; j <= shapes; ++j) {
          if (i == j) continue;
          algorithm->Hide(i, j);
          if (stop()) return Fail(err::Interrupted);
        }
      algorithm->Select();
    } else {
      algorithm->ShowAll();
    }
    const Handle(HLRBRep_Data) data = algorithm->DataStructure();
    if (data.IsNull()) return Fail(err::NotDone);
    HLRBRep_Array1OfEData& edgeData = data->EDataArray();
    HLRBRep_Array1OfFData& faceData = data->FDataArray();
    const double slack = 10 * ResAbs();
    // Per body of the scene, in order: model edges first in kernel order,
    // then the outlines.
    std::vector<std::vector<PendingEdge>> pending(bodies_.size());
    for (int s = 1; s <= shapes; ++s) {
      Body& body = *used[static_cast<std::size_t>(s - 1)];
      // Finds the place of the body in the full scene list, which is how edge_array looks it up
      // later.
      const std::size_t slot =
          static_cast<std::size_t>(std::find(bodies_.begin(), bodies_.end(), &body) - bodies_.begin());
      int v1 = 0, v2 = 0, e1 = 0, e2 = 0, f1 = 0, f2 = 0;
      algorithm->ShapeBounds(s).Bounds(v1, v2, e1, e2, f1, f2);
      // The outliner adds the outlines of curved faces to the faces as
      // internal edges; an edge on a face's contour where the face turns
      // away is listed as an outline edge of the face.
      std::unordered_map<int, int> internalFace, contourFace;
      for (int f = f1; f <= f2; ++f) {
        HLRBRep_FaceIterator it;
        for (it.InitEdge(faceData.ChangeValue(f)); it.MoreEdge(); it.NextEdge()) {
          if (it.Internal()) internalFace.emplace(it.Edge(), f);
          if (it.OutLine()) contourFace.emplace(it.Edge(), f);
        }
      }
      ModelEdges model(body);
      FacesBySurface faces(body);
      // Index 0 stays unused, because model edge numbers start at 1 and 0 means no match.
      std::vector<std::vector<Interval>> pieces(static_cast<std::size_t>(model.Count()) + 1);
      std::vector<char> smoothFlag(pieces.size(), 0), seen(pieces.size(), 0);
      std::vector<PendingEdge> outlines;
      for (int e = e1; e <= e2; ++e) {
        HLRBRep_EdgeData& ed = edgeData.ChangeValue(e);
        const TopoDS_Edge piece = TopoDS::Edge(data->EdgeMap()(e));
        double first = 0, last = 0;
        // This overload returns the curve with the edge's location already applied, so the free
        // edge built from it below needs no placement of its own.
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(piece, first, last);
        if (curve.IsNull()) continue;
        double shift = 0;
        const int index = model.Find(piece, shift);
        // Seams and lines where one surface runs on across an edge are no
        // edges of the drawing, except where they lie on the outline.
        const bool running = index != 0 && (ed.RgNLine() || model.Skipped(index));
        int outlineOn = 0;
        // An unmatched edge is an outline only if it is internal to a face; a matched one only if
        // it is a seam or smooth line on a face's contour. Unmatched edges that are neither are
        // dropped further down.
        if (index == 0 && internalFace.count(e))
          outlineOn = internalFace[e];
        else if (running && contourFace.count(e))
          outlineOn = contourFace[e];
        if (outlineOn != 0) {
          std::vector<Interval> parts;
          SplitByStatus(ed.Status(), first, last, 0, parts);
          parts = Joined(std::move(parts), slack);
          // With hidden outline pieces switched off, an outline that is wholly hidden ends up
          // empty and is skipped before any body is made for it.
          if (!localOutline_)
            parts.erase(std::remove_if(parts.begin(), parts.end(),
                                       [](const Interval& p) { return p.code != kPieceVisible; }),
                        parts.end());
          if (parts.empty()) continue;
          BRepBuilderAPI_MakeEdge own(curve, first, last);
          if (!own.IsDone()) continue;
          const TopoDS_Face face = TopoDS::Face(data->FaceMap()(outlineOn));
          PendingEdge outline;
          // The algorithm works with its own faces, so the outline's face is translated back into
          // a reference on the body.
          outline.face = faces.Find(face);
          outline.shape = own.Edge();
          outline.built = MakeBody(own.Edge(), BodyKind::Edge);
          outline.edgeFlag = false;
          outline.parts = std::move(parts);
          outlines.push_back(std::move(outline));
          continue;
        }
        // An edge along the line of sight is seen as a point.
        if (index == 0 || running || ed.Vertical()) continue;
        seen[static_cast<std::size_t>(index)] = 1;
        // One smooth piece marks the whole model edge as smooth.
        if (ed.Rg1Line()) smoothFlag[static_cast<std::size_t>(index)] = 1;
        // The algorithm may hold several pieces of one model edge. All are collected in the model
        // edge's own parameters through the shift, then sorted and joined below.
        SplitByStatus(ed.Status(), first, last, shift, pieces[static_cast<std::size_t>(index)]);
      }
      auto& mine = pending[slot];
      for (int m = 1; m <= model.Count(); ++m) {
        const std::size_t k = static_cast<std::size_t>(m);
        if (!seen[k]) continue;
        bool smooth = smoothFlag[k] != 0;
        // The normals are compared only when tangent edges are to be dropped. With them kept, the
        // smooth flag comes from the algorithm's own mark alone.
        if (!tangentEdges_ && !smooth) smooth = model.Smooth(m);
        if (!tangentEdges_ && smooth) continue;
        std::vector<Interval> parts = Joined(std::move(pieces[k]), slack);
        if (parts.empty()) continue;
        PendingEdge edge;
        edge.edge = model.RefOf(m);
        edge.shape = model.Edge(m);
        edge.smooth = smooth;
        edge.reversed = model.Edge(m).Orientation() == TopAbs_REVERSED;
        edge.parts = std::move(parts);
        mine.push_back(std::move(edge));
      }
      for (PendingEdge& outline : outlines) mine.push_back(std::move(outline));
    }
    // Hidden pieces under visible ones, of any body, are not drawn.
    std::vector<std::unique_ptr<BRepAdaptor_Curve>> adaptors;
    std::vector<CoverCurve> curves;
    for (auto& edges : pending)
      for (PendingEdge& edge : edges) {
        adaptors.push_back(std::make_unique<BRepAdaptor_Curve>(edge.shape));
        // Points into the pending edges, which must not be added to, moved or removed from here
        // until the covering step is done.
        curves.push_back({adaptors.back().get(), &edge.parts});
      }
    CoverHiddenPieces(algorithm->Projector(), curves, slack);
    if (stop()) return Fail(err::Interrupted);
    // Adaptors were made one per pending edge in the same nested order, so this running index
    // pairs them up again. Skipping an edge in either loop would give later edges the wrong curve.
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < pending.size(); ++slot)
      for (PendingEdge& p : pending[slot]) {
        auto edge = std::make_unique<D3EW_edge>(p.edge, p.face, std::move(p.built), p.smooth);
        AddSegments(D3EW_scene_results::Segments(*edge), p.parts, *adaptors[next++], p.reversed, p.edgeFlag);
        results->edges[slot].push_back(std::move(edge));
      }
    return {};
  });
  // Results are published only after a complete run, so a partial set is never seen.
  if (!outcome_.ok()) return outcome_.error == err::Interrupted ? kHlmAborted : kHlmFailed;
  results_ = std::move(results);
  return 0;
}

// A null array only counts and ignores the capacity. With 5 matching edges and capacity 3, a null
// array gives 5 and a real one gets 3 pointers. An unknown body, or a scene without results, gives
// 0.
int D3EW_scene::edge_array(const Body* body, void*, int kindMask, int capacity, D3EW_edge** out) const {
  if (!results_) return 0;
  const auto at = std::find(bodies_.begin(), bodies_.end(), body);
  if (at == bodies_.end()) return 0;
  int count = 0;
  for (const auto& edge : results_->edges[static_cast<std::size_t>(at - bodies_.begin())]) {
    // An outline is recognised by its null model edge. A mask with both bits set takes both kinds,
    // model edges first as they were stored.
    const int kind = edge->edge().IsNull() ? kHlmOutlines : kHlmModelEdges;
    if ((kindMask & kind) == 0) continue;
    if (out) {
      if (count >= capacity) break;
      out[count] = edge.get();
    }
    ++count;
  }
  return count;
}

}  // namespace kern
