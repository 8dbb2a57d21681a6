#pragma once
// The record of a solid's state beyond the entity header: its construction
// inputs, feature records, kernel body and the display data derived from the
// body. A copy takes the inputs, the records and a copy of the body; the
// derived data (facets, display curves, render caches) is never shared and
// starts out of date in the copy.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acis/EntityFacets.h"
#include "cad_entities/core/FeatureRef.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/solids/SketchFrame.h"
#include "math/RGBColor.h"
#include "math/ShadedArrays.h"
#include "math/pt3d.h"

class EntData;
namespace kern {
class Body;
}

// The renderer's per-entity object; the renderer derives from it.
struct SolidRenderObject {
  virtual ~SolidRenderObject() = default;
};

using OwnedCurveList = std::vector<std::unique_ptr<EntData>>;

struct SolidData {
  // Display states.
  static constexpr std::uint8_t kDisplayStale = 0;
  static constexpr std::uint8_t kDisplayBuilt = 1;
  static constexpr std::uint8_t kDisplayRebuilding = 2;
  // Rebuild states.
  static constexpr std::uint8_t kRebuildNormal = 0;
  static constexpr std::uint8_t kRebuildSuppressed = 1;
  static constexpr std::uint8_t kRebuildRestoring = 2;
  static constexpr std::uint8_t kRebuildFailed = 3;

  SolidData();
  ~SolidData();
  SolidData(const SolidData& other);
  SolidData& operator=(const SolidData& other);

  // Takes the inputs and records of the other record, with a copy of its
  // body when asked; the derived data of this record is left as it is.
  void AssignInputs(const SolidData& other, bool withBody);
  // Frees the shading and render caches.
  void FreeRenderCaches();
  // Deletes the curve entities of the three display lists.
  void ClearCurves();

  ShadeRecord shade;
  std::vector<unsigned char> renderBlock1;
  std::vector<unsigned char> renderBlock2;
  std::int32_t renderCount = 0;
  std::uintptr_t renderPrimitive = 0;
  // The renderer's primitives of the faces, from the last render; never
  // copied, destroyed with the render caches.
  std::vector<void*> renderFacePrimitives;
  std::unique_ptr<SolidRenderObject> renderObject;
  // The facets of the body per face, their retry state (needsFacets) and the
  // view the silhouettes were found for.
  EntityFacets faceList;
  // The facets as triangle arrays for the shaded display; made from
  // faceList and dropped with it.
  ShadedArrays shadedArrays;
  // The kernel body, owned; null while the solid is unbuilt.
  kern::Body* body = nullptr;
  // Set while a load waits for the body of a kernel data block.
  std::uint8_t bodyPlaceholder = 0;
  // The stored kernel data of a body that could not be restored, written back
  // unchanged while no new body is bound.
  std::string unreadBody;
  std::int32_t auxIndex = -1;
  std::int32_t auxValue = 0;
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  Pt3D xDir{1, 0, 0};
  Pt3D yDir{0, 1, 0};
  std::array<double, 10> params{};
  std::int32_t auxId1 = -1, auxId2 = -1;
  Pt3D point1{}, point2{}, point3{}, point4{};
  std::int16_t S5 = 0, S6 = 0;
  std::int32_t L1 = 0, L2 = 0;
  std::uint8_t flipFlag = 0;
  // Silhouette mode modulo 100 (0 off, 1 on, 2 automatic), plus 100 for the
  // fine-faceting flag.
  std::uint8_t silhouette = 2;
  std::int16_t isoU = 0, isoV = 0;
  OwnedCurveList edgeCurves;
  // Curve entities kept with the solid, not display data: freeing the
  // display keeps them; copies of the solid take copies.
  OwnedCurveList attachedCurves;
  std::vector<std::int32_t> edgeIds;
  std::vector<std::int32_t> faceIds;
  OwnedCurveList silhouetteCurves;
  OwnedCurveList isoCurves;
  std::uint8_t silhouetteView = 0;
  std::int32_t silhouetteTicks = 0;
  std::vector<SolidFeature> features;
  std::uint8_t displayState = kDisplayStale;
  std::uint8_t rebuildState = kRebuildNormal;
  // The picked faces and edges the feature was built from, described by
  // their shape, and the mode that says how they are used.
  FeatureRefList featureRefs;
  std::string text1, text2;
  std::int16_t materialIndex = -1;
  double density = 0.0;
  std::uint8_t linkFlag1 = 0, linkFlag2 = 0;
  // The solid's own body, kept aside while its final state is shown.
  kern::Body* linkValue = nullptr;
  // The edges and faces this solid's own operation created.
  std::vector<std::int32_t> idsA, idsB;
  std::map<std::int32_t, RGBColor> faceColors;
  // Sketch solids only.
  SketchFrame sketch;
};
