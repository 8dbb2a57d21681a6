/*
 * Deforms a face together with the faces across its edges by solving for the poles of all of them
 * at once. Each face of the group owns a block of unknowns in one sparse system. Each edge gets a
 * role, and the role decides which springs it adds, what is measured along it and whether its 3D
 * curve is built again. Stiffness goes in before the springs, whose weights are scaled from it.
 * After solving, the surfaces are moved, the copied body's faces, corners and edges are fitted to
 * them, and the output is written once the body has passed its check.
 */
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "kernel/DeformFace.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/DeformNet.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SparseCholesky.h"

namespace kern {

using namespace detail;

namespace {

// Constraints are held by springs this much stiffer than the stiffest pole.
constexpr double kNeighbourPenalty = 1e8;
// Samples along an edge: at least these, and four for each pole along the
// nets it ties.
constexpr int kLeastSamples = 32;
// Four samples for each pole leave no pole along an edge without springs of its own to hold or tie
// it.
constexpr int kSamplesPerPole = 4;
// Faces whose normals along an edge differ by less than this (radians) met
// tangentially there.
constexpr double kNeighbourTangentAngle = 0.02;

// One face of the group: the face, its refined surface in the shape's
// frame, and where its poles start among the unknowns.
struct Member {
  // The net is built on the surface and both are needed until the end: the surface stays
  // undeformed as the reference for pulls and residuals. Pole i of the net is unknown offset + i.
  // With nets of 30 and 20 poles the offsets are 0 and 30, so pole 4 of the second face is unknown
  // 34.
  TopoDS_Face face;
  bool held = false;
  Handle(Geom_BSplineSurface) surface;
  std::unique_ptr<ControlNet> net;
  std::size_t offset = 0;
};

// Held edges get springs to their old place, tied ones get springs between their two faces, and
// free ones get none.
enum class EdgeRole { Held, Tied, Free };

// An edge of the group's faces and what it does: held where it is on each
// of its faces in the group, tying two of them, or free on one.
struct GroupEdge {
  TopoDS_Edge edge;
  EdgeRole role = EdgeRole::Free;
  std::vector<int> members;
  int samples = kLeastSamples;
};

// Compares with IsSame, so a face is found whichever way it is oriented. A result of -1 means that
// the face is outside the group.
int MemberIndex(const std::vector<Member>& members, const TopoDS_Shape& face) {
  for (std::size_t k = 0; k < members.size(); ++k)
    if (members[k].face.IsSame(face)) return static_cast<int>(k);
  return -1;
}

// The faces of the edge, each once.
std::vector<TopoDS_Shape> FacesOf(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge) {
  std::vector<TopoDS_Shape> faces;
  // The map can list a face twice for an edge it uses twice, such as a seam. Repeats are dropped
  // so that the number of faces around an edge can be trusted when its role is chosen.
  for (const TopoDS_Shape& face : edgeFaces.FindFromKey(edge))
    if (std::none_of(faces.begin(), faces.end(), [&](const TopoDS_Shape& f) { return f.IsSame(face); }))
      faces.push_back(face);
  return faces;
}

// Samples of the edge's curve on the face (the first side of a seam).
struct EdgeSample {
  gp_Pnt2d uv;
  gp_Vec2d tangent;
};
// Gives count + 1 samples at equal steps of the parameter, both ends included, or none if the edge
// has no curve on the face. With reversedSide set, a seam gives its second curve.
std::vector<EdgeSample> SamplesOn(const TopoDS_Edge& edge, const TopoDS_Face& face, int count, bool reversedSide) {
  std::vector<EdgeSample> samples;
  double first = 0, last = 0;
  const TopoDS_Edge side = reversedSide ? TopoDS::Edge(edge.Reversed()) : edge;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(side, face, first, last);
  if (curve.IsNull()) return samples;
  for (int k = 0; k <= count; ++k) {
    EdgeSample s;
    curve->D1(first + (last - first) * k / count, s.uv, s.tangent);
    samples.push_back(s);
  }
  return samples;
}

// The unit normal of a surface at (u, v), null-safe: false where it has none.
bool NormalAt(const Handle(Geom_BSplineSurface)& surface, const gp_Pnt2d& uv, gp_Vec& su, gp_Vec& sv, gp_Dir& normal) {
  gp_Pnt point;
  surface->D1(uv.X(), uv.Y(), point, su, sv);
  const gp_Vec cross = su.Crossed(sv);
  // Where the two derivatives vanish or run parallel, as at the tip of a cone, there is no normal
  // to build, and gp_Dir would throw on a zero vector.
  if (cross.Magnitude() < 1e-12) return false;
  normal = gp_Dir(cross);
  return true;
}

// The derivative of the displacement along a direction of the surface's
// tangent plane at (u, v), as coefficients of the member's poles.
std::vector<std::pair<std::size_t, double>> DirectionalDerivative(const Member& m, const gp_Pnt2d& uv, const gp_Vec& su,
                                                                  const gp_Vec& sv, const gp_Vec& direction) {
  // The direction is written as alpha * su + beta * sv by solving the 2 by 2 system of their dot
  // products. With su = (2, 0, 0), sv = (0, 1, 0) and the direction (1, 0, 0): a = 4, b = 0, c =
  // 1, ru = 2, so alpha = 2 / 4 = 0.5 and beta = 0. One unit of length is half a unit of u.
  const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
  const double det = a * c - b * b;
  std::vector<std::pair<std::size_t, double>> terms;
  if (!(std::fabs(det) > 0)) return terms;
  const double ru = direction.Dot(su), rv = direction.Dot(sv);
  const double alpha = (c * ru - b * rv) / det, beta = (a * rv - b * ru) / det;
  // The chain rule: the same alpha and beta weigh each pole's u and v derivatives. The indices
  // already carry the member's offset, so the terms can go straight into Tie.
  for (const ControlNet::Gradient& g : m.net->GradientsAt(uv.X(), uv.Y()))
    terms.emplace_back(m.offset + g.index, alpha * g.du + beta * g.dv);
  return terms;
}

// The equations of the whole group: one symmetric matrix over all unknowns and a right-hand side
// each for x, y and z. Entries are added with the smaller index first. Spring works on one
// member's poles and adds its offset, while Tie takes indices that are already offset and may span
// two members.
class GroupSystem {
 public:
  explicit GroupSystem(std::size_t n)
      : matrix_(n), force_{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)} {}

  SparseCholesky& Matrix() { return matrix_; }
  std::array<std::vector<double>, 3>& Force() { return force_; }

  // A spring of the weight drawing the member's point at (u, v) to target.
  void Spring(const Member& m, double u, double v, const gp_Pnt& target, double weight) {
    // The unknown is a displacement, not a position, so the spring pulls by the vector from the
    // undeformed point to the target. A target on the surface itself gives no force and just
    // resists movement.
    const auto basis = m.net->At(u, v);
    const gp_Vec pull(m.surface->Value(u, v), target);
    for (const auto& [i, bi] : basis) {
      for (const auto& [j, bj] : basis)
        if (i <= j) matrix_.Add(m.offset + i, m.offset + j, weight * bi * bj);
      force_[0][m.offset + i] += weight * bi * pull.X();
      force_[1][m.offset + i] += weight * bi * pull.Y();
      force_[2][m.offset + i] += weight * bi * pull.Z();
    }
  }
  // A spring of the weight drawing the sum of terms (each component alike)
  // to 0; the unknowns of the terms differ.
  void Tie(const std::vector<std::pair<std::size_t, double>>& terms, double weight) {
    // Adds weight * (sum of the terms)^2 to the energy. For the terms +1 and -1 this puts weight
    // on both diagonals and -weight between them, which draws the two displacements together
    // without saying where they go. The target is 0, so the force is left alone.
    for (const auto& [i, ci] : terms)
      for (const auto& [j, cj] : terms)
        if (i <= j) matrix_.Add(i, j, weight * ci * cj);
  }

 private:
  SparseCholesky matrix_;
  std::array<std::vector<double>, 3> force_;
};

// Scales terms so that the largest is 1 (in size).
void Normalise(std::vector<std::pair<std::size_t, double>>& terms) {
  // Slope terms grow and shrink with the size of the faces' parameters. Scaled this way they weigh
  // about as much as the joining terms, whose basis values are at most 1. Terms that are all zero
  // are left as they are.
  double largest = 0;
  for (const auto& t : terms) largest = std::max(largest, std::fabs(t.second));
  if (largest > 0)
    for (auto& t : terms) t.second /= largest;
}

// The angle between the faces' outward normals, null-safe.
double NormalAngle(const gp_Dir& a, bool aReversed, const gp_Dir& b, bool bReversed) {
  // A reversed face's outward side is opposite to its surface's normal, so that normal is turned
  // before the two are compared.
  const gp_Dir na = aReversed ? a.Reversed() : a, nb = bReversed ? b.Reversed() : b;
  return na.Angle(nb);
}

}  // namespace

// The order of the work matters: the group is gathered, poles are numbered, edges get their roles,
// the system is filled and solved, and the deformed surfaces are measured before the copied body
// is changed. The tolerance given to that body comes from these measurements.
Outcome DeformFaceWithNeighbours(const Body& body, const Ref& face, NeighbourMode mode, const DeformSettings& settings,
                                 BodyPtr& out, DeformReport* report) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const TopoDS_Shape picked = Resolve(face);
  if (picked.IsNull() || picked.ShapeType() != TopAbs_FACE) return Fail(err::StaleReference);
  if (Outcome checked = CheckDeformSettings(settings); !checked.ok()) return checked;
  // An enum can carry a number outside its named values, so the range is tested before the mode is
  // used.
  const int modeNumber = static_cast<int>(mode);
  if (modeNumber < 1 || modeNumber > 4) return Fail(err::BadArgument, "A face's neighbours deform in modes 1 to 4.");
  // The index is used to pick the same face out of the spline copy, so the copy must list its
  // faces in the source's order.
  const int faceIndex = source.Map(TopAbs_FACE).FindIndex(picked);
  if (faceIndex == 0) return Fail(err::StaleReference);
  const bool neighboursHeld = mode == NeighbourMode::Held || mode == NeighbourMode::HeldTangent;
  const bool tangent = mode == NeighbourMode::FollowTangent || mode == NeighbourMode::HeldTangent;
  return Guard([&]() -> Outcome {
    BodyPtr result;
    if (Outcome copied = SplineCopy(source, result); !copied.ok()) return copied;
    BodyData& target = Data(*result);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(target.shape, TopAbs_FACE, faces);
    if (faceIndex > faces.Extent()) return Fail(err::NotDone, "The face was lost turning the body into splines.");
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);

    // The group: the face, then the faces across the edges of its one loop.
    std::vector<Member> members(1);
    // The picked face stays member 0 throughout: pressure, loads, point targets and the boundary
    // flag are applied to that index.
    members[0].face = TopoDS::Face(faces(faceIndex));
    TopTools_IndexedMapOfShape loops;
    TopExp::MapShapes(members[0].face, TopAbs_WIRE, loops);
    // With more than one loop no neighbours are added. The shared edges then have a face outside
    // the group, which makes them held further down.
    if (loops.Extent() == 1)
      for (TopExp_Explorer ex(members[0].face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        // Faces are added across edges, not across corners, and each once, even if it shares
        // several edges with the picked face.
        for (const TopoDS_Shape& other : FacesOf(edgeFaces, edge))
          if (MemberIndex(members, other) < 0) {
            Member m;
            m.face = TopoDS::Face(other);
            m.held = neighboursHeld;
            members.push_back(std::move(m));
          }
      }
    std::size_t unknowns = 0;
    for (Member& m : members) {
      TopLoc_Location location;
      const Handle(Geom_Surface) surface = BRep_Tool::Surface(m.face, location);
      // The poles of a held face do not move, so splitting its surface finer would just add
      // unknowns; one part is enough.
      m.surface = RefinedSurface(surface, m.held ? 1 : settings.parts);
      if (m.surface.IsNull()) return Fail(err::NotDone, "A face's surface could not be made a spline.");
      // Worked on in the shape's frame, so that the faces' displacements
      // can be compared.
      if (!location.IsIdentity()) m.surface->Transform(location.Transformation());
      m.net = std::make_unique<ControlNet>(m.surface);
      m.offset = unknowns;
      unknowns += static_cast<std::size_t>(m.net->Count());
    }

    // What each edge of the group does.
    std::vector<GroupEdge> edges;
    TopTools_IndexedMapOfShape seenEdges;
    for (std::size_t k = 0; k < members.size(); ++k)
      for (TopExp_Explorer ex(members[k].face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
        // An edge between two members is met from both faces but must get one entry, or its
        // springs would be added twice.
        if (BRep_Tool::Degenerated(edge) || seenEdges.Contains(edge)) continue;
        seenEdges.Add(edge);
        GroupEdge g;
        g.edge = edge;
        int outside = 0;
        bool seam = false;
        const std::vector<TopoDS_Shape> around = FacesOf(edgeFaces, edge);
        for (const TopoDS_Shape& f : around) {
          const int index = MemberIndex(members, f);
          if (index < 0) {
            ++outside;
            continue;
          }
          g.members.push_back(index);
          seam = seam || BRep_Tool::IsClosed(edge, TopoDS::Face(f));
        }
        // Held comes first: a seam, an edge with a face outside the group or one with more than
        // two faces must stay, or the body would open there. Two members with nothing outside are
        // tied, which also covers an edge between two neighbours. An edge with one face is free,
        // unless it belongs to the picked face and the boundary is fixed.
        if (seam || outside > 0 || around.size() > 2)
          g.role = EdgeRole::Held;
        else if (g.members.size() == 2)
          g.role = EdgeRole::Tied;
        else
          g.role = g.members.front() == 0 && settings.fixBoundary ? EdgeRole::Held : EdgeRole::Free;
        // The finer net around the edge sets the count: with 12 and 5 poles it is 4 * 12 = 48,
        // while with at most 8 poles it stays at 32.
        for (const int index : g.members)
          g.samples = std::max(g.samples, kSamplesPerPole * std::max(members[static_cast<std::size_t>(index)].net->UPoles(),
                                                                     members[static_cast<std::size_t>(index)].net->VPoles()));
        edges.push_back(std::move(g));
      }

    GroupSystem system(unknowns);
    SparseCholesky& matrix = system.Matrix();
    const double alpha = settings.alpha, beta = settings.beta;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const Member& m = members[k];
      // A held face has no stiffness of its own in the system; its poles are pinned one by one
      // below.
      if (m.held) continue;
      // Pressure acts on the picked face alone, with the sign turned where its surface's normal
      // points inward.
      const double pressure =
          k == 0 ? settings.pressure * (m.face.Orientation() == TopAbs_REVERSED ? -1 : 1) : 0.0;
      m.net->ForEachPoint([&](const std::vector<ControlNet::Local>& locals, double area, const gp_Dir& normal) {
        for (const auto& a : locals) {
          for (const auto& b : locals)
            if (a.index <= b.index) matrix.Add(m.offset + a.index, m.offset + b.index, area * Stiffness(a, b, alpha, beta));
          if (pressure != 0) {
            const double push = area * pressure * a.value;
            system.Force()[0][m.offset + a.index] += push * normal.X();
            system.Force()[1][m.offset + a.index] += push * normal.Y();
            system.Force()[2][m.offset + a.index] += push * normal.Z();
          }
        }
      });
    }
    // Taken over the moving faces before any spring goes in, so the weights below follow the
    // plate's stiffness. The picked face is never held, so at least one face counts here.
    double stiffest = 0;
    for (const Member& m : members)
      if (!m.held)
        for (std::size_t i = 0; i < static_cast<std::size_t>(m.net->Count()); ++i)
          stiffest = std::max(stiffest, matrix.Diagonal(m.offset + i));
    if (!(stiffest > 0)) return Fail(err::NotDone, "No deformation of the faces meets their constraints.");
    const double held = kNeighbourPenalty * stiffest;
    // Each pole of a held face gets a stiff spring to zero displacement. Without it these unknowns
    // would appear in nothing but ties, or not at all, and the matrix could not be factored.
    for (const Member& m : members)
      if (m.held)
        for (std::size_t i = 0; i < static_cast<std::size_t>(m.net->Count()); ++i) matrix.Add(m.offset + i, m.offset + i, held);

    // The loads of the face, placed by the fractions of its parameter box.
    const Member& main = members[0];
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(main.face, u0, u1, v0, v1);
    const auto place = [&](const DeformPoint& p) { return gp_Pnt2d(u0 + (u1 - u0) * p.u, v0 + (v1 - v0) * p.v); };
    // The surfaces were already moved into the shape's frame, so the body's own location is all
    // that has to be undone for the targets.
    const gp_Trsf toShape = source.shape.Location().Transformation().Inverted();
    const auto local = [&](const Pt& p) { return gp_Pnt(p.x, p.y, p.z).Transformed(toShape); };
    for (const DeformPoint& p : settings.points) system.Spring(main, place(p).X(), place(p).Y(), local(p.target), held);
    for (const DeformCurveLoad& load : settings.curveLoads)
      for (const DeformPoint& p : load.samples)
        system.Spring(main, place(p).X(), place(p).Y(), local(p.target),
                      load.gain / static_cast<double>(load.samples.size()) * stiffest);

    // Edges held, and faces tied along the edges they share.
    for (const GroupEdge& g : edges) {
      if (g.role == EdgeRole::Free) continue;
      if (g.role == EdgeRole::Held) {
        // The edge is held on each of its faces in the group, because their poles are separate
        // unknowns and holding one face would not hold the other.
        for (const int index : g.members) {
          const Member& m = members[static_cast<std::size_t>(index)];
          const bool seam = BRep_Tool::IsClosed(g.edge, m.face);
          for (const bool reversedSide : {false, true}) {
            // Just a seam has a second side; for other edges it would repeat the samples of the
            // first.
            if (reversedSide && !seam) break;
            for (const EdgeSample& s : SamplesOn(g.edge, m.face, g.samples, reversedSide))
              system.Spring(m, s.uv.X(), s.uv.Y(), m.surface->Value(s.uv.X(), s.uv.Y()), held);
          }
        }
        continue;
      }
      const Member& a = members[static_cast<std::size_t>(g.members[0])];
      const Member& b = members[static_cast<std::size_t>(g.members[1])];
      const std::vector<EdgeSample> onA = SamplesOn(g.edge, a.face, g.samples, false);
      // Sample k on one face is paired with sample k on the other. This relies on both curves
      // running along the edge with the same parameter, so that the two samples are the same point
      // of the edge.
      const std::vector<EdgeSample> onB = SamplesOn(g.edge, b.face, g.samples, false);
      if (onA.size() != onB.size() || onA.empty()) return Fail(err::NotDone, "An edge of the faces has no curve on them.");
      for (std::size_t k = 0; k < onA.size(); ++k) {
        // The displacement of one face minus that of the other, drawn to 0. Displacements are tied
        // and not positions, so a small distance the faces had before does not turn into a load.
        std::vector<std::pair<std::size_t, double>> join;
        for (const auto& [i, value] : a.net->At(onA[k].uv.X(), onA[k].uv.Y())) join.emplace_back(a.offset + i, value);
        for (const auto& [i, value] : b.net->At(onB[k].uv.X(), onB[k].uv.Y())) join.emplace_back(b.offset + i, -value);
        system.Tie(join, held);
        gp_Vec suA, svA, suB, svB;
        gp_Dir nA, nB;
        if (!tangent || !NormalAt(a.surface, onA[k].uv, suA, svA, nA) || !NormalAt(b.surface, onB[k].uv, suB, svB, nB))
          continue;
        // The size of the cross product is the sine of the angle, so normals facing opposite ways
        // also pass: the two surfaces may be oriented differently across the edge. At a crease
        // nothing more than the join is added.
        if (gp_Vec(nA).Crossed(gp_Vec(nB)).Magnitude() > std::sin(kNeighbourTangentAngle)) continue;
        // The edge's direction in space comes from its direction in the parameters by the chain
        // rule. Its cross product with the normal lies in the surface and points straight across
        // the edge.
        const gp_Vec along = suA * onA[k].tangent.X() + svA * onA[k].tangent.Y();
        const gp_Vec across = gp_Vec(nA).Crossed(along);
        // Where the curve has no speed there is no direction across it, and normalising would
        // fail.
        if (across.Magnitude() < 1e-12) continue;
        const gp_Vec m = across.Normalized();
        // The faces can be up to 0.02 radians out of tangent, so the direction is laid into the
        // second face's tangent plane before its derivative is taken there.
        const gp_Vec mOnB = (m - gp_Vec(nB) * m.Dot(gp_Vec(nB))).Normalized();
        // Keeps the faces tangent: the displacement must change at the same rate across the edge
        // on both sides. If one side tilted more than the other, a crease would form.
        std::vector<std::pair<std::size_t, double>> slope = DirectionalDerivative(a, onA[k].uv, suA, svA, m);
        for (const auto& [i, value] : DirectionalDerivative(b, onB[k].uv, suB, svB, mOnB)) slope.emplace_back(i, -value);
        Normalise(slope);
        system.Tie(slope, held);
      }
    }

    if (!matrix.Factor()) return Fail(err::NotDone, "No deformation of the faces meets their constraints.");
    // A reference, not a copy: the forces are solved in place, so from here on the system's force
    // vectors hold the displacements.
    std::array<std::vector<double>, 3>& d = system.Force();
    for (std::vector<double>& component : d) matrix.Solve(component);

    // The deformed surfaces.
    std::vector<Handle(Geom_BSplineSurface)> deformed(members.size());
    DeformReport measured;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const Member& m = members[k];
      if (m.held) {
        // A held face keeps its surface as it was, and the tiny displacements the springs allowed
        // its poles are dropped. Its movement therefore counts as zero when the seam gap is
        // measured.
        deformed[k] = m.surface;
        continue;
      }
      deformed[k] = Handle(Geom_BSplineSurface)::DownCast(m.surface->Copy());
      for (int i = 1; i <= deformed[k]->NbUPoles(); ++i)
        for (int j = 1; j <= deformed[k]->NbVPoles(); ++j) {
          const std::size_t n = m.offset + m.net->Index(i - 1, j - 1);
          deformed[k]->SetPole(i, j, deformed[k]->Pole(i, j).Translated(gp_Vec(d[0][n], d[1][n], d[2][n])));
        }
      // The offset tells the energy where this member's block starts in the shared displacements.
      measured.energy += EnergyOf(*m.net, d, m.offset, alpha, beta);
    }
    for (const DeformPoint& p : settings.points)
      measured.pointResidual =
          std::max(measured.pointResidual, deformed[0]->Value(place(p).X(), place(p).Y()).Distance(local(p.target)));
    for (const GroupEdge& g : edges) {
      if (g.role == EdgeRole::Free) continue;
      if (g.role == EdgeRole::Held) {
        for (const int index : g.members) {
          const std::size_t k = static_cast<std::size_t>(index);
          // Twice as many steps as when the springs were placed, so half of the samples fall
          // between springs, where an edge is freest to drift.
          for (const EdgeSample& s : SamplesOn(g.edge, members[k].face, 2 * g.samples, false))
            measured.edgeResidual = std::max(measured.edgeResidual, deformed[k]->Value(s.uv.X(), s.uv.Y())
                                                                        .Distance(members[k].surface->Value(s.uv.X(), s.uv.Y())));
        }
        continue;
      }
      const std::size_t a = static_cast<std::size_t>(g.members[0]), b = static_cast<std::size_t>(g.members[1]);
      const std::vector<EdgeSample> onA = SamplesOn(g.edge, members[a].face, 2 * g.samples, false);
      const std::vector<EdgeSample> onB = SamplesOn(g.edge, members[b].face, 2 * g.samples, false);
      for (std::size_t k = 0; k < onA.size() && k < onB.size(); ++k) {
        const gp_Vec moveA(members[a].surface->Value(onA[k].uv.X(), onA[k].uv.Y()),
                           deformed[a]->Value(onA[k].uv.X(), onA[k].uv.Y()));
        const gp_Vec moveB(members[b].surface->Value(onB[k].uv.X(), onB[k].uv.Y()),
                           deformed[b]->Value(onB[k].uv.X(), onB[k].uv.Y()));
        measured.seamGap = std::max(measured.seamGap, (moveA - moveB).Magnitude());
        gp_Vec su, sv;
        gp_Dir before[2], after[2];
        // The same two derivative vectors are overwritten by each call, as just the normals are
        // needed here. A sample without a normal on either face, before or after, is left out of
        // the angle.
        if (!NormalAt(members[a].surface, onA[k].uv, su, sv, before[0]) ||
            !NormalAt(members[b].surface, onB[k].uv, su, sv, before[1]) ||
            !NormalAt(deformed[a], onA[k].uv, su, sv, after[0]) || !NormalAt(deformed[b], onB[k].uv, su, sv, after[1]))
          continue;
        const bool ra = members[a].face.Orientation() == TopAbs_REVERSED;
        const bool rb = members[b].face.Orientation() == TopAbs_REVERSED;
        // Measured in every mode, so with the joining modes it shows how much of a crease the
        // deformation made where the faces had been tangent.
        if (NormalAngle(before[0], ra, before[1], rb) < kNeighbourTangentAngle)
          measured.seamAngle = std::max(measured.seamAngle, NormalAngle(after[0], ra, after[1], rb));
      }
    }

    // The faces take their new surfaces; edges between faces that moved,
    // and free edges of such faces, follow them, as do the corners only
    // such edges meet.
    const double tolerance =
        std::max(Precision::Confusion(), 2 * std::max(measured.edgeResidual, measured.seamGap));
    BRep_Builder builder;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const Member& m = members[k];
      // Held faces keep their surface and their curves in the copied body.
      if (m.held) continue;
      struct FaceCurves {
        TopoDS_Edge edge;
        Handle(Geom2d_Curve) curve, other;
        double first = 0, last = 0;
      };
      std::vector<FaceCurves> curves;
      // All curves are read before the first is removed, since they can no longer be looked up
      // once the face has another surface. A seam is listed once, with its two curves together.
      for (TopExp_Explorer ex(m.face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
        if (std::any_of(curves.begin(), curves.end(), [&](const FaceCurves& c) { return c.edge.IsSame(edge); }))
          continue;
        FaceCurves c;
        c.edge = edge;
        c.curve = BRep_Tool::CurveOnSurface(edge, m.face, c.first, c.last);
        if (BRep_Tool::IsClosed(edge, m.face)) {
          double f = 0, l = 0;
          c.other = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Reversed()), m.face, f, l);
        }
        if (c.curve.IsNull()) return Fail(err::NotDone, "An edge of the faces has no curve on them.");
        curves.push_back(c);
      }
      // The curves on the old surface go, so that nothing is built on it.
      for (const FaceCurves& c : curves) builder.UpdateEdge(c.edge, Handle(Geom2d_Curve)(), m.face, tolerance);
      // The location is the identity because the surface already lies in the shape's frame;
      // keeping the face's old location would move it twice.
      builder.UpdateFace(m.face, deformed[k], TopLoc_Location(), tolerance);
      for (const FaceCurves& c : curves) {
        if (c.other.IsNull())
          builder.UpdateEdge(c.edge, c.curve, m.face, tolerance);
        else
          builder.UpdateEdge(c.edge, c.curve, c.other, m.face, tolerance);
        builder.Range(c.edge, m.face, c.first, c.last);
      }
    }
    // A tied edge against a held face does not move, although it has the tied role: the held side
    // stays, so the edge keeps its 3D curve and the moving face is fitted to it.
    const auto moves = [&](const GroupEdge& g) {
      return g.role != EdgeRole::Held &&
             std::none_of(g.members.begin(), g.members.end(),
                          [&](int index) { return members[static_cast<std::size_t>(index)].held; });
    };
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    const auto edgeMoves = [&](const TopoDS_Shape& edge) {
      // A degenerated edge has no entry in the group's list and no 3D curve to stay on, so it must
      // not stop a corner from moving.
      if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return true;
      for (const GroupEdge& g : edges)
        if (g.edge.IsSame(edge)) return moves(g);
      // An edge that belongs to none of the group's faces stays where it is, and so do its
      // corners.
      return false;
    };
    TopTools_IndexedMapOfShape placed;
    for (const GroupEdge& g : edges) {
      if (!moves(g)) continue;
      const std::size_t k = static_cast<std::size_t>(g.members.front());
      for (TopExp_Explorer vx(g.edge, TopAbs_VERTEX); vx.More(); vx.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(vx.Current());
        if (placed.Contains(vertex)) continue;
        // Marked before the test below: whether a corner moves depends on all the edges around it,
        // so the answer is the same from whichever edge it is reached.
        placed.Add(vertex);
        const TopTools_ListOfShape& around = vertexEdges.FindFromKey(vertex);
        if (!std::all_of(around.begin(), around.end(), edgeMoves)) continue;
        // One face is enough to place the corner: where two moving faces meet, their surfaces
        // agree to within the seam gap, which the tolerance covers.
        const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, members[k].face);
        builder.UpdateVertex(vertex, deformed[k]->Value(uv.X(), uv.Y()), tolerance);
      }
      // The old 3D curve has to go first, as BuildCurve3d keeps one that is there. The new one is
      // built from the edge's curve on a deformed surface.
      builder.UpdateEdge(g.edge, Handle(Geom_Curve)(), TopLoc_Location(), tolerance);
      if (!BRepLib::BuildCurve3d(g.edge, Precision::Confusion()))
        return Fail(err::NotDone, "An edge of the deformed faces could not follow them.");
    }
    // Forced, since the edges can still be marked as matching from before their surfaces changed.
    // It uses the measured tolerance because two tied faces agree along an edge to that degree and
    // not exactly.
    BRepLib::SameParameter(target.shape, tolerance, Standard_True);
    BRepLib::UpdateTolerances(target.shape);
    if (!BRepCheck_Analyzer(target.shape).IsValid())
      return Fail(err::NotDone, "The deformed faces do not make a sound body.");
    // Puts the body's own location back, which was left out of the work above and undone for the
    // targets.
    target.SetShape(target.shape.Located(source.shape.Location()));
    target.tag = source.tag;
    target.colour = source.colour;
    if (report) *report = measured;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
