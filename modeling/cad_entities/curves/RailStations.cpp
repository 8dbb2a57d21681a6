/*
 * Sweeps sections along two rails by placing transformed copies at a row of stations and skinning
 * a surface through them. BuildRailStationSweep reads rails and sections from the surface's links,
 * and SweepSectionsAlongRails does the rest. PlaceRailStations first fixes a start frame where the
 * sections meet the rails, then chooses the parameters, then carries the sections from that frame
 * to a matching one at each station. The copies belong to a RailStations object that has to
 * outlive the skinning. The surface's Options[1] is both the scaling mode read at the start and
 * the closing flag set during the skin.
 */
#include "cad_entities/curves/RailStations.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "acis/CurveEdges.h"
#include "acis/FaceEvaluation.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/CurvePlane.h"
#include "math/Xform3D.h"

namespace {

// Least gap between neighbouring station parameters.
constexpr double kNearStation = 0.005;
constexpr int kSpeedSamples = 400;
// A smaller change of speed between two samples counts as none, so rounding does not show up as a
// turn.
constexpr double kSpeedNoise = 1e-6;
constexpr int kFewStations = 20;
constexpr double kAtStart = 0.0001, kAtEnd = 0.999;
constexpr double kMeet = 0.001;
// The start distance is the divisor of every station's scale, so rails that meet at the start are
// refused.
constexpr double kLeastStartDistance = 1e-7;
constexpr double kRailStationsParallel = 1e-6;
constexpr double kTangentStep = 0.01;
constexpr double kRailStationsClosedGap = 0.001;
constexpr int kRailStationsPlaneSamples = 9;
constexpr std::int16_t kClosedSkin = 2;

// How the sections touch the rails' ends.
enum class RailContact { kOther, kBothStarts, kBothEnds, kRail2End, kRail1End, kClosedRail };

// The parameter is counted along the direction of travel, which for a reversed rail is not the
// curve's own.
struct RailPoint {
  Pt3D point, tangent;
  double param = 0;
};

// The rail followed from 0 to 1, or backwards.
struct Rail {
  EntData* curve = nullptr;
  bool reversed = false;
  bool At(double t, RailPoint* out) const {
    // The field first holds the curve's own parameter for the evaluation and is then set back to
    // t. A reversed rail at t = 0.25 is evaluated at 0.75 with its tangent turned round.
    out->param = reversed ? 1 - t : t;
    if (!CurveClass::Evaluate(curve, out->param, 2, &out->point, &out->tangent)) return false;
    if (reversed) out->tangent = -1.0 * out->tangent;
    out->param = t;
    return true;
  }
  bool Closed() const {
    RailPoint a, b;
    // A rail that cannot be evaluated at either end counts as open.
    return At(0, &a) && At(1, &b) && Pt3DDistance(a.point, b.point) < kRailStationsClosedGap;
  }
};

// An entity that is not a CurveClass gives 0 and leaves the foot as it was.
double FootParam(EntData* curve, const Pt3D& p, Pt3D* foot) {
  auto* own = dynamic_cast<CurveClass*>(curve);
  double param = 0;
  if (own) own->ClosestPoint(0, p, foot, nullptr, &param);
  return param;
}

// Where the rail comes nearest to any of the sections.
bool RailStartFrame(EntData* rail, const std::vector<EntData*>& sections, RailPoint* out) {
  // Also the search limit: a section at this distance or beyond is not considered. On equal
  // distances the earlier section wins.
  double best = 100000.0;
  Pt3D nearest;
  bool found = false;
  for (EntData* section : sections) {
    Pt3D onSection, onRail;
    double d = 0;
    if (AcisEntityDistance(section, rail, &onSection, &onRail, &d) && d < best) {
      best = d;
      nearest = onRail;
      found = true;
    }
  }
  if (!found) return false;
  Pt3D foot;
  out->param = FootParam(rail, nearest, &foot);
  // Taken in the curve's own direction; whether the rail is followed backwards is decided later,
  // from this tangent.
  return CurveClass::Evaluate(rail, out->param, 2, &out->point, &out->tangent);
}

// The normal of the plane the sections lie in, if they do.
bool SectionsNormal(const std::vector<EntData*>& sections, Pt3D* normal) {
  // The samples of all sections, nine each at steps of 1/8, go into one pool, so the normal is
  // that of a common plane and not of a single section.
  std::vector<Pt3D> points;
  for (EntData* section : sections)
    for (int i = 0; i < kRailStationsPlaneSamples; ++i) {
      Pt3D p, tangent;
      if (CurveClass::Evaluate(section, static_cast<double>(i) / (kRailStationsPlaneSamples - 1), 2, &p, &tangent))
        points.push_back(p);
    }
  return CurvePlaneNormal(points.data(), static_cast<int>(points.size()), normal);
}

RailContact ClassifyRailContact(const RailPoint& first, const RailPoint& second, bool closedRail) {
  // The order of the tests matters: contact at both starts or at an end is reported even for a
  // closed rail. Parameters 0.4 and 0.4 on a closed rail give kClosedRail, 0 and 0 give
  // kBothStarts. PlaceSectionsAtStation acts on kClosedRail alone.
  const bool start1 = first.param < kAtStart, start2 = second.param < kAtStart;
  const bool end1 = first.param > kAtEnd, end2 = second.param > kAtEnd;
  if (start1 && start2) return RailContact::kBothStarts;
  if (end1 && end2) return RailContact::kBothEnds;
  if (end2) return RailContact::kRail2End;
  if (end1) return RailContact::kRail1End;
  return closedRail ? RailContact::kClosedRail : RailContact::kOther;
}

// Axes: the direction made perpendicular to the rail-to-rail vector d,
// d crossed with it, and d; false when they are parallel.
bool Frame(const Pt3D& direction, const Pt3D& d, Pt3D axes[3]) {
  const Pt3D unit = d.Normalized();
  // Removes the part of the direction that runs along d. With direction (1, 0, 1) and d = (0, 0,
  // 4), the axes become (1, 0, 0), (0, 1, 0) and (0, 0, 1), a right-handed set.
  axes[0] = direction - Pt3DDot(direction, unit) * unit;
  if (axes[0].Length() < kRailStationsParallel) return false;
  axes[0] = axes[0].Normalized();
  axes[1] = Pt3DCross(unit, axes[0]).Normalized();
  axes[2] = unit;
  return true;
}

Xform3D Move(const Pt3D& by) { return Xform3D().Translate(by.x, by.y, by.z); }

// From the start frame into the station frame, scaled about the start
// origin uniformly or along the third axis only.
Xform3D Carry(const Pt3D& from, const Pt3D fromAxes[3], const Pt3D& to, const Pt3D toAxes[3], double scale,
              bool uniform) {
  const Xform3D local = Xform3D::FromColumns(fromAxes[0], fromAxes[1], fromAxes[2]);
  Xform3D back = Xform3D::FromColumns(toAxes[0], toAxes[1], toAxes[2]);
  // The axes are perpendicular unit vectors, so the transpose is the inverse and leads from frame
  // coordinates back to space.
  back.Transpose();
  const Xform3D scaled = uniform ? Xform3D().ScaleUniform(scale) : Xform3D().Scale(1, 1, scale);
  // The factors apply from left to right: start origin to zero, into frame coordinates, scale, out
  // along the station axes, on to the station. With rails 4 apart at the start and 6 here, the
  // scale is 1.5 and the frame point (1, 0, 4) goes to (1.5, 0, 6) when uniform or (1, 0, 6) when
  // stretched; both land on the second rail.
  Xform3D out = Xform3D::Multiply(Xform3D::Multiply(Xform3D::Multiply(Move(-1.0 * from), local), scaled),
                                  Xform3D::Multiply(back, Move(to)));
  out.SetType(XformType::kComposition);
  return out;
}

// The section curves, a group giving its members in order.
std::vector<EntData*> Curves(const std::vector<EntData*>& sections) {
  std::vector<EntData*> out;
  // A curve listed on its own and again inside a group is taken once, at its first place, so it is
  // not copied twice per station.
  std::unordered_set<EntData*> seen;
  for (EntData* section : sections) {
    if (!section) continue;
    zolList members;
    // A group whose members cannot be collected goes on as a section itself.
    if (section->Header.IsType(EntKind::kGroup) && GroupClass::ForEachMember(section, &members, true)) {
      for (int i = 0; i < members.Count(); ++i) {
        auto* member = static_cast<EntData*>(members.Get(i));
        if (member && seen.insert(member).second) out.push_back(member);
      }
    } else if (seen.insert(section).second) {
      out.push_back(section);
    }
  }
  return out;
}

// Circles and ellipses as control-point curves, which a stretch keeps
// exact; other curves as they are.
std::unique_ptr<EntData> Stretchable(EntData* curve) {
  // Null tells the caller to use the curve as it is; a failed conversion ends the same way.
  if (!curve->Header.IsType(EntKind::kCircle) && !curve->Header.IsType(EntKind::kEllipse)) return nullptr;
  NurbData data;
  if (!CurveEntityToNurbData(curve, &data, 1)) return nullptr;
  std::unique_ptr<EntData> out(ACurveClass::ConstructFromData(data));
  if (out && !out->Regenerate()) out.reset();
  return out;
}

// The reference that all stations are measured against. The third axis points from rail 1 to rail
// 2 and distance is the gap between them there.
struct StartFrame {
  Rail rail1, rail2;
  RailContact contact = RailContact::kOther;
  Pt3D origin, axes[3];
  double distance = 0;
};

bool MakeStartFrame(EntData* rail1, EntData* rail2, const std::vector<EntData*>& curves, StartFrame* frame) {
  RailPoint first, second;
  if (!RailStartFrame(rail1, curves, &first) || !RailStartFrame(rail2, curves, &second)) return false;
  Pt3D normal = first.tangent;
  // The plane normal may come out on either side; it is turned to the side rail 1 runs towards. If
  // the sections share no plane, the tangent of rail 1 stands in.
  if (SectionsNormal(curves, &normal) && Pt3DDot(normal, first.tangent) < 0) normal = -1.0 * normal;
  frame->rail1.curve = rail1;
  frame->rail2.curve = rail2;
  // Tangents on opposite sides of the section plane mean the rails run against each other. Rail 2
  // is then followed backwards and its parameter mirrored, 0.98 becoming 0.02, so that the contact
  // is judged in the direction of travel. Rail 1 keeps its own direction.
  if (Pt3DDot(first.tangent, normal) * Pt3DDot(second.tangent, normal) < 0) {
    frame->rail2.reversed = true;
    second.param = 1 - second.param;
  }
  frame->contact = ClassifyRailContact(first, second, frame->rail1.Closed() || frame->rail2.Closed());
  frame->origin = first.point;
  frame->distance = Pt3DDistance(first.point, second.point);
  // The distance is tested first because Frame normalises the vector between the two points.
  return frame->distance >= kLeastStartDistance && Frame(normal, second.point - first.point, frame->axes);
}

// The copies of one station, or the point where the rails meet.
bool PlaceSectionsAtStation(const StartFrame& start, double t, const std::vector<EntData*>& curves, bool uniform,
                            RailStations* out) {
  RailPoint a, b;
  if (!start.rail1.At(t, &a) || !start.rail2.At(t, &b)) return false;
  // Equal parameters on closed rails need not lie opposite each other, so the partner is the point
  // of rail 2 nearest to rail 1's point.
  if (start.contact == RailContact::kClosedRail) FootParam(start.rail2.curve, a.point, &b.point);
  zolList members;
  // Here the scale would shrink the section to almost nothing, so a single point takes its place.
  if (Pt3DDistance(a.point, b.point) < kMeet) {
    out->copies.emplace_back(PointClass::ConstructAt(a.point));
    if (!out->copies.back()) return false;
    members.Add(out->copies.back().get());
  } else {
    Pt3D tangent = a.tangent;
    // A tangent running straight towards the other rail gives no frame. The one a step of 0.01
    // further in is borrowed, backwards in the upper half, so that t = 1 looks at 0.99 and t = 0
    // at 0.01 and neither leaves the rail.
    if (Pt3DCross(tangent, (b.point - a.point).Normalized()).Length() < kRailStationsParallel) {
      RailPoint aside;
      if (!start.rail1.At(t > 0.5 ? t - kTangentStep : t + kTangentStep, &aside)) return false;
      tangent = aside.tangent;
    }
    Pt3D axes[3];
    if (!Frame(tangent, b.point - a.point, axes)) return false;
    const double scale = Pt3DDistance(a.point, b.point) / start.distance;
    const Xform3D carry = Carry(start.origin, start.axes, a.point, axes, scale, uniform);
    for (EntData* curve : curves) {
      // The copies list owns the entity; members and the group made from it refer to the same one.
      out->copies.emplace_back(curve->Copy(carry));
      if (!out->copies.back()) return false;
      members.Add(out->copies.back().get());
    }
  }
  out->groups.emplace_back(GroupClass::CreateFromList(&members));
  return out->groups.back() != nullptr;
}

EntData* Parent(ASurfClass* surface, int n) {
  EntData* parent = nullptr;
  return LINK_GetPLink(surface->Links, LINK_SWEEP_SURF, n, &parent) ? parent : nullptr;
}

}  // namespace

RailStations::RailStations() = default;

RailStations::~RailStations() {
  // Groups go first because they were made over the entities that copies owns.
  groups.clear();
  copies.clear();
}

// Expects a sorted list and keeps it sorted. From 0, 0.5, 1 a value of 0.503 is refused as too
// near, while 0.51 goes in before 1. Values outside the ends and a full list are refused too, and
// StationParams simply goes on without them.
bool InsertStationParam(std::vector<double>& params, double t) {
  if (static_cast<int>(params.size()) >= kStationRoom) return false;
  const auto at = std::upper_bound(params.begin(), params.end(), t);
  if (at == params.begin() || at == params.end()) return false;
  if (t - *(at - 1) < kNearStation || *at - t < kNearStation) return false;
  params.insert(at, t);
  return true;
}

std::vector<double> StationParams(EntData* rail1, bool straight) {
  std::vector<double> params{0, 0.5, 1};
  // Between two straight rails the start, middle and end are enough.
  if (straight) return params;
  Pt3D point, derivative;
  EvaluateCurveEntityAt(rail1, 0, &point, &derivative);
  // Stations gather where the speed of rail 1, the length of its derivative, changes between
  // rising and falling; rail 2 has no say.
  double previous = derivative.Length(), last = 0;
  int trend = 0;
  bool first = true, inserted = false;
  for (int i = 1; i < kSpeedSamples; ++i) {
    const double t = static_cast<double>(i) / (kSpeedSamples - 1);
    EvaluateCurveEntityAt(rail1, t, &point, &derivative);
    const double speed = derivative.Length();
    double change = speed - previous;
    previous = speed;
    if (std::fabs(change) < kSpeedNoise) change = 0;
    const int now = change > 0 ? 1 : change < 0 ? -1 : 0;
    // The first real change only sets the trend; there is nothing yet to turn from.
    if (first && now != 0) {
      trend = now;
      first = false;
      continue;
    }
    if (now == 0) {
      // A level stretch clears the trend, so the next rise or fall counts as a turn even if it
      // continues the earlier one.
      trend = 0;
    } else if (now != trend) {
      // Each turn brings itself and the midpoint since the last turn. A single turn near 0.3 adds
      // about 0.15 and 0.3, and after the loop about 0.65 for the stretch up to 1.
      InsertStationParam(params, (t + last) / 2);
      InsertStationParam(params, t);
      trend = now;
      last = t;
      inserted = true;
    }
  }
  if (inserted) InsertStationParam(params, (last + 1) / 2);
  // Tops up a short list with multiples of 0.05; 0.5 is left out because it is there from the
  // start. A rail of constant speed ends with 3 + 18 = 21 stations.
  if (static_cast<int>(params.size()) < kFewStations)
    for (int k = 1; k < 20; ++k)
      if (k != 10) InsertStationParam(params, 0.05 * k);
  return params;
}

bool PlaceRailStations(EntData* rail1, EntData* rail2, const std::vector<EntData*>& sections, std::int16_t mode,
                       RailStations* out) {
  if (!out) return false;
  const std::vector<EntData*> curves = Curves(sections);
  if (!rail1 || !rail2 || curves.empty()) return false;
  StartFrame start;
  if (!MakeStartFrame(rail1, rail2, curves, &start)) return false;
  const bool uniform = mode == 0;
  // Owns the converted curves while placed only points at them, so it must last until all stations
  // are made.
  std::vector<std::unique_ptr<EntData>> stretchable;
  std::vector<EntData*> placed;
  for (EntData* curve : curves) {
    if (!uniform) stretchable.push_back(Stretchable(curve));
    // The mode is tested first: in uniform mode the list is empty and has no last element to look
    // at.
    placed.push_back(!uniform && stretchable.back() ? stretchable.back().get() : curve);
  }
  const bool straight = rail1->Header.IsType(EntKind::kLine) && rail2->Header.IsType(EntKind::kLine);
  out->params = StationParams(rail1, straight);
  out->closed = start.rail1.Closed() && start.rail2.Closed();
  // On closed rails the station at 1 would repeat the one at 0, so it is dropped and the skin
  // closes the gap. Both rails must be closed for this.
  if (out->closed) out->params.pop_back();
  // A failing station ends the call, with the earlier ones left in out.
  for (const double t : out->params)
    if (!PlaceSectionsAtStation(start, t, placed, uniform, out)) return false;
  return true;
}

short SweepSectionsAlongRails(ASurfClass* surface, EntData* rail1, EntData* rail2,
                              const std::vector<EntData*>& sections, std::int16_t mode) {
  if (!surface) return 0;
  RailStations stations;
  if (!PlaceRailStations(rail1, rail2, sections, mode, &stations)) return 0;
  // A station where the rails meet is skinned through its point.
  zolList groups;
  for (const auto& group : stations.groups) {
    const std::vector<EntData*> members = group->LiveMembers();
    const bool point = members.size() == 1 && members[0]->Header.IsType(EntKind::kPoint);
    groups.Add(point ? members[0] : group.get());
  }
  // The skin closes by Options[1], which also holds the scaling mode: it
  // closes for closed rails only, and the mode is given back afterwards so
  // that the next rebuild scales the same way.
  const std::int16_t kept = surface->Options[1];
  surface->Options[1] = stations.closed ? kClosedSkin : 0;
  zolList first, second;
  first.Add(rail1);
  second.Add(rail2);
  // Tried in turn until one succeeds: without a rail, with the first, then with the second.
  short made = SkinSurfaceWires(&groups, nullptr, surface, false);
  if (!made) made = SkinSurfaceWires(&groups, &first, surface, false);
  if (!made) made = SkinSurfaceWires(&groups, &second, surface, true);
  // Reached after success and failure alike, as nothing returns between the change and this line.
  surface->Options[1] = kept;
  return made;
}

bool BuildRailStationSweep(ASurfClass* surface) {
  if (!surface) return false;
  std::vector<EntData*> sections;
  // Links 1 and 2 are the rails and the sections follow from 3; the first number without a parent
  // ends the list. A missing rail is refused later, in PlaceRailStations.
  for (int n = 3; EntData* section = Parent(surface, n); ++n) sections.push_back(section);
  return SweepSectionsAlongRails(surface, Parent(surface, 1), Parent(surface, 2), sections, surface->Options[1]) != 0;
}
