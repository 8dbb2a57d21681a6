#pragma once
// The solid entity (kind 4): a kernel body rebuilt from the construction
// inputs held in its one record, data.
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/FeatureRef.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/solids/FeatureArrayParams.h"
#include "cad_entities/solids/SolidData.h"

namespace kern {
class Body;
}

class SolidClass : public EntData {
 public:
  // Kind 4, subtype 0, no body; the frame of the current work plane and the
  // display settings of the display preferences for solids.
  SolidClass();
  ~SolidClass() override;
  SolidClass(const SolidClass&) = delete;
  SolidClass& operator=(const SolidClass&) = delete;

  // Feature parameter records. Creates the record of the feature id when
  // there is none and stores the value by its code (1 to 16).
  void SetFeatureParam(int code, std::int32_t featureId, std::int32_t intValue, double doubleValue);
  // The first record with the feature id; null when there is none.
  SolidFeature* FindFeature(std::int32_t featureId);

  // Feature parameters of blends, chamfers, shells and tapers, one record
  // per edge or face keyed by its persistent id. A setter makes the record
  // on first use and overwrites single fields later; a getter answers 0 and
  // writes nothing when the id has no record, else 1. Any out-pointer may be
  // null.
  void SetBlendParams(std::int32_t featureId, std::int32_t face1, std::int32_t face2, double value,
                      std::int16_t chain);
  short GetBlendParams(std::int32_t featureId, std::int32_t* face1, std::int32_t* face2, double* value,
                       std::int16_t* chain);
  void SetChamferParams(std::int32_t featureId, std::int32_t face1, std::int32_t face2, double value1, double value2,
                        std::int16_t chain);
  short GetChamferParams(std::int32_t featureId, std::int32_t* face1, std::int32_t* face2, double* value1,
                         double* value2, std::int16_t* chain);
  void SetFeatureParams4(std::int32_t featureId, double a, double b, double c, double d);
  short GetFeatureParams4(std::int32_t featureId, double* a, double* b, double* c, double* d);
  void SetFeatureParams3(std::int32_t featureId, std::int32_t n, double a, double b);
  short GetFeatureParams3(std::int32_t featureId, std::int32_t* n, double* a, double* b);
  void SetFeatureFlag(std::int32_t featureId, std::int16_t flag);
  // 0 when the id has no record.
  std::int16_t GetFeatureFlag(std::int32_t featureId);
  void SetShellParams(std::int32_t featureId, double value, std::int16_t flag);
  short GetShellParams(std::int32_t featureId, double* value, std::int16_t* flag);
  // The reference id is stored only when it is neither -1 nor 0.
  void SetTaperParams(std::int32_t featureId, std::int32_t reference, double value);
  short GetTaperParams(std::int32_t featureId, std::int32_t* reference, double* value);

  // The feature kind of a blend or chamfer solid from its subtype, options
  // and params[2]: property bits 20 to 23 and a low part; 0 for a solid of
  // no classified kind. For a kind other than 0, a gets bit 21 and b bit 20.
  std::int32_t GetFeatureKind(std::int16_t* a = nullptr, std::int16_t* b = nullptr) const;
  // 1 when the kind has the bit; kind -1 stands for the solid's own.
  std::int16_t FeatureKindBit20(std::int32_t kind) const;
  std::int16_t FeatureKindBit21(std::int32_t kind) const;
  std::int16_t FeatureKindBit22(std::int32_t kind) const;
  // The further value of a kind with bit 23, held in params; null for any
  // other kind. Kind -1 stands for the solid's own.
  double* GetFeatureKindValuePtr(std::int32_t kind);
  bool HasFeatureKindValue(std::int32_t kind);
  // 1 and the value when the solid's own kind has a further value, else 0.
  short GetFeatureKindValue(double* out);
  // Stores |x| as the further value of the solid's own kind, when it has one.
  void SetFeatureKindValue(double x);

  // The silhouette byte: the mode modulo 100 and the fine-faceting flag (100
  // added).
  std::int16_t GetResolutionMode() const { return static_cast<std::int16_t>(data.silhouette % kFineFacetingFlag); }
  void SetResolutionMode(std::int16_t mode);
  bool HasResolutionFlag() const { return data.silhouette >= kFineFacetingFlag; }
  void SetResolutionFlag(bool on);
  // xDir and yDir from the pair; nothing for null.
  void SetAxes(const Pt3D* pair);
  // True for the primitive subtypes, which rebuild from their own parameters.
  static bool IsPrimitive(const EntData* solid);

  static constexpr std::uint8_t kFineFacetingFlag = 100;

  // Rebuilds the body from the inputs (the solid's regenerate operation): 1
  // or more when built, 0 when it failed or there is no application; 1 at
  // once while regeneration is switched off.
  short Rebuild();
  bool Regenerate() override { return Rebuild() > 0; }
  // With edges asked (PickFlags 0x2 or 0x10) the body's edge along the ray
  // through the pick's centre (hit kind 5); with faces asked (0x4 or 0x10)
  // the faces under it, nearest first, one hit per face id (kind 6), from
  // the display facets or else a ray through the body; when none was hit,
  // the defining points with PickPoints. A click asking for edges or whole
  // bodies also tests the isoline curves (PickCurveListA, kind 2) and the
  // silhouette curves (PickCurveListB, kind 7). Otherwise the plain pick of
  // points and display geometry.
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  // A window pick asking for faces takes the faces whose bounding edges all
  // lie inside the window, one asking for edges the edges inside it; each
  // becomes a reference of the solid too (at most 1000). A click asking for
  // points first takes a vertex of the body under it.
  // Brings body and display data up to date; 0 only when a rebuild failed.
  short EnsureBuilt();
  // Makes the display facets when they are out of date; true only when they
  // were made in this call.
  bool EnsureFacets();
  // Frees the facets, shading and render caches; the facets are out of date
  // after. Answers 1.
  short FreeData();
  // Deletes the display curves, then frees the data as FreeData does.
  void ClearDisplayLists();
  // Frees the display points made from the facets, creates the face list
  // when there is none and starts the face's record in it; 0 when memory ran
  // out.
  short StartFaceFacets(int faceId, int vertices, int facets, int normals);
  // The display curves: a curve per body edge, the isolines and, unless the
  // silhouette mode says otherwise, the silhouettes of the faces seen from
  // the current view, each with display points for the solid's size; mode
  // 1000 renews the silhouettes alone once there are edge curves. The
  // solid's own display points gather them all.
  void BuildDisplayPoints(short mode, short a, short b) override;
  // The level through the base, then the display data again at that level.
  void SetDisplayLevel(short level) override;
  // Grows the box by the defining points and the facets; facets spread
  // wider than 1e12 in all are dropped, and then the display curves and the
  // body's box, else the display points, are used. A deform solid always
  // adds its body's box.
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  // Builds the body and display data first when they are out of date
  // (unless the last rebuild failed); the hidden source of a split has no
  // extents of its own.
  void ComputeExtents(short flags) override;
  // A sketch solid draws its sketch alone; a solid whose last build failed
  // draws what it still has; a solid whose build fails now draws nothing.
  // A first face or edge reference draws the solid normally with the
  // referenced faces and edges highlighted.
  void DrawGeometry(short mode) override;
  // Draws highlighted the edges of the referenced faces (kind 6) and the
  // referenced edges (kind 5).
  void HighlightReferences();
  // The entities linked to the solid as its sketch that are neither deleted
  // nor members of another entity and that have a curve block.
  void DrawLinkedSketches(short mode);
  // The cap where the clipping plane cuts the solid, after the plane's
  // stencil passes marked it: the plane's square filled with the solid's pen
  // for the mode (highlighted as DrawGeometry would), capSize wide, and the referenced
  // faces and edges highlighted. A sketch solid draws its sketch instead;
  // nothing in the hidden-line displays or without a plane.
  void DrawClipCap(short mode, EntData* clipPlane, double capSize);
  // An intermediate state of a history drawn with the body of the history's
  // last state, its own body given back afterwards; the last state draws
  // itself. Nothing for null.
  static void DrawAsFinalState(SolidClass* solid);
  // The faces the solid's own operation made become its references (kind
  // 6) and the solid is selected; nothing when it made none.
  void SelectFeatureFaces();
  // Whether an export that does not ask for every solid writes this body:
  // compact files ("CompactFile") leave out the bodies of the intermediate
  // states of a feature chain, which a rebuild makes again.
  bool IncludeInExport() override;
  // Refills faceIds and edgeIds from the body's ids; with apply set, first
  // gives the body's faces and edges the ids the lists hold. Answers 1.
  short SyncAttachedLists(short apply) override;

  // The record in the model file: the construction data, feature records,
  // topology lists, texts and the body, by the record version the file
  // version asks for. Answers 101, or 0 when the save must fail (a body the
  // kernel cannot write). The reader answers 101, 100 for a record to skip
  // by its length (an unknown version) and 102 for a damaged record; the
  // body-only records of earlier saves still read.
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  short LoadBodyOnlyRecord(ModelStream* stream, short mode);

  // Undo: 1 attributes, 2 change, 3 create, 5 a flag, 6 the construction
  // data (a snapshot of data; a body solid's snapshot keeps a copy of its
  // body, which no rebuild could make again).
  void UndoAction(int command, long data) override;
  // The solid and its display curves take the colour.
  using EntData::SetColor;
  void SetColor(RGBColor color) override;
  // The colour given to the face; false when it has none of its own.
  bool GetFaceColor(std::int32_t faceId, RGBColor* color) const;
  // A negative density is ignored.
  void SetDensity(double value) {
    if (value >= 0) data.density = value;
  }
  double GetDensity() const { return data.density; }
  void SetMaterialIndex(std::int16_t index) { data.materialIndex = index; }
  std::int16_t GetMaterialIndex() const { return data.materialIndex; }
  // Frame, points and body follow the transform; a primitive whose sizes
  // cannot follow it (a mirror, an uneven scale along its frame axes) is
  // rebuilt, and one scaled unevenly across its frame becomes a body solid.
  void Transform(XformRequest request) override;
  // A copy with a copy of the body, moved by the transform: a primitive
  // through its inputs, any other solid as a body solid. Null when the body
  // cannot be copied.
  EntData* Copy(const Xform3D& xform) const override;

  kern::Body** KernelBodySlot() override { return &data.body; }
  std::uint8_t* KernelBodyPlaceholder() override { return &data.bodyPlaceholder; }
  std::string* KernelUnreadBody() override { return &data.unreadBody; }
  bool FreeKernelData() override {
    FreeData();
    return true;
  }
  bool WantsFineFacets() const override { return HasResolutionFlag(); }
  // The silhouette mode of the display mode byte (none while automatic
  // silhouettes were too slow to build for this body); solids draw no
  // isolines.
  bool KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const override;
  std::vector<SolidFeature>* FeatureRecords() override { return &data.features; }
  EntData* FeatureCreating(int topologyId, int kind) override;
  // The name of the solid's history: kept on the feature container of its
  // chain when there is one, else on the solid.
  void SetSolidName(const char* text) override;
  const char* GetSolidName(char* buffer, int size) override;

  // Captures the references from the feature's source unless the subtype or
  // the reference mode rules it out; true otherwise.
  bool EnsureFeatureRefs();
  // Finds the references again on the rebuilt source and updates the
  // feature's ids; false when one cannot be found.
  bool RestoreFeatureRefs();
  // Builds the body again from the feature's inputs for the feature-chain
  // rebuild; false while the solid's rebuild group cannot build it.
  virtual bool RegenerateFeature();
  // A copy with the feature records, references and a copy of the body, for
  // duplicating a chain of linked entities; a solid of a derived class
  // copies as a plain solid. 0 (reported) for a missing source or when
  // memory runs out, 1 with the new solid.
  static short Duplicate(const SolidClass* from, SolidClass** to);

  // The name by subtype (language texts); with withId, followed by "_" and
  // the entity id. Cut to the buffer when one is given, else kept in a
  // shared buffer that the next call overwrites.
  const char* GetDefaultName(char* buffer, int size, short withId) const override;
  // Drops the links as the base does; a solid that is not a primitive can no
  // longer be rebuilt and becomes a body solid, and the members of its
  // history (the feature container) are deleted.
  void Relink(bool recordUndo, bool reduce) override;
  // Adds a copy of the facets, owned by the caller, to the list; 0 when the
  // solid has none.
  int GetFaceList(zolList* list) override;
  // The centroid of the body's mass properties; the zero point when they
  // cannot be computed.
  void GetCentroid(Pt3D* out) const;
  // Takes the source's construction data, feature records, body and facets
  // and becomes its copy in place, keeping its own id and subtype, its display
  // curves and id lists; face colours and texts are cleared. Answers the
  // rebuild's result (0 for no source).
  short AssignFrom(const SolidClass* source);

  // The values a local face feature keeps in its record: the first picked
  // face, the target face (replace, match), the option (match), the moved
  // sub-item kind (1 vertices, 2 edges, 3 faces), the pull direction (draft,
  // parting line) and the operation's values by subtype.
  std::int32_t& FeatureFaceId() { return data.auxId1; }
  std::int32_t& TargetFaceId() { return data.auxId2; }
  std::int16_t& FeatureOption() { return data.S1; }
  std::int16_t& MoveSubItemKind() { return data.S4; }
  Pt3D& PullDirection() { return data.xDir; }
  double& FeatureValue() { return data.params[0]; }
  double& FeatureValue2() { return data.params[1]; }
  double& FeatureValue3() { return data.params[2]; }

  // The outside catalog's texts of a standard part: the key it finds the
  // part by and the protocol it keeps with it; both saved with the solid.
  std::string& catalogKey() { return data.text1; }
  std::string& catalogProtocol() { return data.text2; }

  SolidData data;
  // The fields of the feature-array subtypes.
  FeatureArrayParams Array;
  // How the maker of a linked copy asked for it (not kept in the model file
  // yet).
  std::int16_t CopyMode = 0;
  // 1 when the linked copy was made by a scale whose three factors differ.
  std::int16_t NonUniformScale = 0;
};

// Starting from the solid and following its sources, the first solid whose
// created edge ids (kind 2) or face ids (kind 1) hold the id.
bool FindCreatingFeature(SolidClass* solid, int id, SolidClass** feature, int kind);
