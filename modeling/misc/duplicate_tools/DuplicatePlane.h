#pragma once
// The reference plane of a duplicate: the work plane the copies are laid
// out in while the tool runs, and the one the user had, given back after.
#include <cstdint>
#include <memory>

#include "math/pt3d.h"

class CPClass;
class EntData;

// Reference-plane types: 0 the current work plane, 1 a plane on a face or
// edge of the first selected entity, 2 XY, 3 XZ, 4 YZ, 5 the axis through
// two picked points.
constexpr std::int16_t kDupPlaneCurrent = 0, kDupPlaneOnEntity = 1, kDupPlaneTwoPoints = 5;

struct DuplicatePlaneStep {
  // The user's work plane while another one is current; restored by
  // RestoreDuplicatePlane.
  std::unique_ptr<CPClass> saved;
  Pt3D first, second;
  std::int32_t faceId = -1;
  double param1 = 0, param2 = 0;
  // The point input was given up; the duplicate counts as cancelled.
  bool interrupted = false;
};

// Installs the duplicate's work plane for the type (the caller restores
// the saved plane). Coincident axis points keep the work plane and are
// reported.
void SetDuplicatePlane(std::int16_t type, DuplicatePlaneStep* step);
// Makes the saved plane current again and frees it.
void RestoreDuplicatePlane(DuplicatePlaneStep* step);

// Lays the current work plane on a face or edge the user picks on the
// entity; the picked id, or -1 when no plane was made. params receive where
// on the face or edge the pick lay.
std::int32_t PickWorkPlaneFromEntity(EntData* entity, double* param1, double* param2);
using WorkPlanePickFn = std::int32_t (*)(EntData* entity, double* param1, double* param2);
// Null restores the default: the work-plane tools' pick of a face of the
// entity (none without their input).
void SetWorkPlanePick(WorkPlanePickFn pick);

// The two axis points of type 5; false when the input was interrupted.
using AxisPointsFn = bool (*)(Pt3D* first, Pt3D* second);
// Null restores the default point input.
void SetDuplicateAxisPoints(AxisPointsFn input);
