#include "acis/AcisDeform.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "kernel/DeformFace.h"
#include "kernel/FaceQueries.h"
#include "kernel/Outcome.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr int kMostParts = 60;
// Points taken along each load curve.
constexpr int kLoadSamples = 30;

void ReportRefusal(EntData* entity) {
  LocalString text(kDeformUnavailableText);
  AcisReportOutcome(kern::Fail(kern::err::Failed), entity, text.c_str());
}

int PartsOf(std::int16_t level) {
  const double parts = std::floor(level * 13.0 / 100.0 + 2.0 + 0.5);
  return static_cast<int>(std::clamp(parts, 1.0, static_cast<double>(kMostParts)));
}

// The place on the face nearest the point, as fractions of its parameter box.
bool PlaceOnFace(const kern::Ref& face, const kern::ParamBox& box, const Pt3D& point, kern::DeformPoint& out) {
  kern::Pt foot;
  double u = 0, v = 0;
  if (!kern::ClosestPointOnFace(face, {point.x, point.y, point.z}, foot, u, v).ok()) return false;
  const double du = box.uHigh - box.uLow, dv = box.vHigh - box.vLow;
  if (!(du > 0) || !(dv > 0)) return false;
  out.u = std::clamp((u - box.uLow) / du, 0.0, 1.0);
  out.v = std::clamp((v - box.vLow) / dv, 0.0, 1.0);
  out.target = {point.x, point.y, point.z};
  return true;
}

// The load curve as springs from the face towards points along it.
bool CurveLoad(EntData* curve, const kern::Ref& face, const kern::ParamBox& box, double gain,
               kern::DeformCurveLoad& out) {
  if (!CurveClass::IsCurve(curve)) return false;
  out.gain = gain;
  for (int k = 0; k < kLoadSamples; ++k) {
    Pt3D point, tangent;
    if (!CurveClass::Evaluate(curve, static_cast<double>(k) / (kLoadSamples - 1), 2, &point, &tangent)) return false;
    kern::DeformPoint place;
    if (!PlaceOnFace(face, box, point, place)) return false;
    out.samples.push_back(place);
  }
  return true;
}

}  // namespace

short DeformEntityFace(EntData* source, EntData* target, zolList* loads, const DeformRequest& request) {
  kern::Body* body = GetAcisEntity(source);
  if (!body || !target) return 0;
  kern::Ref face;
  if (request.faceId == -1) {
    const std::vector<kern::Ref> faces = kern::Faces(*body);
    if (!faces.empty()) face = faces.front();
  } else {
    face = FindFaceById(body, request.faceId, false);
  }
  if (face.IsNull()) return 0;
  kern::ParamBox box;
  if (!kern::FaceParamBox(face, box).ok()) return 0;

  kern::DeformSettings settings;
  settings.alpha = request.alpha;
  settings.beta = request.beta;
  settings.parts = PartsOf(request.level);
  kern::BodyPtr deformed;
  if (request.multiFace != 0) {
    // With its neighbours the face takes only the pressure.
    if (request.multiFace < 1 || request.multiFace > 4) {
      ReportRefusal(target);
      return 0;
    }
    settings.pressure = request.pressure;
    const kern::Outcome outcome = kern::DeformFaceWithNeighbours(
        *body, face, static_cast<kern::NeighbourMode>(request.multiFace), settings, deformed);
    if (!outcome.ok()) {
      AcisReportOutcome(outcome, target, nullptr);
      return 0;
    }
    return ReplaceAcisEntity(target, deformed.release(), 0) ? 1 : 0;
  }
  settings.fixBoundary = request.fixBoundary;
  const int count = loads ? loads->Count() : 0;
  switch (request.mode) {
    case 0:
      settings.pressure = request.pressure;
      break;
    case 1: {
      auto* load = count > 0 ? static_cast<EntData*>(loads->Get(0)) : nullptr;
      if (!load) return 0;
      Pt3D point;
      load->GetPts(&point, 0);
      kern::DeformPoint place;
      if (!PlaceOnFace(face, box, point, place)) return 0;
      settings.points.push_back(place);
      break;
    }
    case 2:
      for (int i = 0; i < count; ++i) {
        kern::DeformCurveLoad load;
        if (CurveLoad(static_cast<EntData*>(loads->Get(i)), face, box, std::fabs(request.pressure), load))
          settings.curveLoads.push_back(std::move(load));
      }
      break;
    default:
      return 0;
  }
  const kern::Outcome outcome = kern::DeformFace(*body, face, settings, deformed);
  if (!outcome.ok()) {
    AcisReportOutcome(outcome, target, nullptr);
    return 0;
  }
  return ReplaceAcisEntity(target, deformed.release(), 0) ? 1 : 0;
}

short InitDeformableModeling() { return 1; }

short RefineSurfaceEntity(EntData* entity, short /*level*/, double /*u*/, double /*v*/) {
  if (!GetAcisEntity(entity)) return 0;
  ReportRefusal(entity);
  return 0;
}

short TrimEntityBodyFaces(EntData* entity) { return GetAcisEntity(entity) ? 1 : 0; }
