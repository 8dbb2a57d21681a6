#pragma once
// The hit tests of picking: whether the cursor's pick square, in the current
// view's screen pixels, meets an entity's defining points or the lines
// through its display points.
#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/PickHits.h"
#include "math/pt3d.h"

class EntData;

// What a pick may take. The mask of the selection set holds the defaults;
// tools start their own requests as copies of it.
struct SelectRequest {
  static constexpr int kKinds = 41;
  static constexpr int kColors = 513;
  // One byte per entity kind 0 to 40 and per palette colour index: an entity
  // is picked only when both of its bytes are set.
  std::uint8_t KindFilter[kKinds];
  std::uint8_t ColorFilter[kColors];
  std::uint8_t AllowHidden = 0;
  // The pick tests go on after an entity's first hit.
  std::uint8_t AllHits = 0;
  std::uint8_t DeselectAtEnd = 0;
  std::uint8_t UseSelection = 0;
  // Parts of placed symbols and constraint sketches may be picked.
  std::uint8_t AllowMembers = 0;
  // Written into the selected byte: 1 the main set, 2 a second set, 4 a mark.
  std::uint8_t SelectValue = 1;
  std::uint8_t SubtypeFilter = 0;
  // Solids, surfaces and meshes: 0x2 edges, 0x4 faces, 0x10 edges and faces,
  // 0x20 whole bodies.
  std::uint32_t PickFlags = 0x20;
  std::uint8_t AllowRepick = 0;
  std::int16_t RequiredCount = 1;
  std::int16_t MaxCount = 32000;
  // The entity's own pick tests its defining points first.
  std::uint8_t PickPoints = 0;
  // The entity's own pick tests its display geometry.
  std::uint8_t PickGeometry = 1;
  std::uint8_t PickCurveListB = 0;
  std::uint8_t CountPrompt = 1;
  std::uint8_t PickCursor = 1;
  std::uint8_t NearestCandidate = 0;
  std::uint8_t OnePass = 0;
  std::uint8_t PickCurveListA = 0;
  std::uint8_t LinkedFeatures = 0;
  std::uint8_t AssistOn = 0;
  std::uint8_t ClearAssistMark = 0;
  // Locked entities may be picked too.
  std::uint8_t PickLocked = 0;

  // The cursor and the side of its pick square in screen pixels, for the
  // single picks of the Select tools and the context menu.
  short X = 0, Y = 0;
  short Aperture = 8;
  // 1 lets a window selection also take an entity whose screen rectangle
  // only overlaps the window (the probe under a context-menu click); any
  // other value leaves the usual tests.
  std::uint8_t ContextPickMode = 0;

  SelectRequest() {
    for (std::uint8_t& b : KindFilter) b = 1;
    for (std::uint8_t& b : ColorFilter) b = 1;
  }
};

// The model points of a record's first hits. They are held apart from the
// record and made only when one is written, so a whole-entity record (no
// hits) stays small; until then every point reads as the origin. Reading
// through a non-const reference also makes them, as a write may follow.
class PickHitPoints {
 public:
  static constexpr std::size_t kCount = 10;
  using Points = std::array<Pt3D, kCount>;

  PickHitPoints() = default;
  PickHitPoints(const PickHitPoints& other)
      : points_(other.points_ ? std::make_unique<Points>(*other.points_) : nullptr) {}
  PickHitPoints& operator=(const PickHitPoints& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  PickHitPoints(PickHitPoints&&) noexcept = default;
  PickHitPoints& operator=(PickHitPoints&&) noexcept = default;
  ~PickHitPoints() = default;

  Pt3D& operator[](std::size_t i) { return Make()[i]; }
  const Pt3D& operator[](std::size_t i) const { return points_ ? (*points_)[i] : Origins()[i]; }
  Pt3D* begin() { return Make().data(); }
  Pt3D* end() { return Make().data() + kCount; }
  const Pt3D* begin() const { return points_ ? points_->data() : Origins().data(); }
  const Pt3D* end() const { return begin() + kCount; }

  // Whether any point was ever written (or read for writing).
  bool Allocated() const { return points_ != nullptr; }
  // Every point back to the origin; the storage, when made, is kept.
  void Clear() {
    if (points_) points_->fill(Pt3D{});
  }
  // The points of other; when other has none, only clears. Throws
  // std::bad_alloc (this unchanged) when the storage cannot be made.
  void Assign(const PickHitPoints& other) {
    if (!other.points_) {
      Clear();
      return;
    }
    Make() = *other.points_;
  }

 private:
  Points& Make() {
    if (!points_) points_ = std::make_unique<Points>();
    return *points_;
  }
  static const Points& Origins() {
    static const Points origins{};
    return origins;
  }

  std::unique_ptr<Points> points_;
};

// One picked entity and its hits: defining-point indices, segment hits
// (-1), face or edge ids, mesh face ids. Only the first kHitPoints hits keep
// their model points.
struct PickRecord {
  static constexpr int kHitPoints = static_cast<int>(PickHitPoints::kCount);
  static constexpr int kInitialHits = 10;
  static_assert(kInitialHits <= static_cast<int>(PickHits::kInline), "a new record allocates nothing");

  PickRecord() : Hits(kInitialHits, -1) {}

  EntData* Entity = nullptr;
  // Hit indices; -1 marks a slot not in use. Never fewer than kInitialHits,
  // all of them inside the record.
  PickHits Hits;
  PickHitPoints HitPoints;
  // Where on the hit item the pick lies; 0.5, 0.5 for the centre of a face.
  double HitParams[2] = {0, 0};
  std::int32_t HitCount = 0;
  // 0 nothing yet, 1 defining points, 2 geometry, 3 the whole entity,
  // 5 edges, 6 faces.
  std::uint8_t Kind = 0;
  // Draw the entity when the record joins the selection.
  std::uint8_t Highlight = 1;
  // Set while a click pick rather than a window pick fills the record.
  std::uint8_t ClickPick = 0;

  std::int32_t HitCapacity() const { return static_cast<std::int32_t>(Hits.size()); }
  // The first hit index, -1 for a whole-entity record.
  std::int32_t FirstHit() const { return Hits.empty() ? -1 : Hits[0]; }
  // Room for at least `slots` indices, new slots -1; false when memory ran
  // out (the record is unchanged).
  bool ReserveHits(std::size_t slots);

  // No entity, no hits, highlighted; keeps the hit array.
  static void Init(PickRecord* record);
  // Deep copy of everything but ClickPick; false when the destination's hit
  // array could not grow (it is left unchanged).
  static bool Copy(const PickRecord& source, PickRecord* destination);
  // Removes the first occurrence of a non-negative index; 1 when removed.
  static std::int16_t RemoveHit(PickRecord* record, std::int32_t index);
};

// In line: a selection of many entities clears a record per entity.
inline void PickRecord::Init(PickRecord* record) {
  if (!record) return;
  record->Entity = nullptr;
  record->Highlight = 1;
  record->Kind = 0;
  record->HitCount = 0;
  record->HitParams[0] = record->HitParams[1] = 0;
  record->ClickPick = 0;
  record->Hits.fill(-1);
  if (record->Hits.size() < static_cast<std::size_t>(kInitialHits)) record->ReserveHits(kInitialHits);
  record->HitPoints.Clear();
}

// Whether the request lets the entity be picked: not deleted, shown unless
// hidden ones are allowed, no part of a symbol or sketch unless allowed, its
// kind's byte set (kinds outside the filter never pass), its subtype when the
// request names one, and unlocked unless ignoreLock is set.
std::uint8_t PassesPickFilter(const EntData* entity, const SelectRequest& request, std::int16_t ignoreLock);

// While one lives, PassesPickFilter works out once per pass, not once per
// entity, whether the colour filter of the selection set's mask takes every
// colour, and asks the layer table once per layer whether it is locked or
// selectable: for a walk testing every entity that changes neither the mask
// nor a layer. Passes nest; the outermost one decides how long the answers
// are kept.
class PickFilterPass {
 public:
  PickFilterPass();
  ~PickFilterPass();
  PickFilterPass(const PickFilterPass&) = delete;
  PickFilterPass& operator=(const PickFilterPass&) = delete;
};

class FaceListClass;
class MeshClass;
class ViewClass;

// Pick rectangles are four doubles in the current view's plane coordinates
// (those of ViewClass::Project): left, bottom, right, top.
constexpr int kPickLeft = 0, kPickBottom = 1, kPickRight = 2, kPickTop = 3;

// The rectangle of a pick square of `aperture` pixels centred on the screen
// point (x, y) of the view.
void PickRectAt(const ViewClass* view, short x, short y, short aperture, double rect[4]);

// Records a hit of the entity: the index always, the point only among the
// first PickRecord::kHitPoints hits; sets the kind and the parameters (zero
// without). 0, with nothing added, when the hit array could not grow.
std::int16_t PickAddHit(PickRecord* record, EntData* entity, std::int32_t index, const Pt3D& point,
                        const double* params, std::uint8_t kind);

// Each test below answers 1 when it added a hit to the record; without the
// request's AllHits it stops at the first.

// The defining points strictly inside the rectangle (kind 1).
std::int16_t PickEntPoints(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record);
// The display points strictly inside (kind 1 for meshes, else 2).
std::int16_t PickEntDisplayVertices(EntData* entity, const SelectRequest* request, const double rect[4],
                                    PickRecord* record);
// Whether a part of the model segment a-b lies in the rectangle; *t is then
// where the middle of that part lies along the segment (0 to 1).
std::uint8_t PickSegment(const Pt3D& a, const Pt3D& b, const double rect[4], double* t);
// The segments between consecutive defining points (separate pairs for
// lines of subtype 2); hits of index -1 and kind 2.
std::int16_t PickEntSegments(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record);
// The display geometry by the display-list kind: 5 several polylines, each
// after a point whose x holds its point count (the first point's x holds
// the number of polylines), 2 and 6 separate pairs, any other one polyline.
// Counts read from the points are bounded by the points there are.
std::int16_t PickEntDisplayPoints(EntData* entity, const SelectRequest* request, const double rect[4],
                                  PickRecord* record);
std::int16_t PickDisplayPolyline(EntData* entity, const SelectRequest* request, const double rect[4],
                                 PickRecord* record);
std::int16_t PickDisplayPairs(EntData* entity, const SelectRequest* request, const double rect[4],
                              PickRecord* record);
// The foot on the line through a and b of the model point under the centre
// of the rectangle; always 1.
std::int16_t PickNearestOnSegment(const double rect[4], const Pt3D& a, const Pt3D& b, Pt3D* out);
// The test the pick loop runs on an entity: its own Pick for surfaces,
// points, sketches and (faces or edges asked) solids and kernel surfaces,
// else its extents.
std::int16_t PickEntity(const SelectRequest* request, EntData* entity, const double rect[4], PickRecord* record);
// Whether the entity's extents lie inside the rectangle (corners on the
// edge count); off the axis views the tight projected extents are tried.
std::int16_t PickExtents(EntData* entity, const double rect[4]);

// The facets under the centre of the rectangle, as face hits (kind 6,
// parameters 0.5, 0.5) ordered by distance to the eye, at most 99. Solids
// and kernel surfaces use the face list the face-list source gives; any
// other entity must be a mesh.
std::int16_t PickMesh(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record);
// The facets of a mesh as two faces, 0 and 1 (the second indexes the nodes
// from the end); a facet index outside the nodes or normals leaves the facet
// out. Null for an entity that is not a mesh.
FaceListClass* MeshToFaceList(const EntData* entity);
// Moves the hit nearest the eye to the front, then the next, among the
// first PickRecord::kHitPoints hits.
void SortHitsByEyeDistance(PickRecord* record);
// Whether q lies in the triangle a, b, c in x and y, edges within tol.
bool PointInTriangle2DTol(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& q, double tol);

// Where solids and kernel surfaces keep their face lists (the kernel bridge
// installs it); null answers none.
using PickFaceListFn = const FaceListClass* (*)(EntData* entity);
void SetPickFaceListSource(PickFaceListFn source);
