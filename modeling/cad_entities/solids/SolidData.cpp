/*
 * Manages the ownership and copying of a solid's record. Copy construction and assignment both go
 * through AssignInputs, which duplicates the kernel body and the attached curves but marks the
 * display stale instead of copying it. Assignment first frees what this record derived from its
 * old body.
 */
#include "cad_entities/solids/SolidData.h"

#include "cad_entities/core/EntData.h"
#include "kernel/Body.h"
#include "cad_entities/core/CurveClass.h"

namespace {

void DeleteBody(kern::Body*& body) {
  // The pointer is cleared before the local owner goes out of scope, so the record never points at
  // a deleted body. Null is accepted.
  kern::BodyPtr owned(body);
  body = nullptr;
}

kern::Body* CopyOf(const kern::Body* body) {
  if (!body) return nullptr;
  kern::BodyPtr copy;
  // A failed copy gives null, so the new record then looks like an unbuilt solid.
  if (!kern::Copy(*body, copy).ok()) return nullptr;
  return copy.release();
}

}  // namespace

SolidData::SolidData() = default;

SolidData::~SolidData() {
  ClearCurves();
  DeleteBody(body);
  DeleteBody(linkValue);
}

SolidData::SolidData(const SolidData& other) { AssignInputs(other, true); }

SolidData& SolidData::operator=(const SolidData& other) {
  // Needed because the steps below delete the body that a self-assignment would still have to copy
  // from.
  if (this == &other) return *this;
  ClearCurves();
  FreeRenderCaches();
  faceList.Free();
  DeleteBody(body);
  DeleteBody(linkValue);
  AssignInputs(other, true);
  return *this;
}

void SolidData::AssignInputs(const SolidData& o, bool withBody) {
  shade.flags = o.shade.flags;
  shade.percentages = o.shade.percentages;
  if (withBody) {
    DeleteBody(body);
    body = CopyOf(o.body);
  }
  unreadBody = o.unreadBody;
  auxIndex = o.auxIndex;
  auxValue = o.auxValue;
  S1 = o.S1, S2 = o.S2, S3 = o.S3, S4 = o.S4;
  xDir = o.xDir;
  yDir = o.yDir;
  params = o.params;
  auxId1 = o.auxId1, auxId2 = o.auxId2;
  point1 = o.point1, point2 = o.point2, point3 = o.point3, point4 = o.point4;
  S5 = o.S5, S6 = o.S6;
  L1 = o.L1, L2 = o.L2;
  flipFlag = o.flipFlag;
  silhouette = o.silhouette;
  isoU = o.isoU, isoV = o.isoV;
  edgeIds = o.edgeIds;
  faceIds = o.faceIds;
  features = o.features;
  displayState = kDisplayStale;
  rebuildState = o.rebuildState;
  featureRefs = o.featureRefs;
  text1 = o.text1, text2 = o.text2;
  materialIndex = o.materialIndex;
  density = o.density;
  idsA = o.idsA, idsB = o.idsB;
  faceColors = o.faceColors;
  sketch = o.sketch;
  attachedCurves.clear();
  // Null entries and curves that give no copy are left out, so positions may differ from the
  // source list.
  for (const auto& curve : o.attachedCurves)
    if (EntData* copy = curve ? curve->Copy(Xform3D{}) : nullptr) attachedCurves.emplace_back(copy);
}

void SolidData::FreeRenderCaches() {
  shade.FreeCaches();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<unsigned char>().swap(renderBlock1);
  std::vector<unsigned char>().swap(renderBlock2);
  renderCount = 0;
  renderPrimitive = 0;
  LiPrimitiveListDestroy(renderFacePrimitives);
  renderObject.reset();
  shadedArrays.Free();
}

void SolidData::ClearCurves() {
  isoCurves.clear();
  silhouetteCurves.clear();
  edgeCurves.clear();
}
