/*
 * Chooses the lights for the shaded display and draws the symbols of light entities.
 * SetUpDisplayLights walks the entity list, fills gDisplayLights and adds an ambient or a head
 * light where the model gives none; with apply set, each light also goes through ToGLLight to
 * OpenGL. GetDisplayLightDirection then reads the same list for shading done in software. The list
 * borrows its pointers from the entities, so it has to be built again after lights are deleted or
 * switched.
 */
#include "display/LightClass.h"

#include <cmath>
#include <memory>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightSymbol.h"
#include "display/DrawUtil.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/XformBuilders.h"

LightClass* gDisplayLights[kMaxDisplayLights] = {};
int gDisplayLightCount = 0;
int gDefaultAmbientIndex = -1;
double gDefaultAmbientIntensity = 0.2;

namespace {

constexpr double kHeadLightTurn = -15.0;
constexpr double kHeadLightTurnOnAxis = -40.0;
constexpr double kAlongMainAxis = 0.9999;
constexpr short kArrowStyleOpen = 4;
constexpr short kArrowStylePlain = 1;

// Made on first need; neither belongs to a model.
LightClass& DefaultAmbient() {
  static const std::unique_ptr<LightClass> light =
      std::make_unique<LightClass>(LightKind::kAmbient, Pt3D{0, 0, 0}, Pt3D{0, 0, -1}, 0.2);
  return *light;
}

// Shared by all views: it is aimed again for the current view on each SetUpDisplayLights that
// needs it.
LightClass& HeadLight() {
  static const std::unique_ptr<LightClass> light =
      std::make_unique<LightClass>(LightKind::kDistant, Pt3D{0, 0, 0}, Pt3D{0, 0, -1}, 1.0);
  return *light;
}

// The head light shines along the view direction turned about the up axis,
// further when the view looks along a main axis, so that the faces square
// to that axis do not all take the same shade.
void AimHeadLight(LightClass* light, const ViewClass& view) {
  const Pt3D direction = (view.target - view.eye).Normalized();
  // 0.9999 is the cosine of about 0.8 degrees, so only a view nearly square to an axis counts.
  // Looking straight down gives direction (0, 0, -1) and the turn of -40 degrees.
  const bool onAxis = std::fabs(direction.x) > kAlongMainAxis || std::fabs(direction.y) > kAlongMainAxis ||
                      std::fabs(direction.z) > kAlongMainAxis;
  Xform3D turn;
  Xform3DRotation(view.target, view.up.Normalized(), onAxis ? kHeadLightTurnOnAxis : kHeadLightTurn, &turn);
  Pt3D from, to;
  // The axis runs through the target, so the direction is found as the difference of two turned
  // points; any shift in the transform cancels out.
  Xform3D::TransformPoint(&from, view.target, turn);
  Xform3D::TransformPoint(&to, view.target + direction, turn);
  if (light->NumDefPts == 2) light->Pts[0] = view.eye;
  light->SetDirection((to - from).Normalized());
}

// Does not check for room: callers must make sure that gDisplayLightCount is below
// kMaxDisplayLights.
void Take(LightClass* light, short apply) {
  if (apply) GL_AddLight(light);
  gDisplayLights[gDisplayLightCount++] = light;
}

}  // namespace

GLLight ToGLLight(const LightClass& light) {
  GLLight gl;
  gl.kind = light.Kind();
  gl.color = light.GetColor();
  gl.intensity = light.Block.Intensity;
  gl.attenuation = light.Block.Attenuation;
  gl.coneAngle = light.Block.ConeAngle;
  gl.BeamDistribution = light.Block.BeamDistribution;
  // Defining points win; display points are used only without them, and a light with neither is
  // passed on without points.
  if (light.Pts && light.NumDefPts > 0) {
    gl.points.assign(light.Pts, light.Pts + light.NumDefPts);
  } else if (light.DispPts) {
    for (int i = 0; i < light.NumDispPts; ++i) gl.points.emplace_back(&light.DispPts[i]);
  }
  light.GetDirection(&gl.direction);
  // An area normal of no length carries no direction, so the default of GLLight stays.
  if (light.Block.AreaNormal.Length() > 0) gl.areaDirection = light.Block.AreaNormal;
  return gl;
}

short GL_AddLight(const LightClass* light) { return light ? GL_AddLight(ToGLLight(*light)) : 0; }

short SetUpDisplayLights(short apply) {
  gDisplayLightCount = 0;
  gDefaultAmbientIndex = -1;
  if (apply) GL_ResetLights();
  bool ambient = false, directed = false;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e && gDisplayLightCount < kMaxDisplayLights;
       e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    // Deleted lights can still be in the entity list and must not shine.
    if (!entity || entity->Header.Kind != EntKind::kLight || entity->Header.Deleted) continue;
    auto* light = dynamic_cast<LightClass*>(entity);
    if (!light || !light->Block.On) continue;
    // Ambient lights count even when hidden: they have no shape to hide.
    const bool isAmbient = light->Kind() == LightKind::kAmbient;
    if (!isAmbient && !light->IsVisible()) continue;
    Take(light, apply);
    (isAmbient ? ambient : directed) = true;
  }
  if (!ambient && gDisplayLightCount < kMaxDisplayLights) {
    LightClass& light = DefaultAmbient();
    // Read again each time, so a changed setting takes effect at the next rebuild.
    light.Block.Intensity = gDefaultAmbientIntensity;
    light.Header.LayerId = -1;
    gDefaultAmbientIndex = gDisplayLightCount;
    Take(&light, apply);
  }
  if (!directed && gDisplayLightCount < kMaxDisplayLights) {
    LightClass& light = HeadLight();
    // Without a current view the light keeps its last direction.
    if (gCurView) AimHeadLight(&light, *gCurView);
    light.Header.LayerId = -1;
    Take(&light, apply);
  }
  return static_cast<short>(gDisplayLightCount);
}

double GetDisplayLightDirection(short index, const Pt3D& point, Pt3D* u) {
  if (!u || index < 0 || index >= gDisplayLightCount || !gDisplayLights[index]) return 0;
  const LightClass& light = *gDisplayLights[index];
  // Distant lights too need a defining point here, although only their direction is used.
  if (!light.Pts || light.NumDefPts < 1) return 0;
  switch (light.Kind()) {
    case LightKind::kDistant: {
      Pt3D d;
      // GetDirection gives the way the light travels; shading wants the way back to the light.
      light.GetDirection(&d);
      *u = (-1.0 * d).Normalized();
      return 1;
    }
    case LightKind::kPoint:
    // Neither the distance nor the cone of a spot is weighed here, so a point outside the cone
    // also gets 1.
    case LightKind::kSpot:
      *u = (light.Pts[0] - point).Normalized();
      return 1;
    default:
      // Ambient, line and area lights give no one direction.
      return 0;
  }
}

void DrawLightGeometry(LightClass* light, short mode) {
  if (!light) return;
  const bool area = light->Kind() == LightKind::kArea;
  // An area light's facets are drawn as they are walked, not gathered.
  const LightSymbol symbol = BuildLightSymbol(*light, LightSymbolViewWidth(), !area);
  // In the shaded modes that draw faces alone, the outline of an area
  // light shows only while it is selected.
  const int display = CurrentDisplayMode();
  // Modes 2, 3 and 5 are the ones that draw faces alone.
  const bool outlines = light->Header.Selected || (display != 2 && display != 3 && display != 5);
  if (light->Kind() == LightKind::kArea && outlines) {
    for (LightOutline* list : {light->EdgeCurves.get(), light->IsoCurves.get(), light->SilhouetteCurves.get()}) {
      if (!list) continue;
      for (const std::unique_ptr<EntData>& curve : *list) {
        if (!curve) continue;
        // The stored curves take selection, layer and pen weight from the light on every draw, as
        // these may have changed since the curves were made.
        curve->Header.Selected = light->Header.Selected;
        curve->Header.DisplayFlags &= static_cast<std::uint8_t>(~0x01);
        curve->Header.LayerId = light->Header.LayerId;
        curve->Header.Pen.SetWeight(light->Header.Pen.Weight);
        // A single point makes no line.
        if (curve->DispPts && curve->NumDispPts > 1) {
          std::vector<Pt3D> points;
          for (int i = 0; i < curve->NumDispPts; ++i) points.emplace_back(&curve->DispPts[i]);
          DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), nullptr, DrawUtil::kModelPoints);
        }
      }
    }
  }
  const double s = symbol.unit;
  Pen arrows = light->Header.Pen;
  arrows.SetValue2(kArrowStyleOpen);
  arrows.SetFlag2(true);
  arrows.SetValue3(kArrowStylePlain);
  arrows.SetFlag3(true);
  // Arrow heads follow the symbol's unit, so they keep their proportion to the rest of the symbol.
  arrows.SetArrowLength(s);
  arrows.SetArrowWidth(s / 2);
  // Copied after the sizes are set, so that both pens differ only in the style of value 2.
  Pen axes = arrows;
  axes.SetValue2(kArrowStylePlain);
  if (area) {
    ForEachAreaFacet(*light, [&arrows](int corners, const Pt3D* corner, const Pt3D* tip, const bool* hasTip) {
      for (int c = 0; c < corners; ++c) {
        if (!hasTip[c]) continue;
        Pt3D arrow[2] = {corner[c], tip[c]};
        DrawUtil::DrawPolyline(2, arrow, &arrows, DrawUtil::kModelPoints);
      }
      // Room for four corners and the first one repeated, which closes the outline; a facet must
      // not have more than four corners.
      Pt3D edges[5];
      for (int c = 0; c < corners; ++c) edges[c] = corner[c];
      edges[corners] = corner[0];
      DrawUtil::DrawPolyline(corners + 1, edges, nullptr, DrawUtil::kModelPoints);
    });
  }
  for (const LightStroke& stroke : symbol.strokes) {
    std::vector<Pt3D> points = stroke.points;
    // Pen 1 is for arrows and 2 for axes; any other number passes no pen of its own.
    const Pen* pen = stroke.pen == 1 ? &arrows : stroke.pen == 2 ? &axes : nullptr;
    DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), pen, DrawUtil::kModelPoints);
  }
  if (symbol.positionMarker && light->Pts) DrawUtil::DrawMarker(light->Pts[0], mode);
}
