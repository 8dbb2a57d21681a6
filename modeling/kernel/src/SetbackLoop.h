#pragma once
// The loop cut round a corner of blended edges set back along them: each
// blend's cut across at the setback, and on each face between two edges a
// conic from one blend's contact (or the sharp edge's cut) to the next's.
#include <BRepAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

// One edge at the corner: where it is cut (the setback along it from the
// vertex), its tangent there, its two faces, and, blended, the blend's cut.
struct CornerEdge {
  TopoDS_Edge edge;
  bool blended = true;
  gp_Pnt cut;
  gp_Dir across;  // the edge's tangent at the cut, leaving the vertex
  TopoDS_Face faces[2];
  TopoDS_Edge section;  // the blend's cross-section in the plane across the edge
  gp_Pnt ends[2];       // its ends on faces[0] and faces[1]
  // The blend's contacts with faces[0] and faces[1] there, running towards
  // the vertex.
  gp_Vec contacts[2];
  // How far back from the cut the blend runs whole: along its contacts to
  // where the conics beside it turn (their control triangles' corners),
  // the nearer of the two.
  double free = 0;
};

// One side of the loop round the corner: the curve imprinted (its tool
// edge), its pieces in the cut body, its ends in order round the loop, and
// the face kept beside it.
struct LoopSide {
  TopoDS_Edge tool;
  std::vector<TopoDS_Edge> pieces;
  gp_Pnt from, to;
  TopoDS_Face outside;
  bool tangent = true;

  // Its points by the fraction along it from `from` (with backward, from
  // `to`), the curve read once for all the calls.
  std::function<gp_Pnt(double)> PointsAlong(bool backward = false) const;
  gp_Pnt At(double fraction) const { return PointsAlong()(fraction); }
};

// The tangent leaving the vertex along the edge.
std::optional<gp_Dir> Leaving(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex);

// The unit normal of the face's surface (its sense not applied) at its point
// nearest `at`; zero where it has none there.
gp_Vec SurfaceNormalNear(const TopoDS_Face& face, const gp_Pnt& at);

// A corner of `sharp` whose blended edges (of those given) meet at the
// vertex, set back by the setback along them.
class SetbackLoop {
 public:
  SetbackLoop(const TopoDS_Shape& sharp, const TopoDS_Vertex& vertex, const TopTools_MapOfShape& blended,
              double setback, bool rounded)
      : sharp_(sharp), vertex_(vertex), blendedEdges_(blended), setback_(setback), rounded_(rounded) {}

 protected:
  // The corner's edges in order round it, with their faces and cuts.
  Outcome Measure();
  // Each blend's cross-section at the setback in the blended shape.
  Outcome CutBlends(const TopoDS_Shape& blended);
  // The loop's sides in order round the corner.
  Outcome LoopCurves(std::vector<LoopSide>& sides);
  // Points of edge k's blend's cross-section at `along` from the vertex, at
  // the fractions of the section given, each with the blend face it lies
  // on; none where the blend does not reach there whole.
  std::vector<std::pair<gp_Pnt, TopoDS_Face>> BlendPoints(const TopoDS_Shape& blended, size_t k, double along,
                                                          const std::vector<double>& across) const;
  // Whether the face lies on one of the corner's faces before blending.
  bool OnSharpFace(const TopoDS_Face& face) const;
  // The vertex of the sides' pieces nearest the point.
  TopoDS_Vertex LoopVertex(const std::vector<LoopSide>& sides, const gp_Pnt& at) const;

  // Rounded, with edges left sharp between blended ones: the chord the
  // patch creases along and the regions on either side of it (see
  // chordEnds_), each side of the loop split where a region needs it.
  Outcome CreaseRegions(std::vector<LoopSide>& sides);
  // The corner's edges left sharp between two blended ones, of more than
  // three edges.
  std::vector<size_t> CreaseStarts() const;

  std::vector<TopoDS_Face> BlendFaces(const TopoDS_Shape& blended) const;
  bool SectionAcross(const CornerEdge& e, const std::vector<TopoDS_Face>& blends, const gp_Pnt& at,
                     const gp_Dir& across, TopoDS_Edge& section, gp_Pnt ends[2], TopoDS_Face* on = nullptr) const;

  TopoDS_Shape sharp_;
  TopoDS_Vertex vertex_;
  const TopTools_MapOfShape& blendedEdges_;
  double setback_;
  bool rounded_;
  gp_Pnt corner_;
  std::vector<CornerEdge> edges_;  // round the corner, each sharing faces[1] with the next's faces[0]
  int sharpEdge_ = -1;             // the one edge left sharp, if any
  // Where the sharp edge is cut and where the patch's crease from there
  // meets the conic across its blended neighbours' shared face.
  gp_Pnt crease_, creaseEnd_;
  // Rounded, where edges left sharp lie between blended ones (of more than
  // three edges): the patch creases along chords across the corner. One
  // such edge's chord runs from its cut to the point of the loop farthest
  // from it (a corner, or the middle of a side, split there); two share a
  // chord between their cuts; three or more have a chord each, from its
  // cut to a hub inside the corner where they all meet. A chord leaves a
  // cut along its edge (towards the vertex). Each region is bounded by
  // sides of the loop in order round it and the chords that close it.
  struct Chord {
    gp_Pnt ends[2];  // ends[0] on the loop (a cut); ends[1] on it too, or the hub
    std::optional<gp_Vec> leaving[2];
    bool toHub = false;
  };
  struct RegionPart {
    size_t index = 0;  // the loop side's, or the chord's
    bool chord = false;
    bool reversed = false;  // a chord run from its ends[1] to its ends[0]
  };
  std::vector<Chord> chords_;
  std::vector<std::vector<RegionPart>> regions_;
  // Where the hub lies at most: the cuts' mean lifted towards the vertex as
  // far as one chord between two cuts rises over their middle; it goes
  // back towards the cuts' mean where that is outside the blended body.
  gp_Pnt hubBase_;
  gp_Vec hubLift_;
};

}  // namespace kern::detail
