#include "cad_entities/surfaces/TrimmedSurfaces.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "kernel/NurbsCurve.h"
#include "kernel/TrimmedFaces.h"

short MakeTrimmedSurfaceViaIges(const NurbSurfData* record, zolList* /*parameterCurves*/, zolList* modelCurves,
                                EntData** out, std::int16_t /*preferParamTrims*/, double tolerance) {
  if (out) *out = nullptr;
  if (!record || !out) return 0;
  std::vector<kern::NurbsCurve> boundary;
  for (int i = 0; modelCurves && i < modelCurves->Count(); ++i) {
    auto* curve = static_cast<EntData*>(modelCurves->Get(i));
    const kern::Ref edge = curve ? GetCurveEdge(curve) : kern::Ref{};
    kern::NurbsCurve form;
    if (!curve || !kern::NurbsOfEdge(edge, form).ok()) {
      Log::Warning("A boundary curve of a trimmed surface has no kernel curve.");
      return 0;
    }
    boundary.push_back(std::move(form));
  }
  std::vector<std::vector<kern::NurbsCurve>> loops;
  if (!boundary.empty()) loops.push_back(std::move(boundary));
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::TrimmedFaceFromNurbs(KernelNurbs(*record), loops, tolerance, sheet);
  if (!made.ok()) {
    Log::Warning("A trimmed surface could not be made: " + made.text);
    return 0;
  }
  // A surface that closes on itself (a sphere) bounds a solid.
  EntData* surface = nullptr;
  EntData* solid = nullptr;
  kern::Body* body = sheet.release();
  if (!MakeEntityFromBody(body, &solid, &surface, nullptr) || !(surface || solid)) {
    DeleteAcisEntity(body);
    return 0;
  }
  *out = surface ? surface : solid;
  return 1;
}
