#pragma once
// The solid entity (kind 4). Only what the kernel bridge needs exists yet: the
// bound body, the ids of its faces and edges and of those its feature
// created, the release of body-derived data and the body in the model file.
// Feature parameters and rebuild are not built.
#include <cstdint>
#include <string>
#include <vector>

#include "acis/EntityFacets.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/FeatureRef.h"
#include "cad_entities/core/SolidFeature.h"

namespace kern {
class Body;
}

class SolidClass : public EntData {
 public:
  SolidClass();
  ~SolidClass() override;

  // Frees the data made from the body (its facets and the display points
  // made from its edges); the body itself is deleted by the caller.
  void FreeData();
  // Makes the display facets when the solid has none; true only when they
  // were made in this call.
  bool EnsureFacets() { return Facets.Ensure(this); }
  // Frees the display points made from the facets, creates the face list
  // when there is none and starts the face's record in it; 0 when memory ran
  // out.
  short StartFaceFacets(int faceId, int vertices, int facets, int normals);
  // The edges of the body and the silhouettes of its faces seen from the
  // current view as display points (pairs of segment ends).
  void BuildDisplayPoints(short mode, short a, short b) override;
  // The body's box (its eight corners, projected through the current view
  // with flag 0x10); the display points while there is no body.
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  // True for the primitive subtypes, which rebuild from their own parameters.
  static bool IsPrimitive(const EntData* solid);
  // Whether an export that does not ask for every solid writes this body:
  // compact files ("CompactFile") leave out the bodies of the intermediate
  // states of a feature chain, which a rebuild makes again.
  bool IncludeInExport() override;
  // Refills faceIds and edgeIds from the body's ids; with apply set, first
  // gives the body's faces and edges the ids the lists hold. Answers 1.
  short SyncAttachedLists(short apply) override;
  // The fine-faceting flag: a display mode byte of 100 or more.
  bool HasResolutionFlag() const { return silhouette >= kFineFacetingFlag; }

  static constexpr std::uint8_t kFineFacetingFlag = 100;

  // The record in the model file carries the reference section and the
  // body; the construction data is not kept yet. Records of older saves
  // (the body alone, or the kernel block word) still read; a damaged
  // reference section fails the solid and leaves its references as they
  // were.
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  // A copy in place with a copy of the body; null for any other transform
  // (bodies are not moved yet) or when the body cannot be copied.
  EntData* Copy(const Xform3D& xform) const override;

  kern::Body** KernelBodySlot() override { return &Body; }
  std::uint8_t* KernelBodyPlaceholder() override { return &BodyPlaceholder; }
  std::string* KernelUnreadBody() override { return &UnreadBody; }
  bool FreeKernelData() override {
    FreeData();
    return true;
  }
  bool WantsFineFacets() const override { return HasResolutionFlag(); }
  // The silhouette mode of the display mode byte; solids draw no isolines.
  bool KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const override;
  std::vector<SolidFeature>* FeatureRecords() override { return &Features; }
  EntData* FeatureCreating(int topologyId, int kind) override;

  // The bound body, owned by the solid; null when unbound.
  kern::Body* Body = nullptr;
  // Set while a load waits for the body of a kernel data block.
  std::uint8_t BodyPlaceholder = 0;
  // The stored kernel data of a body that could not be restored, written
  // back unchanged while no new body is bound.
  std::string UnreadBody;
  // Ids of the body's faces and edges in kernel order.
  std::vector<int> faceIds;
  std::vector<int> edgeIds;
  // Ids of the edges and faces this solid's feature created.
  std::vector<int> CreatedEdgeIds;
  std::vector<int> CreatedFaceIds;
  // 3 when the last build failed or the stored body could not be restored:
  // the next rebuild makes the body again from the solid's inputs.
  std::uint8_t rebuildState = 0;
  // The feature list: one record per element the feature acts on.
  std::vector<SolidFeature> Features;
  // Display mode: the silhouette mode modulo 100, plus 100 for fine faceting.
  std::uint8_t silhouette = 2;

  // The picked faces and edges of the feature described by their shape, one
  // per feature record, and the mode that says how they are used.
  FeatureRefList References;
  // A single-face feature's face (and second face) and the parameters of
  // the picked point on it.
  std::int32_t PickedFaceId = 0;
  std::int32_t PickedFaceId2 = 0;
  double PickedU = 0, PickedV = 0;
  // Mode 3 makes an edge-chain feature work on edges.
  std::int16_t ModeWord = 0;

  // Captures the references from the feature's source unless the subtype or
  // the reference mode rules it out; true otherwise.
  bool EnsureFeatureRefs();
  // Finds the references again on the rebuilt source and updates the
  // feature's ids; false when one cannot be found.
  bool RestoreFeatureRefs();
  // Builds the body again from the feature's inputs. A solid that cannot be
  // rebuilt yet keeps the body it has: true with a body, false without.
  virtual bool RegenerateFeature();
  // A copy with the feature records, references and a copy of the body; the
  // copy is of this class, so a solid of a derived class copies as a plain
  // solid. Null when memory runs out.
  SolidClass* CopyWithFeatures() const;
  // Isolines drawn in the two parameter directions (not kept in the model
  // file yet: the record carries the body only).
  std::int16_t UCount = 2;
  std::int16_t VCount = 2;
  // The display facets, their retry state and the faceting-failure mark.
  EntityFacets Facets;
};

// Starting from the solid and following its feature sources, the first solid
// whose created edge ids (kind 2) or face ids (kind 1) hold the id.
bool FindFeatureSolid(SolidClass* solid, int id, SolidClass** feature, int kind);
