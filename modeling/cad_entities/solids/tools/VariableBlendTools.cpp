#include "cad_entities/solids/tools/VariableBlendTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "acis/AcisDraw.h"
#include "acis/AcisPicks.h"
#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "kernel/Blends.h"
#include "kernel/CurveEval.h"
#include "display/FeedbackRedraw.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t kVariableBlendToolsFilletSubtype = 235;
constexpr std::uint8_t kChamferSubtype = 211;
constexpr std::int16_t kTwoEndForm = 4;
constexpr std::int16_t kHoldLineForm = 21;
constexpr std::int16_t kHelpEdgeForm = 20;
constexpr std::int16_t kRadiusPointsMethod = 3;
constexpr std::int16_t kChamferByPoints = 22;
constexpr std::int16_t kCurveGuidedMethod = 6;
constexpr std::uint8_t kVariableFilletSubtype = 236;
constexpr int kVariableBlendToolsSecondValueCode = 2;
constexpr double kVariableBlendToolsSmallest = 1e-6;
constexpr double kVariableBlendToolsClosedGap = 1e-9;
constexpr std::uint32_t kEdges = 0x2;
constexpr std::int16_t kVariableBlendToolsMostPicks = 1000;
constexpr short kMostPoints = 100;
constexpr int kWarningBeep = 7;
constexpr int kDigitPixels = 8;
constexpr int kNumberRise = 10;
constexpr short kStatusShowOnly = 2;
constexpr short kStatusKeptPrompt = 5;

kern::Pt ToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

double VariableBlendToolsDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

bool VariableBlendToolsReadNonNegative(const char* text, double& value) {
  double read = 0;
  if (!ReadToolValue(text, read)) return false;
  value = std::fabs(read);
  return true;
}

bool VariableBlendToolsPickInput() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  return gSelect && hooks.nextEvent && hooks.dragRect;
}

bool ClosedEdge(const kern::Ref& edge) {
  kern::Pt start, end;
  return kern::EdgePointAt(edge, 0, start).ok() && kern::EdgePointAt(edge, 1, end).ok() &&
         VariableBlendToolsDistance(start, end) < kVariableBlendToolsClosedGap;
}

double VariableBlendToolsLength(const kern::Pt& v) { return std::hypot(v.x, v.y, v.z); }

// The edge's curvature at t (wrapped round a closed edge, held to the ends
// of an open one); -1 where it cannot be measured.
double CurvatureAt(const kern::Ref& edge, bool closed, double t) {
  t = closed ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
  kern::Pt point, derivative, curvature;
  return kern::EdgeDerivatives(edge, t, point, derivative, curvature).ok() ? VariableBlendToolsLength(curvature) : -1;
}

// The tightest place of a bend of the edge (a strict maximum of its
// curvature) within the reach along it of the fraction, or the fraction
// itself. A distance or radius that changes there then changes exactly at
// the bend, as a point placed by eye can never do: the kernel takes a
// change through a bend tighter than the distance only there.
double TightestBendNear(const kern::Ref& edge, double fraction, double reach) {
  const bool closed = ClosedEdge(edge);
  kern::Pt point, derivative, curvature;
  if (!kern::EdgeDerivatives(edge, fraction, point, derivative, curvature).ok() || !(VariableBlendToolsLength(derivative) > 0))
    return fraction;
  const double span = reach / VariableBlendToolsLength(derivative);
  constexpr int kSteps = 16;
  std::vector<double> bends;
  for (int i = 0; i <= kSteps; ++i) bends.push_back(CurvatureAt(edge, closed, fraction - span + 2 * span * i / kSteps));
  const auto most = std::max_element(bends.begin(), bends.end());
  const int at = static_cast<int>(most - bends.begin());
  if (at == 0 || at == kSteps || !(*most > 0) ||
      !(*most > (1 + 1e-9) * std::max(bends.front(), bends.back())))
    return fraction;
  // Golden-section search between the neighbours of the largest sample.
  double lo = fraction - span + 2 * span * (at - 1) / kSteps, hi = fraction - span + 2 * span * (at + 1) / kSteps;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80 && hi - lo > 1e-15; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (CurvatureAt(edge, closed, a) > CurvatureAt(edge, closed, b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  double best = (lo + hi) / 2;
  if (closed) {
    best -= std::floor(best);
  } else if (best < 0 || best > 1) {
    return fraction;
  }
  // Round a closed edge the way through its seam may be the shorter.
  double along = 0, round = 0;
  if (!kern::EdgeLengthBetween(edge, fraction, best, along).ok()) return fraction;
  if (closed && kern::EdgeLengthBetween(edge, 0, 1, round).ok()) along = std::min(along, round - along);
  return along > reach ? fraction : best;
}

// The end of the edge (the seam of a closed one) within the reach along it
// of the fraction, the nearer where both are, or the fraction itself. A
// distance or radius placed by eye at a vertex or the seam would otherwise
// change a click's length short of it and leave a needless sliver there.
double EdgeEndNear(const kern::Ref& edge, double fraction, double reach) {
  double toStart = 0, toEnd = 0;
  if (!kern::EdgeLengthBetween(edge, 0, fraction, toStart).ok() ||
      !kern::EdgeLengthBetween(edge, fraction, 1, toEnd).ok())
    return fraction;
  toStart = std::fabs(toStart), toEnd = std::fabs(toEnd);
  if (std::min(toStart, toEnd) > reach) return fraction;
  return toStart <= toEnd ? 0.0 : 1.0;
}

// How far along the edge from its ends or the tightest place of a bend a
// point placed at the screen is taken there: the snaps' hit radius in the
// drawing window, at least the reach of the chains.
double BendSnapReach(const Pt3D& point) {
  if (!gCurView || !gSCData) return kBlendPointReach;
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(point.x, point.y, point.z, &sx, &sy);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  ViewClass::ScreenToModel(gCurView, sx, sy, &x0, &y0, &z0);
  ViewClass::ScreenToModel(gCurView, sx + gSCData->HitRadius, sy, &x1, &y1, &z1);
  const double reach = std::hypot(x1 - x0, y1 - y0, z1 - z0);
  return std::isfinite(reach) ? std::max(reach, kBlendPointReach) : kBlendPointReach;
}

// The point on the edge nearest the point, held to the edge's ends.
bool NearestOnEdge(const kern::Ref& edge, const kern::Pt& point, double& fraction, double& distance) {
  kern::Pt foot, tangent;
  double t = 0;
  if (!kern::EdgeClosestPoint(edge, point, foot, tangent, t).ok()) return false;
  // On a closed edge the foot on its periodic curve (an ellipse read from a
  // file may start anywhere round it) may come a whole turn off the edge.
  if ((t < 0 || t > 1) && ClosedEdge(edge)) t -= std::floor(t);
  if (t < 0 || t > 1) {
    t = std::clamp(t, 0.0, 1.0);
    if (!kern::EdgePointAt(edge, t, foot).ok()) return false;
  }
  fraction = t;
  distance = VariableBlendToolsDistance(foot, point);
  return true;
}

// The accepted point's marker and its radius in the document's unit, to the
// left of and above the point.
void DrawBlendPointMark(const Pt3D& point, double radius) {
  // The point input holds no device of its own: without the window's, the
  // mark would be drawn nowhere.
  const WindowDevice device;
  if (!device || !gCurView) return;
  DrawAcisPointMarker(point);
  const PrefsMgr* prefs = PrefsMgr::Get();
  const int digits = std::clamp<int>(prefs ? prefs->unitPrefs.DisplayDecimalDigits : 3, 0, 12);
  short x = 0, y = 0;
  gCurView->ModelToScreenPt(point.x, point.y, point.z, &x, &y);
  char text[64] = {};
  std::snprintf(text, sizeof text, "%.*f", digits, InchesToUnit(radius, kDocumentUnit));
  // Inverted as the marker is: a window that keeps inverted feedback over
  // its rendered picture keeps the number too.
  DrawXorText(x - kDigitPixels * (digits / 2), y - kNumberRise, text, false);
}

// A mark is drawn for the first point taken at a place only: a point placed
// where an earlier one lies (the seam, at both ends of a closed edge) would
// draw the same inverted mark over it and take it away.
using MarkPlace = std::array<long long, 3>;
constexpr double kSameMarkPlace = 1e-9;

MarkPlace PlaceOfMark(const Pt3D& p) {
  return {std::llround(p.x / kSameMarkPlace), std::llround(p.y / kSameMarkPlace), std::llround(p.z / kSameMarkPlace)};
}

// The places of the marks drawn for the points taken so far.
std::set<MarkPlace>& MarkedPlaces() {
  static std::set<MarkPlace> places;
  return places;
}

// The edges of the tangent chains of the picks' first hits (each edge alone
// where its chain cannot be followed).
std::vector<kern::Ref> ChainEdges(const PickRecord& pick) {
  kern::Body* body = pick.Entity ? GetAcisEntity(pick.Entity) : nullptr;
  const kern::Ref edge = body ? FindEdgeById(body, pick.FirstHit(), false) : kern::Ref{};
  if (edge.IsNull()) return {};
  std::vector<kern::Ref> chain;
  if (!kern::SmoothChain(edge, chain).ok() || chain.empty()) chain = {edge};
  return chain;
}

// The point of the chains' edges nearest the viewing ray through the point
// where that ray passes within the pick aperture of one of them, as a click
// picks an edge (the first seen along the ray). A click on an edge in a 3D
// view is tracked onto a face beside it, and at an ordinary zoom that lies
// farther off the edge than the chains' reach.
bool ChainPointUnderClick(std::span<const PickRecord> picks, const Pt3D& point, Pt3D& onChain) {
  if (!gCurView) return false;
  Pt3D direction = gCurView->target - gCurView->eye;
  const double length = direction.Length();
  if (!(length > 1e-12)) return false;
  direction = (1.0 / length) * direction;
  short sx = 0, sy = 0;
  gCurView->ModelToScreenPt(point.x, point.y, point.z, &sx, &sy);
  double rect[4] = {};
  PickRectAt(gCurView, sx, sy, CurrentSelectPrefs().PickBoxSize, rect);
  const double radius = (rect[kPickRight] - rect[kPickLeft]) / 2;
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  const double setback = kPickSetback * std::max(std::abs(gCurView->windowMax.x - gCurView->windowMin.x), 1.0);
  const Pt3D start = point - setback * direction;
  const bool seenOnly = DisplayModeShowsFaces(CurrentDisplayMode());
  double nearest = std::numeric_limits<double>::max();
  for (const PickRecord& pick : picks) {
    const std::vector<kern::Ref> chain = ChainEdges(pick);
    if (chain.empty()) continue;
    kern::Body* body = GetAcisEntity(pick.Entity);
    std::vector<kern::EdgeHit> hits;
    if (!kern::EdgesAlongRay(*body, ToKern(start), ToKern(direction), radius, hits).ok()) continue;
    for (const kern::EdgeHit& hit : hits) {
      if (std::find(chain.begin(), chain.end(), hit.edge) == chain.end() || !(hit.param < nearest)) continue;
      const Pt3D at{hit.onEdge.x, hit.onEdge.y, hit.onEdge.z};
      if (seenOnly && FaceHidesPoint(body, at, start, direction)) continue;
      nearest = hit.param;
      onChain = at;
    }
  }
  return nearest < std::numeric_limits<double>::max();
}

// The picks of the running radius-point tool, for its point callback.
std::span<const PickRecord> gChainPicks;
// The title of the running tool's boxes.
std::uint32_t gPointsTitle = kBlendTitleText;

}  // namespace

short StartEndValues(EntData* target, const Pt3D& pick, int edgeId, double& first, double& second) {
  first = SolidTools().chainDist;
  second = SolidTools().chainDist2;
  kern::Body* body = target ? GetAcisEntity(target) : nullptr;
  const kern::Ref edge = body ? FindEdgeById(body, edgeId, false) : kern::Ref{};
  double fraction = 0, distance = 0;
  if (edge.IsNull() || !NearestOnEdge(edge, ToKern(pick), fraction, distance) || !(fraction > 0.5)) return 0;
  std::swap(first, second);
  return 1;
}

short CreateStartEndBlend(std::span<const PickRecord> picks) {
  if (picks.empty() || !picks[0].Entity) return 0;
  EntData* target = picks[0].Entity;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  int written = 0;
  for (const PickRecord& pick : picks) {
    const int id = pick.FirstHit();
    if (pick.Entity != target || id < 0) continue;
    int face1 = -1, face2 = -1;
    GetEntityEdgeFaceIds(target, id, &face1, &face2);
    double first = 0, second = 0;
    const short swapped = StartEndValues(target, pick.HitPoints[0], id, first, second);
    SetBlendEdge(feature, id, face1, face2, first, swapped);
    feature->SetFeatureParam(kVariableBlendToolsSecondValueCode, id, 0, second);
    ++written;
  }
  if (written == 0) {
    delete feature;
    return 0;
  }
  SolidData& d = feature->data;
  d.params[0] = SolidTools().chainDist;
  d.params[1] = SolidTools().chainDist2;
  d.S1 = kTwoEndForm;
  d.S3 = SolidTools().remoteInts;
  if (!CreateFeatureSolid(feature, target, nullptr, kVariableBlendToolsFilletSubtype, LINK_SOLID_FILLET)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

namespace {

// NearestBlendChainPlace, with the edge the place lies on.
bool NearestChainPlace(std::span<const PickRecord> picks, const Pt3D& point, BlendPointPlace& place,
                       kern::Ref& nearest) {
  bool found = false;
  place.distance = std::numeric_limits<double>::max();
  for (const PickRecord& pick : picks) {
    for (const kern::Ref& item : ChainEdges(pick)) {
      double fraction = 0, distance = 0;
      // Strictly nearer replaces: the first of equals stays.
      if (!NearestOnEdge(item, ToKern(point), fraction, distance) || !(distance < place.distance)) continue;
      place = {GetTopologyId(item), fraction, distance};
      nearest = item;
      found = true;
    }
  }
  if (found) {
    const double reach = BendSnapReach(point);
    const double end = EdgeEndNear(nearest, place.fraction, reach);
    place.fraction = end != place.fraction ? end : TightestBendNear(nearest, place.fraction, reach);
  }
  return found && place.edgeId >= 0;
}

}  // namespace

bool NearestBlendChainPlace(std::span<const PickRecord> picks, const Pt3D& point, BlendPointPlace& place) {
  kern::Ref nearest;
  return NearestChainPlace(picks, point, place, nearest);
}

short PointNearBlendChain(std::span<const PickRecord> picks, const Pt3D& point) {
  BlendPointPlace place;
  return NearestBlendChainPlace(picks, point, place) && place.distance < kBlendPointReach ? 1 : 0;
}

short TakeBlendChainPoint(std::span<const PickRecord> picks, Pt3D& point) {
  if (!PointNearBlendChain(picks, point)) {
    Pt3D onChain;
    if (!ChainPointUnderClick(picks, point, onChain)) return 0;
    point = onChain;
  }
  // Where the blend will take it (an end or a bend it was placed near), so
  // that its mark shows that place.
  BlendPointPlace place;
  kern::Ref edge;
  kern::Pt at;
  if (NearestChainPlace(picks, point, place, edge) && kern::EdgePointAt(edge, place.fraction, at).ok())
    point = Pt3D{at.x, at.y, at.z};
  return 1;
}

short CreateVariableRadiusBlend(std::span<const PickRecord> picks, const std::vector<Pt3D>& points,
                                const std::vector<double>& radii, std::uint8_t subtype) {
  if (picks.empty() || !picks[0].Entity || points.empty() || radii.size() < points.size()) return 0;
  std::vector<BlendPointPlace> places;
  for (const Pt3D& point : points) {
    BlendPointPlace place;
    if (!NearestBlendChainPlace(picks, point, place)) return 0;
    places.push_back(place);
  }
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  for (std::size_t n = 0; n < places.size(); ++n)
    feature->SetFeatureParams3(static_cast<std::int32_t>(n + 1), places[n].edgeId, radii[n], places[n].fraction);
  SolidData& d = feature->data;
  d.params[0] = SolidTools().chainDist;
  d.S1 = kRadiusPointsMethod;
  d.S3 = SolidTools().remoteInts;
  d.S4 = SolidTools().smoothChain ? 0 : 1;
  d.auxIndex = picks[0].FirstHit();
  if (subtype == kChamferSubtype) d.S2 = kChamferByPoints;
  if (!CreateFeatureSolid(feature, picks[0].Entity, nullptr, subtype, LINK_SOLID_FILLET)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

SnapKindOff::SnapKindOff(short kind) : kind_(kind) {
  if (!gSCData) return;
  was_ = gSCData->IsFlagSet(static_cast<short>(-kind_));
  gSCData->SetFlag(static_cast<short>(-kind_), 0, 0);
  held_ = true;
}

SnapKindOff::~SnapKindOff() {
  if (held_ && gSCData) gSCData->SetFlag(static_cast<short>(-kind_), was_, 0);
}

void SetBlendPointChain(std::span<const PickRecord> picks, std::uint32_t title) {
  gChainPicks = picks;
  gPointsTitle = title;
  MarkedPlaces().clear();
}

std::vector<double>& BlendPointRadii() {
  static std::vector<double> radii;
  return radii;
}

void BlendPointAdded(InputEvent* event, Pt3D, short) {
  if (!event) return;
  // callbackData counts the points already looked at.
  while (event->callbackData < event->count) {
    const int index = event->callbackData;
    Pt3D point = event->GetPt(index);
    if (!TakeBlendChainPoint(gChainPicks, point)) {
      // Points after it move down one place.
      for (int i = index; i + 1 < event->count; ++i) event->SetPt(i, event->GetPt(i + 1));
      --event->count;
      Beep(kWarningBeep);
      ShowMessageBox(kMessageBoxInformation, LanguageText(kPointOffChainText).c_str(),
                     LanguageText(gPointsTitle).c_str());
      continue;
    }
    event->SetPt(index, point);
    std::vector<double>& radii = BlendPointRadii();
    radii.resize(static_cast<std::size_t>(index));
    radii.push_back(SolidTools().chainDist);
    if (MarkedPlaces().insert(PlaceOfMark(point)).second) DrawBlendPointMark(point, radii.back());
    // The prompt again, in place of why an early finish made nothing.
    if (index == 0) ShowStatusMessage(kStatusKeptPrompt, 0, nullptr);
    ++event->callbackData;
  }
}

namespace {

// The blend a typed value edits: the one the selection's edit shows in the
// bar, else the one the tool made last (bound to the bar).
SolidClass* EditedOrBoundBlend() {
  if (gEditedFeature) return gEditedFeature;
  return dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
}

}  // namespace

void StartEndBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double first = 0, second = 0;
  if (!VariableBlendToolsReadNonNegative(texts[0], first) || !VariableBlendToolsReadNonNegative(texts[1], second)) return;
  if (first < kVariableBlendToolsSmallest || second < kVariableBlendToolsSmallest) return;
  SolidTools().chainDist = first;
  SolidTools().chainDist2 = second;
  if (flag) return;
  SolidClass* feature = EditedOrBoundBlend();
  if (!feature || feature->Header.SubType != kVariableBlendToolsFilletSubtype || feature->data.S1 != kTwoEndForm) return;
  ApplyFeatureChange(feature, LanguageText(kStartEndEditText).c_str(), [first, second](SolidClass& s) {
    s.data.params[0] = first;
    s.data.params[1] = second;
    if (std::vector<SolidFeature>* records = s.FeatureRecords()) {
      for (SolidFeature& record : *records) {
        std::int32_t swapped = 0;
        record.GetParam(11, &swapped, nullptr);
        record.SetParam(1, 0, swapped ? second : first);
        record.SetParam(kVariableBlendToolsSecondValueCode, 0, swapped ? first : second);
      }
    }
  });
}

void PointRadiusBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double radius = 0;
  if (VariableBlendToolsReadNonNegative(texts[0], radius) && radius >= kVariableBlendToolsSmallest) SolidTools().chainDist = radius;
}

namespace {

// One pick pass of the edge tools.
short EdgePass(std::uint32_t prompt, std::int16_t most) {
  SelectRequest request = gSelect->Mask;
  request.PickFlags = kEdges;
  request.MaxCount = most;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, 0);
  return ToolChanged || gSelect->Count() == 0 ? 0 : 1;
}

void SetBarFields(int count, const std::uint32_t* labelIds, const double* values) {
  if (!DataEntryBarExists()) return;
  std::string texts[2];
  const char* labels[2] = {};
  std::uint8_t kinds[2] = {DataEntryKind::kLength, DataEntryKind::kLength};
  for (int i = 0; i < count; ++i) {
    texts[i] = LanguageText(labelIds[i]);
    labels[i] = texts[i].c_str();
  }
  DataEntryBar_SetFields(count, labels, values, kinds);
}

}  // namespace

void SetStartEndBarFields() {
  const std::uint32_t labels[] = {kStartRadiusLabel, kEndRadiusLabel};
  const double values[] = {SolidTools().chainDist, SolidTools().chainDist2};
  SetBarFields(2, labels, values);
}

DataEntryBarHandler ShowVariableBlendFields(SolidClass& blend) {
  const SolidData& d = blend.data;
  if (blend.Header.SubType != kVariableBlendToolsFilletSubtype || d.S4 == kHoldLineForm || d.S4 == kHelpEdgeForm)
    return nullptr;
  const std::vector<SolidFeature>* records = blend.FeatureRecords();
  if (!records || records->empty()) return nullptr;
  const SolidFeature& record = records->front();
  std::int32_t swapped = 0;
  double atStart = 0, atEnd = 0;
  record.GetParam(1, nullptr, &atStart);
  record.GetParam(kVariableBlendToolsSecondValueCode, nullptr, &atEnd);
  record.GetParam(11, &swapped, nullptr);
  if (d.S2 != 0) {
    const std::uint32_t labels[] = {kWidthLabel};
    const double values[] = {atStart};
    SetBarFields(1, labels, values);
    return VarEdgeBarHandler;
  }
  if (d.S1 != kTwoEndForm) return nullptr;
  // The record keeps the radius at its edge's own start first; the bar, as
  // the tool's, the radius at the picked end first.
  const std::uint32_t labels[] = {kStartRadiusLabel, kEndRadiusLabel};
  const double values[] = {swapped ? atEnd : atStart, swapped ? atStart : atEnd};
  SetBarFields(2, labels, values);
  return StartEndBarHandler;
}

void StartEndBlendTool() {
  SetStartEndBarFields();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(StartEndBarHandler, 0);
  if (!VariableBlendToolsPickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      if (!EdgePass(kStartEndPrompt, 1)) continue;
      if (!CreateStartEndBlend(gSelect->SelList())) gSelect->DeselectAll(1);
    }
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (gSelect) gSelect->DeselectAll(1);
}

namespace {

// Enter ends the points as Esc and a double-click do.
short EndBlendPoints(short) { return FinishInput(); }

// The marks of the points the input took so far, where the view shows them
// now: drawn once they show, drawn again they are gone.
void DrawPlacedMarks(InputEvent& event) {
  const std::vector<double>& radii = BlendPointRadii();
  std::set<MarkPlace> drawn;
  for (int i = 0; i < event.count && i < event.callbackData && i < static_cast<int>(radii.size()); ++i)
    if (drawn.insert(PlaceOfMark(event.GetPt(i))).second)
      DrawBlendPointMark(event.GetPt(i), radii[static_cast<std::size_t>(i)]);
}

// The marks drawn afresh by every repaint that loses them (the view zoomed
// or moved), for as long as it lives.
class PlacedMarksRedraw {
 public:
  explicit PlacedMarksRedraw(InputEvent& event) : key_(AddFeedbackRedraw([&event] { DrawPlacedMarks(event); })) {}
  ~PlacedMarksRedraw() { RemoveFeedbackRedraw(key_); }
  PlacedMarksRedraw(const PlacedMarksRedraw&) = delete;
  PlacedMarksRedraw& operator=(const PlacedMarksRedraw&) = delete;

 private:
  int key_;
};

// The points' input until it ends with at least one point taken, or the
// tool changes: a finish before any point leaves the input running and
// tells why nothing was made, until the first point is taken.
void TakeBlendPoints(InputEvent& event) {
  const PlacedMarksRedraw redraw(event);
  while (event.GetInputEvent(kInputUntilFinish) && !ToolChanged && event.count == 0) {
    ClearInputFinish();
    ShowStatusText(kStatusShowOnly, static_cast<int>(kNoPointsYetPrompt));
  }
}

}  // namespace

void PointBlendPasses(std::uint32_t edgesPrompt, std::uint32_t pointsPrompt, std::uint8_t subtype,
                      std::uint32_t title) {
  if (!VariableBlendToolsPickInput()) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0) {
    if (!EdgePass(edgesPrompt, kVariableBlendToolsMostPicks)) continue;
    SetBlendPointChain(gSelect->SelList(), title);
    BlendPointRadii().clear();
    // The chain the points go on, shown in the selection colour.
    std::vector<int> chain;
    CollectSmoothChainIds(gChainPicks[0].Entity, 1, gChainPicks[0].FirstHit(), &chain);
    // No least count: Esc after the first point makes the blend of the
    // points taken, as it does after more.
    InputEvent event;
    event.Init(0, kMostPoints);
    event.callback = BlendPointAdded;
    event.callbackData = 0;
    ShowStatusText(1, static_cast<int>(pointsPrompt));
    {
      SnapKindOff snap(kBlendPointSnapKind);
      const AppContext::WindowInputHookFn previous = globals ? globals->GetEventHook() : nullptr;
      if (globals) globals->SetEventHook(EndBlendPoints);
      TakeBlendPoints(event);
      if (globals) globals->SetEventHook(previous);
    }
    // The points' marks go with the input, as its own dots do.
    DrawPlacedMarks(event);
    // The finish belongs to these points, not to the next tool's input.
    ClearInputFinish();
    if (gSCData) gSCData->Reset();
    std::vector<Pt3D> points;
    for (int i = 0; i < event.count; ++i) points.push_back(event.GetPt(i));
    event.Destroy();
    if (!ToolChanged && !points.empty() &&
        !CreateVariableRadiusBlend(gChainPicks, points, BlendPointRadii(), subtype))
      gSelect->DeselectAll(1);
    gChainPicks = {};
  }
}

void PointRadiusBlendTool() {
  const std::uint32_t labels[] = {kBlendRadiusLabel};
  const double values[] = {SolidTools().chainDist};
  SetBarFields(1, labels, values);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(PointRadiusBarHandler, 0);
  if (globals) globals->SetControlKeyHook(BlendOptionsHook);
  PointBlendPasses(kPointChainPrompt, kPointPlacePrompt, 236, kBlendTitleText);
  BlendPointRadii().clear();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

void VarEdgeBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double width = 0;
  if (!VariableBlendToolsReadNonNegative(texts[0], width) || width < kVariableBlendToolsSmallest) return;
  SolidTools().chainDist = width;
  if (flag) return;
  if (SolidClass* feature = EditedOrBoundBlend()) ApplyBlendEdit(feature, LanguageText(kVarEdgeEditText).c_str());
}

double StartingWidth(double width, LengthUnit unit) {
  if (width > 0) return width;
  if (unit == kUnitMillimetre) return UnitToInches(10, unit);
  if (unit == kUnitCentimetre) return UnitToInches(1, unit);
  return 0.5;
}

void SetVarEdgeBarFields() {
  const PrefsMgr* prefs = PrefsMgr::Get();
  SolidTools().chainDist =
      StartingWidth(SolidTools().chainDist, prefs ? static_cast<LengthUnit>(prefs->unitPrefs.UnitType) : kUnitInch);
  const std::uint32_t labels[] = {kWidthLabel};
  const double values[] = {SolidTools().chainDist};
  SetBarFields(1, labels, values);
}

void VarEdgeBlendTool() {
  SetVarEdgeBarFields();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(VarEdgeBarHandler, 0);
  if (globals) globals->SetControlKeyHook(BlendOptionsHook);
  if (!VariableBlendToolsPickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      if (!EdgePass(kVarEdgePrompt, kVariableBlendToolsMostPicks)) continue;
      if (!CreateEdgeBlend(gSelect->SelList(), 0, kVariableWidthForm)) gSelect->DeselectAll(1);
    }
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

short CreatePathBlend(std::span<const PickRecord> picks, EntData* curve) {
  if (picks.empty() || !picks[0].Entity || !curve) return 0;
  EntData* target = picks[0].Entity;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  int written = 0;
  for (const PickRecord& pick : picks) {
    const int id = pick.FirstHit();
    if (pick.Entity != target || id < 0) continue;
    int face1 = -1, face2 = -1;
    GetEntityEdgeFaceIds(target, id, &face1, &face2);
    SetBlendEdge(feature, id, face1, face2, SolidTools().chainDist, SolidTools().smoothChain);
    ++written;
  }
  if (written == 0) {
    delete feature;
    return 0;
  }
  SolidData& d = feature->data;
  d.params[0] = SolidTools().chainDist;
  d.S3 = SolidTools().remoteInts;
  d.S4 = kHoldLineForm;
  d.auxIndex = picks[0].FirstHit();
  if (!CreateFeatureSolid(feature, target, curve, kVariableBlendToolsFilletSubtype, LINK_SOLID_FILLET)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

void PathBlendTool() {
  if (globals) globals->SetControlKeyHook(BlendOptionsHook);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (!VariableBlendToolsPickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      if (!EdgePass(kPathEdgesPrompt, kVariableBlendToolsMostPicks)) continue;
      std::vector<PickRecord> edges(static_cast<std::size_t>(gSelect->Count()));
      for (std::size_t i = 0; i < edges.size(); ++i) PickRecord::Copy(gSelect->SelList()[i], &edges[i]);
      EntData* curve = PickGuideCurve(kBlendPathPrompt);
      if (ToolChanged) break;
      // Without a path curve nothing is built.
      if (!curve || !CreatePathBlend(edges, curve)) gSelect->DeselectAll(1);
    }
  }
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

short CreateCurveBlend(std::span<const PickRecord> picks, EntData* curve) {
  if (picks.empty() || !picks[0].Entity || !curve || picks[0].FirstHit() < 0) return 0;
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return 0;
  SolidData& d = feature->data;
  d.params[0] = SolidTools().chainDist;
  d.auxIndex = picks[0].FirstHit();
  // The curve's own pick names no item of it; kept as the record has it.
  d.auxValue = picks.size() > 1 ? picks[1].FirstHit() : -1;
  d.S1 = kCurveGuidedMethod;
  d.S3 = SolidTools().remoteInts;
  return CreateFeatureSolid(feature, picks[0].Entity, curve, kVariableFilletSubtype, LINK_SOLID_FILLET, false,
                            kFeatureUndoText);
}

void CurveBlendTool() {
  // No value of its own: the bar shows no fields while it runs.
  SetBarFields(0, nullptr, nullptr);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (!VariableBlendToolsPickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      if (!EdgePass(kCurveBlendPrompt, 1)) continue;
      std::vector<PickRecord> edge(1);
      PickRecord::Copy(gSelect->SelList()[0], &edge[0]);
      EntData* curve = PickGuideCurve(kGuideCurvePrompt);
      if (ToolChanged) break;
      // Without a guide curve nothing is built.
      if (!curve || !CreateCurveBlend(edge, curve)) gSelect->DeselectAll(1);
    }
  }
  if (gSelect) gSelect->DeselectAll(1);
}

void RunVariableBlendTool(std::int16_t tool) {
  switch (tool) {
    case 0: StartEndBlendTool(); return;
    case 1: PointRadiusBlendTool(); return;
    case 2: CurveBlendTool(); return;
    case 3: VarEdgeBlendTool(); return;
    case 4: PathBlendTool(); return;
    default: WaitForToolChange(); return;
  }
}
