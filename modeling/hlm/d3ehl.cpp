#include "hlm/d3ehl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisColor.h"
#include "acis/AcisOperation.h"
#include "acis/AcisViewBodies.h"
#include "acis/TopologyIds.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"
#include "kernel/Blends.h"
#include "kernel/HiddenLineScene.h"
#include "kernel/Interrupt.h"
#include "kernel/Topology.h"
#include "math/Pt3DGeometry.h"
#include "preferences/DisplayPrefs.h"

namespace {

// Faces whose normals agree more closely than this meet smoothly.
constexpr double kTangentCosine = 0.999;
constexpr double kSilhouetteAngular = 0.0075;
constexpr double kSilhouetteDistance = 0.25;
constexpr std::uint8_t kLeastResolution = 3;
// A spline piece whose samples lie this near a line or circle (or nearer
// than its edge's own tolerance) is that line or circle: exact conics held
// as rational splines lie far within it, fitted curves seldom.
constexpr double kExactTolerance = 1e-7;
constexpr int kStraightSamples = 20;

HlmInterruptByte gInterruptByte = nullptr;
// The entity the body being collected came from; visible pens by object
// come from it.
EntData* gCurrentSource = nullptr;
// Set while a run is under way: the abort check may redraw another view,
// whose run would share the globals above.
bool gRunning = false;

bool Interrupted() { return globals && globals->KernelInterrupt == kErrorInterrupted; }

// The pen's colour becomes the kernel colour of the item (inherited from
// its owners) when there is one.
void TakeKernelColour(EntData* entity, kern::Body* body, const kern::Ref& item) {
  std::uint8_t rgb[3] = {0, 0, 0};
  if (GetAcisEntityColorBytes(body, item, true, rgb)) entity->Header.Pen.SetColor(RGBColor{rgb[0], rgb[1], rgb[2]});
}

void GivePen(EntData* entity, short state, const std::uint8_t* styles, kern::Body* body, const kern::Ref& item,
             double hiddenWidth) {
  std::uint8_t style = 0;
  switch (state) {
    case kHlmStateVisible: style = styles[kHlmVisible]; break;
    case kHlmStateHidden: style = styles[kHlmHidden]; break;
    case kHlmStateOutline: style = styles[kHlmOutline]; break;
    case kHlmStateTangent: style = styles[kHlmTangent]; break;
    case kHlmStateFullCircle: style = styles[kHlmFullCircle]; break;
    default: return;
  }
  ::Pen& pen = entity->Header.Pen;
  if (style != kHlmByObject) {
    pen.SetStyle(entity, style);
    return;
  }
  switch (state) {
    case kHlmStateVisible:
      TakeKernelColour(entity, body, item);
      if (gCurrentSource) pen = gCurrentSource->Header.Pen;
      break;
    case kHlmStateHidden:
      TakeKernelColour(entity, body, item);
      if (LinePattern::HiddenIndex >= 0) pen.SetPattern(static_cast<std::uint8_t>(LinePattern::HiddenIndex));
      break;
    case kHlmStateFullCircle:
      if (LinePattern::HiddenIndex >= 0) pen.SetPattern(static_cast<std::uint8_t>(LinePattern::HiddenIndex));
      pen.SetWidth(static_cast<float>(hiddenWidth));
      TakeKernelColour(entity, body, item);
      break;
    default: TakeKernelColour(entity, body, item); break;
  }
}

// An edge is smooth when its first two faces' normals, at the point of the
// edge's start, are parallel within kTangentCosine.
bool IsSmooth(const kern::Ref& edge) {
  kern::Pt a, b;
  if (edge.IsNull() || !kern::EdgeFaceNormals(edge, 0.0, a, b).ok()) return false;
  return std::abs(a.x * b.x + a.y * b.y + a.z * b.z) > kTangentCosine;
}

short StateOf(const kern::D3EW_segment& segment, const kern::D3EW_edge& edge, const std::uint8_t* styles) {
  short state = kHlmStateNone;
  if (segment.visibility() == 0) {
    state = styles[kHlmVisible] != 0 ? kHlmStateVisible : kHlmStateNone;
  } else if (segment.visibility() == 2) {
    if (styles[kHlmHidden] != 0) state = kHlmStateHidden;
    if (styles[kHlmFullCircle] != 0 && IsFullEllipseEdge(edge.edge(), edge.face())) state = kHlmStateFullCircle;
  }
  if (state == kHlmStateVisible && !segment.edge_flag()) state = kHlmStateOutline;
  if (state == kHlmStateVisible && styles[kHlmTangent] != 0 && styles[kHlmTangent] != styles[kHlmVisible] &&
      IsSmooth(edge.edge()))
    state = kHlmStateTangent;
  return state;
}

// The spline curve as the line, circle or arc it runs along within the
// tolerance, as a draftsman dimensions it (the edges and outlines of a body
// read from NURBS faces are such splines); else the curve itself.
EntData* AsLineOrCircle(EntData* curve, double tolerance) {
  auto* spline = dynamic_cast<CurveClass*>(curve);
  if (!spline || curve->Header.Kind == EntKind::kLine || curve->Header.Kind == EntKind::kCircle) return curve;
  Pt3D a, b, tangent;
  if (!CurveClass::Evaluate(curve, 0, 0, &a, &tangent) || !CurveClass::Evaluate(curve, 1, 0, &b, &tangent))
    return curve;
  EntData* made = nullptr;
  if (Pt3DDistance(a, b) > tolerance) {
    bool straight = true;
    for (int i = 1; i < kStraightSamples && straight; ++i) {
      Pt3D q, foot;
      if (!CurveClass::Evaluate(curve, static_cast<double>(i) / kStraightSamples, 0, &q, &tangent)) return curve;
      const double t = Pt3DFootOnLine(q, a, b, &foot);
      straight = t >= 0 && t <= 1 && Pt3DDistance(q, foot) <= tolerance;
    }
    if (straight) made = LineClass::ConstructFromTwoPoints(a, b);
  }
  if (!made) made = CurveAsCircle(spline, tolerance);
  if (!made) return curve;
  made->Header.DisplayLevel = curve->Header.DisplayLevel;
  delete curve;
  return made;
}

// The curve entity of one segment on the kernel edge; null when none can be
// made.
EntData* SegmentCurve(const kern::Ref& onEdge, bool reversed, const kern::D3EW_segment& segment,
                      std::uint8_t resolution) {
  double t0 = segment.start_param(), t1 = segment.end_param();
  Pt3D p0(segment.start_point().x, segment.start_point().y, segment.start_point().z);
  Pt3D p1(segment.end_point().x, segment.end_point().y, segment.end_point().z);
  // Back along the curve's own direction.
  if (reversed) {
    t0 = -segment.end_param();
    t1 = -segment.start_param();
    std::swap(p0, p1);
  }
  kern::BodyPtr piece = MakeEdgeOnCurveBetweenPoints(onEdge, p0, p1);
  if (!piece) piece = MakeEdgeOnCurveBetweenParams(onEdge, t0, t1);
  if (!piece) return nullptr;
  EntData* curve = nullptr;
  if (!EdgeToCurveEntity(kern::FirstEdge(*piece), nullptr, EdgeCurveMode::kKernelCurve, resolution, &curve))
    return nullptr;
  return AsLineOrCircle(curve, std::max(kExactTolerance, kern::EdgeTolerance(onEdge)));
}

// Deletes the entities appended to the list after its first count items.
void DropAppended(zolList* results, int count) {
  if (!results) return;
  while (results->Count() > count) {
    auto* e = static_cast<EntData*>(results->Get(results->Count() - 1));
    results->RemoveAt(results->Count() - 1);
    delete e;
  }
}

struct RunFlag {
  RunFlag() { gRunning = true; }
  ~RunFlag() {
    gRunning = false;
    gCurrentSource = nullptr;
  }
};

}  // namespace

void SetHlmInterruptByteHook(HlmInterruptByte hook) { gInterruptByte = hook; }
HlmInterruptByte GetHlmInterruptByteHook() { return gInterruptByte; }

void* HLM_GetGate() { return nullptr; }

bool HLM_IsAborted() {
  if (Interrupted()) return true;
  if (gInterruptByte && gInterruptByte() != 0) return true;
  // The kernel's own check looks for the user's Escape and records the
  // stop in the application's state.
  if (kern::InterruptCheck check = kern::GetInterruptCheck()) check();
  return Interrupted();
}

std::uint8_t HLM_GetCurveResolution() {
  if (!gDisplayPrefs) return kLeastResolution;
  const int level = gDisplayPrefs->GetResolution(1);
  return static_cast<std::uint8_t>(std::clamp(level, static_cast<int>(kLeastResolution), 255));
}

bool HLM_RunScene(kern::D3EW_scene& scene, const std::uint8_t* styles, const Pt3D& eye, const Pt3D& target,
                  kern::Body* const* bodies, int count, short perspective) {
  const double e[3] = {eye.x, eye.y, eye.z}, t[3] = {target.x, target.y, target.z};
  scene.set_view(e, t, perspective);
  scene.set_option(kern::hlm_option::OCCLUSION, 1);
  if (styles[kHlmOutline] != 0) scene.set_option(kern::hlm_option::LOCAL_OUTLINE, 1);
  scene.set_option(kern::hlm_option::TANGENT_EDGES, styles[kHlmTangent] != 0 ? 1 : 0);
  scene.set_option(kern::hlm_option::PARAMETERISE_ANALYTIC_SEGMENTS, 1);
  scene.set_silhouette_tolerance(kSilhouetteAngular, kSilhouetteDistance);
  scene.add_bodies(bodies, count);
  if (Interrupted()) return false;
  return scene.compute_hidden_line(nullptr) == 0;
}

short HLM_CollectEdges(ViewClass* view, kern::D3EW_scene& scene, kern::Body* body, zolList* results,
                       double hiddenWidth, const std::uint8_t* styles, std::uint8_t curveResolution) {
  constexpr int kMask = kern::kHlmModelEdges | kern::kHlmOutlines;
  const int count = scene.edge_array(body, nullptr, kMask, 0, nullptr);
  if (count <= 0) return 1;
  std::vector<kern::D3EW_edge*> edges(static_cast<std::size_t>(count), nullptr);
  scene.edge_array(body, nullptr, kMask, count, edges.data());
  for (kern::D3EW_edge* edge : edges) {
    if (!edge) continue;
    // An outline has no model edge: its segments lie on the edge the scene
    // built for it, which lives while its segments are made.
    kern::BodyPtr built;
    kern::Ref onEdge = edge->edge();
    if (onEdge.IsNull()) {
      built = edge->take_built_edge();
      if (!built) continue;
      onEdge = kern::FirstEdge(*built);
    }
    const bool reversed = kern::EdgeReversed(onEdge);
    const kern::Ref colourItem = !edge->edge().IsNull() ? edge->edge() : edge->face();
    const int topologyId = edge->edge().IsNull() ? -1 : GetTopologyId(edge->edge());
    for (const kern::D3EW_segment& segment : edge->segments()) {
      const short state = StateOf(segment, *edge, styles);
      if (state == kHlmStateNone) continue;
      EntData* curve = SegmentCurve(onEdge, reversed, segment, curveResolution);
      if (!curve) continue;
      if (state == kHlmStateHidden) {
        EntData* flat = nullptr;
        FlattenCurveToViewPlane(curve, view, &flat);
        if (flat && flat != curve) {
          delete curve;
          curve = flat;
        }
      }
      if (topologyId != -1)
        if (auto* c = dynamic_cast<CurveClass*>(curve)) c->edgeId = topologyId;
      results->Add(curve);
      GivePen(curve, state, styles, body, colourItem, hiddenWidth);
    }
  }
  return 1;
}

short HLM_ComputeDrawingView(ViewClass* view, short /*mode*/, double hiddenWidth, short perspective,
                             zolList* sources, zolList* results, const std::uint8_t* styles, int /*simplify*/) {
  if (gRunning) {
    MSGLOG_Warning("A drawing view's hidden lines were asked for while another view's were being computed.",
                   __FILE__, __LINE__);
    return 0;
  }
  if (!view || !results) return 0;
  const std::uint8_t* pens = styles ? styles : kHlmDefaultStyles;
  const int before = results->Count();
  RunFlag running;
  try {
    const std::uint8_t resolution = HLM_GetCurveResolution();
    AcisClearInterrupt();
    // The copies the collector makes are freed with this record on every
    // way out.
    DrawingViewBodies collected;
    CollectDrawingViewBodies(view, sources, collected);
    if (collected.bodies.empty()) return -1;
    const std::vector<kern::Body*> bodies = collected.bodies;
    const std::vector<EntData*> owners = DrawingViewBodyOwners();
    kern::D3EW_scene scene;
    if (view->hiddenLineKit) scene.set_abort(HLM_IsAborted);
    Pt3D eye, target;
    ViewClass::Fit(view, &eye, &target, nullptr, nullptr, 0, 0, perspective);
    if (perspective) {
      // The frame's centre is brought onto the line of sight.
      const double cx = (view->windowMin.x + view->windowMax.x) / 2, cy = (view->windowMin.y + view->windowMax.y) / 2;
      Pt3D q = target;
      ViewClass::Project(view, 1, &q, 0);
      Pt3D m1, m2;
      ViewClass::TransformPoint(view, cx, cy, 0, &m1.x, &m1.y, &m1.z);
      ViewClass::TransformPoint(view, q.x, q.y, 0, &m2.x, &m2.y, &m2.z);
      const Pt3D shift = m1 - m2;
      eye = eye + shift;
      target = target + shift;
    }
    // Without the kit switch the view has no hidden-line engine.
    if (!view->hiddenLineKit) return 0;
    if (!HLM_RunScene(scene, pens, eye, target, bodies.data(), static_cast<int>(bodies.size()), perspective))
      return 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      gCurrentSource = i < owners.size() ? owners[i] : nullptr;
      HLM_CollectEdges(view, scene, bodies[i], results, hiddenWidth, pens, resolution);
    }
    // Stopped while the entities were made: the caller drops a 0, so the
    // entities made go too.
    if (HLM_IsAborted()) {
      DropAppended(results, before);
      return 0;
    }
    return 1;
  } catch (...) {
    DropAppended(results, before);
    return 0;
  }
}
