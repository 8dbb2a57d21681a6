#pragma once
// The base class of every document entity. It owns its defining points,
// display points, extents, misc-data block, links, name and point
// references; the entity list that holds it owns the entity.
#include <cstdint>
#include <string>
#include <vector>

#include "base/PooledNew.h"
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SolidFeature.h"
#include "files/stream/ModelStream.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"
#include "math/Xform3D.h"

// Results of the save and load operations.
constexpr short kEntSkip = 100;
constexpr short kEntKeep = 101;
constexpr short kEntLoadFailed = 102;

// The stream mode in which loading reads nothing (the caller deletes).
constexpr short kEntLoadNothingMode = 4;

// Display-point joins.
constexpr std::int16_t kDispPolyline = 1;
constexpr std::int16_t kDispSegments = 2;

// Transform request modes.
constexpr std::int16_t kXformReferencedPoints = 1;
constexpr std::int16_t kXformAllPoints = 2;
constexpr std::int16_t kXformQuiet = 3;

struct PointRef {
  std::int32_t index = 0;
  std::int16_t kind = 0;
};

// Snap points the drafting assistant caches for an entity.
struct SnapCacheRecord {
  int count = 0;
  Pt3D* points = nullptr;
};

// Constraint data tree of the constraint sketch code.
class EntConstraintData {
 public:
  virtual ~EntConstraintData() = default;
};

struct XformRequest {
  std::int16_t mode = kXformAllPoints;
  Xform3D xform;
  // Where the user took hold of the entity, for entities that follow a
  // surface under the cursor (decals); null when none.
  const Pt3D* pickPoint = nullptr;
};

namespace kern {
class Body;
}

class zolList;
struct SelectRequest;
struct PickRecord;

// Entities take their room from pools of their sizes (base/PooledNew.h).
class EntData : public PooledNew<EntData> {
 public:
  static constexpr double kVersionStamp = 86.3;

  EntData();
  virtual ~EntData();
  EntData(const EntData&) = delete;
  EntData& operator=(const EntData&) = delete;

  virtual bool CountsInExtents() const { return true; }
  virtual int GetNumDefPoints() const { return NumDefPts; }
  virtual int ReservedQueryA() const { return 4; }
  virtual int ReservedQueryB() const { return 0; }
  // The common record, then the class data.
  virtual short Save(ModelStream* stream, short mode, short fileVersion);
  virtual short Load(ModelStream* stream, short mode);
  virtual short SaveData(ModelStream* stream, short mode, short fileVersion);
  virtual short LoadData(ModelStream* stream, short mode);
  virtual void UndoAction(int command, long data);
  virtual void SetDisplayLevel(short level);
  virtual void BuildDisplayPoints(short mode, short a, short b);
  virtual void AllocMiscData(int size);
  virtual bool IsVisible() const;
  virtual void ComputeExtents(short flags);
  virtual void Transform(XformRequest request);
  virtual short ClearCurveCache(EntData* other);
  // A new entity made from this one through the transform, not listed; null
  // when the class cannot copy.
  virtual EntData* Copy(const Xform3D& xform) const;
  // What every copy takes: the header with a new id, the defining and
  // display points through the transform, the misc data and the name.
  static bool CopyCommonData(const EntData& source, EntData* target, const Xform3D& xform);
  virtual short GetLayer() const { return Header.LayerId; }
  virtual short SetLayer(short layerId, EntData* entity);
  virtual bool Regenerate();
  virtual short HasCurveBlock() const;
  // The curve block of the common record; curve classes override both.
  virtual short WriteCurveBlock(ModelStream* stream, short mode, short fileVersion) const;
  virtual short ReadCurveBlock(ModelStream* stream, short mode);
  virtual void Draw(short mode);
  virtual void DrawGeometry(short mode);
  virtual const char* SetName(const char* text);
  virtual const char* GetName(char* buffer, int size);
  virtual void SetSolidName(const char* text) { SetName(text); }
  virtual const char* GetSolidName(char* buffer, int size) { return GetName(buffer, size); }
  virtual const char* GetDefaultName(char* buffer, int size, short withId) const;
  virtual void SetPointRefs(int count, const std::int32_t* indexes, std::int16_t kind);
  virtual void AddPointRef(std::int32_t index, std::int16_t kind);
  // Replaces the references of one kind only; those of other kinds stay.
  void SetPointRefsOfKind(int count, const std::int32_t* indexes, std::int16_t kind);
  virtual void RemovePointRef(std::int32_t index, std::int16_t kind);
  // Drops the entity's links (keeping sheet membership).
  virtual void Relink(bool recordUndo, bool reduce);
  virtual void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  virtual void SetColor(RGBColor color);
  virtual RGBColor GetColor() const;
  virtual void ReverseDirection() {}
  virtual bool ScalePenWidth(double a, double b);
  virtual bool SetDisplayMode(short /*mode*/) { return true; }
  virtual void SetColorMode(short /*mode*/, RGBColor /*color*/) {}
  virtual int GetFaceList(zolList* list);
  virtual std::uint8_t GetHoverCursor() const { return 20; }
  // Display: segments per display-point build, extents, picking.
  virtual short GetDisplayResolution() const;
  // Widens the box given by the entity's points.
  virtual void GetExtents(short flags, Pt3D* min, Pt3D* max);
  // The entity's own box, begun empty (not at the origin); false, with the
  // box left empty, when the entity gives no points.
  bool GetOwnExtents(short flags, Pt3D* min, Pt3D* max);
  // Adds the entity's hits under the pick rectangle (view-plane left,
  // bottom, right, top) to the record; 1 when it was hit. The defining
  // points are tried first when the request asks for them or there is no
  // display geometry, then the display geometry.
  virtual short Pick(const SelectRequest* request, const double rect[4], PickRecord* record);
  bool EnsureExtents();
  virtual bool PickScreenRect(short x, short y, short size);
  void DrawPointMarkers(short mode, short markerType);
  static void SetDrawPen(EntData* entity, short mode, const RGBColor* color);
  static void SetDrawWidth(EntData* entity, short mode);
  static void InvalidateEntityArea(EntData* entity);
  static void DrawRefPoints(EntData* entity, short mode);
  // save true: remembers which OpenGL clip planes are enabled; save false:
  // enables again every plane remembered as enabled.
  static void SaveClipPlanes(bool save);
  // Unless this entity is selected, switches off the OpenGL clip planes of
  // the visible clipping surfaces that clip.
  void DisableClipPlanes();

  // Up to this many defining points are kept inside the entity itself:
  // most entities have one to three, and one block fewer each makes them
  // cheaper to make and to free by the hundred thousand.
  static constexpr int kInlinePoints = 3;

  bool HasPoints() const { return Pts != nullptr; }
  // Whether the defining points lie inside the entity (no block of their own).
  bool PointsInline() const { return Pts == InlinePts; }
  bool CheckPtIndex(int index) const;
  Pt3D* RefPts(int index);
  // 0 and -99 give the start of the array unchecked.
  Pt3D* AccessPts(int index);
  void GetPts(Pt3D* out, int index) const;
  void SetPts(int index, const Pt3D& point);
  // Holds count points, copied from source unless it is null (then the points
  // kept are left as they are); source may lie in the entity's own points.
  // A count of 0 or less, or a failed allocation, leaves no points.
  void AssignPoints(const Pt3D* source, int count);
  // Adopts a MemAlloc'ed array; the entity's own array again only sets the
  // count.
  void SetPointArray(Pt3D* array, int count);
  void AssignDisplayPoints(const Pt3D* source, std::int16_t kind, int count);

  // The common record of the model file; the reader answers 1, 0 on
  // failure, 100 in the mode that reads nothing.
  static void WriteBinaryHeader(ModelStream* stream, short mode, EntData* entity, short fileVersion);
  static short ReadBinaryHeader(ModelStream* stream, short mode, EntData* entity);
  // While one lives, a header of a version no build wrote fails its read
  // without a log line: the reader is trying a reading that may not be the
  // record's, and tells what it finds itself.
  class HeaderProbe {
   public:
    HeaderProbe();
    ~HeaderProbe();
    HeaderProbe(const HeaderProbe&) = delete;
    HeaderProbe& operator=(const HeaderProbe&) = delete;
  };

  // The kind a generic entity keeps from the record it was loaded from.
  virtual int StoredKind() const { return Header.Kind; }

  // Kernel-backed entities (solids, kernel surfaces, kernel curves) hold a
  // kernel body; the others answer null and false.
  // The member that holds the body.
  virtual kern::Body** KernelBodySlot() { return nullptr; }
  // Set while a load waits for the body from a kernel data block.
  virtual std::uint8_t* KernelBodyPlaceholder() { return nullptr; }
  // The stored kernel data of a body that a load could not restore.
  virtual std::string* KernelUnreadBody() { return nullptr; }
  // Frees the data made from the body, which the caller deletes; false when
  // the entity keeps none.
  virtual bool FreeKernelData() { return false; }
  // Whether an export that does not ask for every body writes this one.
  virtual bool IncludeInExport() { return true; }
  // Refills the lists of face and edge ids kept with the body; with apply
  // set, first gives the body's faces and edges the ids the lists hold.
  virtual short SyncAttachedLists(short /*apply*/) { return 1; }
  // Bodies shown with fine facets (the display mode's fine-faceting flag).
  virtual bool WantsFineFacets() const { return false; }
  // What the display points of a kernel-backed entity carry besides its
  // edges: the silhouette mode (0 none, 1 analytic faces, other values every
  // face) and the isolines across u and v. False for entities without them.
  virtual bool KernelDisplaySettings(short* /*silhouetteMode*/, short* /*uCount*/, short* /*vCount*/) const {
    return false;
  }
  // The records of the edges and faces the entity's feature acts on.
  virtual std::vector<SolidFeature>* FeatureRecords() { return nullptr; }
  // Following the feature sources from this entity, the first entity whose
  // feature created the edge (kind 2) or face (kind 1) with that id.
  virtual EntData* FeatureCreating(int /*topologyId*/, int /*kind*/) { return nullptr; }
  // The renderer's primitive the entity keeps between renders, for the kinds
  // that keep one; null for the others. The entity destroys it when it
  // changes or goes.
  virtual void** RenderPrimitiveSlot() { return nullptr; }

  // What nearly every walk over the entities reads comes first, so that a
  // walk over a large document fetches as few lines of each entity as it can.
  Pt3D* Pts = nullptr;
  LinkRecord* Links = nullptr;
  EntExtents* Extents = nullptr;
  std::int32_t NumDefPts = 0;
  std::int32_t NumPointRefs = 0;
  // The newest undo-group generation that recorded the entity's links
  // (UndoCommand keeps it), beside the links; run-time only, never written.
  // Marked on entities the history holds as const, hence mutable.
  mutable std::uint32_t LinkNoteMark = 0;
  EntHeader Header;
  // The newest selection-set generation that gave the entity a record
  // (SelectSet keeps it); run-time only, never written. It lies beside the
  // header's bit flags, which every add writes anyway.
  std::uint32_t SelectionMark = 0;
  std::int32_t NumDispPts = 0;
  DPt3D* DispPts = nullptr;
  SnapCacheRecord* SnapCache = nullptr;
  PointRef* PointRefs = nullptr;
  std::int16_t DispPtsKind = 0;
  // Set on entities that received a restored kernel body.
  std::int16_t RebindMark = 0;
  std::int32_t MiscDataLen = 0;
  std::uint8_t* MiscData = nullptr;
  char* Name = nullptr;
  EntConstraintData* ConstraintData = nullptr;
  std::int32_t TagId = 0;
  // The id the entity carried in the model file it was read from.
  std::int32_t FileEntityId = 0;
  std::uint8_t RefFlag = 0;
  std::uint8_t ExtraFlag = 0;
  // The closure tests' work mark (1: open end, or placed in a closed chain);
  // run-time only, never written.
  std::int16_t ChainMark = 0;
  // The record of the lines the display keeps for the entity (0: none);
  // run-time only, never written.
  std::uint32_t DrawCacheSlot = 0;
  double VersionStamp = kVersionStamp;

 private:
  void FreePoints();

  // Behind everything a walk reads; Pts points here while the points fit.
  Pt3D InlinePts[kInlinePoints];
};

// Whether the matrix maps every point to itself.
bool IsIdentityXform(const Xform3D& xform);

// ratio = b/a (or a itself when b is not above 1e-6); true when the ratio
// differs from 1.
bool ScaleRatio(double* ratio, double a, double b);

// Makes an entity follow the drawing scale (follow) or keep its own sizes
// again. A dimension keeps its sizes as the sheet's divided by the scale, so
// that they read the same on the sheet whatever it is; the others have
// their pens scaled by it. True when anything changed.
bool FollowDrawingScale(EntData* entity, double scale, bool follow);
