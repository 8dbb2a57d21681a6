/*
 * Rebuilds a deform feature by collecting its linked base, loads and settings into one request for
 * DeformEntityFace, whose result it returns.
 */
#include "cad_entities/solids/SolidDeform.h"

#include <cmath>

#include "acis/AcisDeform.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/DeformFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"

short RebuildDeform(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = nullptr;
  if (!LINK_GetPLink(solid->Links, LINK_SOLID_DEFORM, 1, &base) || !base) return 0;
  zolList loads;
  EntData* load = nullptr;
  // Link 1 is the base, so loads start at 2. The first number without a link ends the search; a
  // deleted load is skipped but does not end it.
  for (int n = 2; LINK_GetPLink(solid->Links, LINK_SOLID_DEFORM, n, &load); ++n)
    if (load && !load->Header.IsDeleted(1)) loads.Add(load);
  SolidData& d = solid->data;
  DeformRequest request;
  request.faceId = DeformFaceId(d);
  request.mode = DeformMode(d);
  request.multiFace = d.S2;
  request.level = DeformSteps(d);
  request.pressure = DeformHeight(d);
  request.alpha = DeformFactor1(d);
  request.beta = DeformFactor2(d);
  return DeformEntityFace(base, solid, loads.Count() > 0 ? &loads : nullptr, request);
}
