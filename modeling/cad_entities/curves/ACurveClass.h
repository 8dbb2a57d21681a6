#pragma once
// The kernel curve entity (kind 16): a curve whose geometry is a kernel edge
// rather than a formula of its own. Its subtype says where the edge comes
// from:
//   0  a kernel curve kept as it is (defining points: its ends);
//   1  an edge of a solid, found by its persistent id;
//   2  a cubic through the defining points with end slopes (the last two
//      defining points are the start and end slope handles);
//   5  the crossing of the sheets swept from two linked curves;
//   10 a helix, spiral or tapered spring;
//   20 a control-point curve made from its NURBS record.
// The edge is bound in the curve base's kernel slot; the curve operations of
// the base answer from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/NurbData.h"

namespace ACurveSubType {
constexpr std::uint8_t kKept = 0;
constexpr std::uint8_t kSolidEdge = 1;
constexpr std::uint8_t kInterpolated = 2;
constexpr std::uint8_t kSwept = 5;
constexpr std::uint8_t kHelix = 10;
constexpr std::uint8_t kControlPoints = 20;
}  // namespace ACurveSubType

// Link from each of the two curves a swept crossing (subtype 5) is made of
// to the crossing.
inline constexpr std::uint8_t LINK_SWEPT_SOURCE = 98;

class ACurveClass;

// What the regeneration of curves made from other entities asks of the
// kernel services above the class; installed at start-up. Without them a
// curve keeps the edge it holds and says why once.
struct ACurveSourceServices {
  // A new edge body where the sheets swept from the two curves along their
  // directions meet (within the tolerance); null when they do not.
  kern::Body* (*sweptCrossing)(EntData* first, const Pt3D& firstDirection, EntData* second,
                               const Pt3D& secondDirection, double tolerance) = nullptr;
};
void SetACurveSourceServices(const ACurveSourceServices& services);

class ACurveClass : public CurveClass {
 public:
  ACurveClass();
  ~ACurveClass() override;

  // A control-point curve (subtype 20) holding a copy of the record, its
  // control points as defining points and its edge made; the caller keeps
  // its record. Null when the record is inconsistent (logged).
  static ACurveClass* ConstructFromData(const NurbData& record);
  // A kernel curve becomes a control-point curve over its edge (subtype 20,
  // LoadControlPoints). 1 when the entity is a kernel curve.
  static short SetControlPointMode(EntData* entity);

  short Save(ModelStream* stream, short mode, short fileVersion) override;
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  kern::Body** KernelBodySlot() override { return &kernelEntity; }
  std::uint8_t* KernelBodyPlaceholder() override { return &BodyPlaceholder; }
  std::string* KernelUnreadBody() override { return &UnreadBody; }

  // Codes 1 and 6 keep a whole copy of the curve (its record and edge with
  // its points) where the recorder keeps copies; the rest as the curve base.
  void UndoAction(int command, long data) override;
  // The curve takes the points, subtype, fields, record and edge of another
  // kernel curve (an undo replay hands it its kept copy) and is rebuilt; 0
  // for any other entity.
  short ClearCurveCache(EntData* other) override;
  short GetDisplayResolution() const override;
  // A curve of a solid edge read without its edge (older records) takes it
  // from its linked body first.
  void BuildDisplayPoints(short mode, short a, short b) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;
  using CurveClass::ReverseDirection;
  void ReverseDirection(short mode) override;

  // Remakes only the kernel edge from the curve's own data; false (the old
  // edge kept) when it cannot.
  bool RefreshCurveBody() { return RemakeEdge(); }
  // Subtype 20 only: without a record, one is filled from the curve's edge;
  // the record's control points become the defining points when there are
  // none. 1 when they were loaded.
  short LoadControlPoints();
  // Subtype 20 only: the defining points become the record's control points.
  short SyncControlPoints();
  // Subtypes 2 and 20, at least 5 defining points: removes the first
  // defining point within 1e-6 of the point per coordinate (never a slope
  // handle), rebuilds the record and regenerates. 1 when removed.
  short RemovePoint(Pt3D point);
  // Subtypes 2 and 20: the point's foot on the curve becomes a defining
  // point before the first through (control) point whose own foot lies
  // further along; a point beyond an end goes, dropped onto the end's
  // tangent line, first or last (before the slope handles). Nothing when
  // the foot is where a defining point's foot is. A control-point curve's
  // record is rebuilt on clamped uniform knots. Regenerates; 1 when
  // inserted.
  short InsertPoint(Pt3D point);
  // Subtype 20: the point itself becomes a control point on the nearest leg
  // of the control polygon, the record rebuilt as above. 1 when inserted.
  short InsertControlPointOnLeg(Pt3D point);
  // The record's control points become these, on clamped uniform knots of
  // its degree (as far as the count allows).
  void RebuildNurbData(const std::vector<Pt3D>& controlPoints);
  // Subtype 1: when the linked body no longer carries PId (its ids changed
  // in a rebuild), PId becomes the id of the body's edge of the same shape
  // as the curve's edge. 1 when PId names an edge of the body afterwards.
  short RestoreEdgeId();
  // Relinked without being kept linked (S4 not 1), a curve of a solid edge
  // becomes a free control-point curve over its edge.
  void Relink(bool recordUndo, bool reduce) override;

  std::uint8_t BodyPlaceholder = 0;
  // The stored kernel data of a body that could not be restored.
  std::string UnreadBody;

  // Persistent id of the solid edge the curve is taken from (subtype 1).
  std::int32_t PId = 0;
  // Subtype 2: S1 and S2 fix the start and end slope (0: derived).
  // S4 1 keeps the curve linked to its sources.
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  // Subtype 2: R1 is the length of derived slope handles; subtype 10: the
  // winding (R1 the pitch, R2 the diameter, R4 the axis length).
  double R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0;
  std::uint8_t ReverseNormals = 0;
  // Bit 0: the last regeneration failed.
  std::uint8_t DisplayMethod = 0;
  // 3 after a stored body could not be restored.
  std::uint8_t bodyState = 0;
  // The control-point form (subtype 20); null otherwise.
  std::unique_ptr<NurbData> nurbData;

 private:
  // Remakes the edge from the curve's own data; false when it cannot.
  bool RemakeEdge();
  // Subtype 5 kept linked (S4 1): the crossing of the sheets swept from its
  // two source curves; otherwise the edge it holds.
  bool RemakeFromSweptSources();
  // Subtype 10: a third point (the start of the winding) perpendicular to
  // the axis at half the diameter from the axis start.
  void SettleWindingStart();
  // Subtypes 2, 10 and 20: the edge the kernel-curve builder makes.
  bool RemakeByBuilder();
  // Subtype 1: the edge PId of the linked body, copied.
  bool RemakeSolidEdge();
  void BindEdge(kern::Body* body);
  void DeriveSlopeHandles();
  void CopyFieldsTo(ACurveClass* target) const;
};

class zolList;
// How many entities of the list SetControlPointMode switched.
short SetControlPointModeForList(zolList* entities);
