#pragma once
// The kernel surface entity (kind 15): the bound sheet body, the release of
// body-derived data and the body in the model file, with the construction
// data of planar regions (subtype 36), which the curve code rebuilds through
// an installed hook. The model file keeps the construction data and the
// body.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acis/EntityFacets.h"
#include "cad_entities/core/ASurfTypes.h"
#include "math/ShadedArrays.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/core/SolidFeature.h"

namespace kern {
class Body;
}
struct NurbSurfData;

namespace SurfConstruction {
constexpr std::int16_t kDrawnOnFace = 1;     // a region drawn on a face
constexpr std::int16_t kSweptAndCovered = 10;
constexpr std::int16_t kNotRebuilt = 11;
}  // namespace SurfConstruction

class ASurfClass : public EntData {
 public:
  // Rebuilds a region from its curves; installed by the curve code.
  using RegionRebuild = bool (*)(ASurfClass* region);
  static void SetRegionRebuild(RegionRebuild rebuild);

  // The isoline counts, silhouette mode, display level and transparency of
  // the display preferences for kind 15, the axes of the current work
  // plane; without them no isolines, silhouette mode 2, level 2 and the
  // model's X and Y axes.
  ASurfClass();
  ~ASurfClass() override;

  // Frees the data made from the body (its facets and edge display points).
  void FreeData();
  // Makes the display facets when the surface has none; true only when they
  // were made in this call.
  bool EnsureFacets() { return Facets.Ensure(this); }
  // As the solid's: starts the face's record in the surface's face list.
  short StartFaceFacets(int faceId, int vertices, int facets, int normals);
  // Drops what the display and the renderer built from the facets (their
  // arrays, analysis values and render primitive); the facets stay.
  void FreeRenderCaches();
  // Nothing while regeneration is off. A surface without a body that has
  // not failed is rebuilt first. The three curve lists are made from the
  // body (mode 1000 renews only the silhouettes once there are edge curves),
  // each curve with display points for the size of the surface, and their
  // segments become the surface's display points.
  void BuildDisplayPoints(short mode, short a, short b) override;
  // A body-only surface showing its control net (display flag bit 0) first
  // offers its control points to a request for points. Then picks faces
  // and edges of the body as a solid does (hit kinds 6 and 5 by persistent
  // id, through the same tests) when the request asks for them, and with
  // PickCurveListA or PickCurveListB the isoline and silhouette curves;
  // otherwise the plain pick of points and display geometry.
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  // The body's box (its eight corners, projected through the current view
  // with flag 0x10); the display points while there is no body.
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  // The fine-faceting flag: Silhouette of 100 or more.
  bool HasResolutionFlag() const { return Silhouette >= kFineFacetingFlag; }
  // The silhouette mode without the fine-faceting flag: 0 none, 1 always,
  // 2 while they are quick to find.
  std::uint8_t GetResolutionMode() const { return Silhouette % kFineFacetingFlag; }
  // Stores the resolution mode (kept below 100), keeping the fine-faceting
  // flag.
  void SetResolutionMode(std::uint8_t mode) {
    const int kept = std::min<int>(mode, kFineFacetingFlag - 1);
    Silhouette = static_cast<std::uint8_t>(HasResolutionFlag() ? kept + kFineFacetingFlag : kept);
  }
  void SetResolutionFlag(bool on) {
    if (on != HasResolutionFlag())
      Silhouette = static_cast<std::uint8_t>(on ? Silhouette + kFineFacetingFlag : Silhouette - kFineFacetingFlag);
  }
  // Before drawing, in the displays that show silhouettes: the silhouettes
  // found again (BuildDisplayPoints 1000) when the view looks another way
  // than when they were found, or the whole display when there are neither
  // edge nor silhouette curves.
  void RefreshSilhouettes();
  // Unless the surface failed to build: true once its display is built for
  // its body, which is first made when missing (false when it cannot be).
  // Always true while regeneration is off.
  bool EnsureRegenerated();
  // The rows of the control net of a body-only surface (its NURBS data made
  // when missing), each a polyline through its defining points.
  void DrawControlPolygon();

  static constexpr std::uint8_t kFineFacetingFlag = 100;

  // The record in the model file (ASurfRecord.cpp): the construction
  // data, the facets of a full file (not "CompactFile", and neither owned
  // nor deleted) and the body, which save versions below 6 leave to the
  // model's kernel block. A body-only record of older saves leaves the
  // construction data as a new surface has it.
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // Whether a record for the save version carries the body: always but in
  // compact files, which leave out the bodies a rebuild makes again (an up
  // to date surface with inputs, without dependants, of a type with a
  // builder installed).
  bool ShouldSaveBody(short saveVersion);
  // A surface whose record left its body out is built again, once, when it
  // is first shown or measured; true when it has a body.
  bool EnsureBodyRebuilt();
  // Whether the surface's type is made again by a builder of the program.
  bool HasBuilder() const;

  // A body-only surface (ASURF_BODY) with a copy of the body moved by the
  // transform, carrying the facets moved along but for a mirror or an
  // uneven scale; null when the body cannot be copied or the kernel
  // refuses the transform.
  EntData* Copy(const Xform3D& xform) const override;
  // Mode 1 on a surface with referenced points moves those points; a
  // body-only surface with NURBS data takes them as its control points.
  // Otherwise the body, points and axes follow the transform (the whole
  // surface); a transform the kernel refuses changes nothing, a stopped one
  // frees the display. The display moves along, but for a mirror or an
  // uneven scale, which rebuild the surface.
  void Transform(XformRequest request) override;

  // Brings the inputs up to date, then builds the body again through the
  // builder installed for the subtype (SurfaceBuilders.h). A type that has
  // a builder in the program but none installed fails with a logged "not
  // available"; a type without one keeps its body. A failed build keeps the
  // old body and display and sets FailState to 3; a successful one frees
  // the display and turns a body it just made over when Reversed is set.
  bool Regenerate() override;
  // For a body-only surface (ASURF_BODY) with NURBS data or its control net
  // shown: the NURBS data and the defining points (its control points)
  // made afresh from the body; else whether it has a body.
  bool UpdateNurbData();
  // For a body-only surface without NURBS data: makes it; true when it did.
  bool EnsureNurbData();
  // For a body-only surface with NURBS data: the body made again from the
  // defining points as control points; true when it was.
  bool ApplyControlPoints();
  bool MoveReferencedPoints(const Xform3D& xform);

  // Detaches the surface from its inputs; it keeps only its body
  // (ASURF_BODY).
  void Relink(bool recordUndo, bool reduce) override;
  // The name of the construction type (language text 3609 and the type
  // code for a type without one; a linked copy's names its link's
  // transform), with "_" and the id when asked.
  const char* GetDefaultName(char* buffer, int size, short withId) const override;

  // Turns the surface over: the Reversed mark toggles and the body's faces
  // face the other way.
  void ReverseDirection() override;

  // Records for undo through the document's recorder: 1 the points, 2 the
  // whole entity, 3 its creation, 5 a flag change (the flag code as data),
  // 6 the construction data (a snapshot) and the points, with a linked
  // copy's transform before them and a body-only surface's body after
  // them. Commands outside 1 to 15 are reported and ignored.
  void UndoAction(int command, long data) override;
  // Puts a construction-data snapshot back (all of IntParams with it) and
  // frees the display; 1, or 0 for a block that is not a surface's.
  static short RestoreUndoSnapshot(EntData* entity, const void* block, int length);
  // The construction data as the block undo keeps, for RestoreUndoSnapshot.
  std::vector<std::uint8_t> ConstructionSnapshot() const;

  kern::Body** KernelBodySlot() override { return &Body; }
  std::uint8_t* KernelBodyPlaceholder() override { return &BodyPlaceholder; }
  std::string* KernelUnreadBody() override { return &UnreadBody; }
  bool FreeKernelData() override {
    FreeData();
    return true;
  }
  bool WantsFineFacets() const override { return HasResolutionFlag(); }
  // The silhouette mode of the display mode byte and the isoline counts.
  bool KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const override;
  std::vector<SolidFeature>* FeatureRecords() override { return &Features; }

  struct BodyState;
  // Moves the facets, display points and, when asked, the curves by the
  // transform; false (some perhaps moved) for a mirror, an uneven scale or
  // a stopped kernel. The edge curves made from the body before the
  // transform are noted as made from the moved one.
  bool TransformDisplayData(const Xform3D& xform, bool withCurves, const BodyState& bodyBefore);

  kern::Body* Body = nullptr;
  std::uint8_t BodyPlaceholder = 0;
  // Set when the record read had its body left out.
  bool AwaitsRebuild = false;
  // The stored kernel data of a body that could not be restored.
  std::string UnreadBody;
  // 3 when the last build failed or the stored body could not be restored.
  std::uint8_t FailState = 0;
  // 2 while a rebuild runs and after a failed one, 0 after a good one, 1
  // once the display is built.
  std::uint8_t BuildState = 0;
  static constexpr std::uint8_t kDisplayBuilt = 1;
  static constexpr std::uint8_t kBuildFailed = 3;
  // Set while the display is built, which may rebuild the body first.
  bool DisplayBuilding = false;
  // The NURBS form of a body-only surface whose control points are edited.
  std::unique_ptr<NurbSurfData> NurbData;
  // The silhouette mode below 100; 100 is added for fine faceting.
  std::uint8_t Silhouette = 2;
  // Isolines drawn in the two parameter directions.
  std::int16_t IsoU = 0;
  std::int16_t IsoV = 0;
  // As a solid's: the curves of the body's edges (each with its edgeId),
  // of its isolines and of its silhouettes, owned by the surface; copies
  // start without them. The curve code fills the edge curves on demand and
  // notes the state of the body they were made from.
  std::vector<std::unique_ptr<EntData>> EdgeCurves;
  struct BodyState {
    const kern::Body* body = nullptr;
    std::uint64_t generation = 0;
    friend bool operator==(const BodyState&, const BodyState&) = default;
  };
  BodyState EdgeCurvesSource;
  // The state of the body the display was last built from.
  BodyState DisplaySource;
  std::vector<std::unique_ptr<EntData>> IsoCurves;
  std::vector<std::unique_ptr<EntData>> SilhouetteCurves;
  // The ticks (1/60 s) the last silhouettes took, and the subtype of the
  // view they were found for.
  std::int32_t SilhouetteTicks = 0;
  std::int16_t SilhouetteView = 0;
  // The per-edge records, as a solid keeps them.
  std::vector<SolidFeature> Features;
  // The display facets, their retry state and the faceting-failure mark.
  EntityFacets Facets;
  // The renderer's primitive from the last render; never copied, dropped
  // with the display data.
  void* RenderPrimitive = nullptr;
  void** RenderPrimitiveSlot() override { return &RenderPrimitive; }
  // The analysis colours and switches of the shaded display; not saved.
  ShadeRecord Shade;
  // The facets as triangle arrays for the shaded display; made from
  // Facets and dropped with them.
  ShadedArrays ShadedFacetArrays;
  // How the maker of a linked copy asked for it.
  std::int16_t CopyMode = 0;
  // 1 when the linked copy was made by a scale whose three factors differ.
  std::int16_t NonUniformScale = 0;
  // The construction parameters, read by type (the subtype). A region
  // (subtype 36) keeps how it is rebuilt (SurfConstruction) in Options[0],
  // the face it was drawn on in IntParams[0] with its parameters there in
  // RealParams[0] and [1], and its plane normal in XAxis. A fillet (type 30)
  // keeps its radius in RealParams[0], a solid parent's face ids in
  // RealParams[2] and [3], and with Options[0] 0 tries the sheet method
  // first. The last value is the builders' tolerance.
  std::array<std::int32_t, 2> IntParams{0, -1};
  std::array<std::int16_t, 4> Options{};
  Pt3D XAxis{1, 0, 0};
  Pt3D YAxis{0, 1, 0};
  std::array<double, 7> RealParams{0, 0, 0, 0, 0, 0, 1e-6};
  // A surface with Reversed set is used turned over.
  std::uint8_t Reversed = 0;

 private:
  // A body-only record with the construction data in a section of its own.
  short LoadSectionRecord(ModelStream* stream, short mode);
};

// The default name of a kernel surface of the construction type.
std::string ASurfTypeName(std::uint8_t type);

// True for a kernel surface whose Reversed mark is set: the operations that
// cut or thicken with it use it turned over.
bool IsSheetTurnedOver(const EntData* entity);

// 1 for a plane, or when the normals on a 10 x 10 grid of face parameters
// all lie within dot 0.999 of the normal at (0.5, 0.5); else 0 (also for an
// entity without a body).
short IsPlanarSurfaceEntity(EntData* surface);
