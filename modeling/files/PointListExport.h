#pragma once
// Point lists for the viewer (type 61): one big-endian record a top-level
// visible entity, its polyline points or nothing.
#include <cstdint>
#include <vector>

#include "base/FileSpec.h"
#include "files/stream/ModelStream.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

class EntData;

struct PointListRecord {
  std::vector<DPt3D> points;
  std::int16_t flag = 0;

  void SetPoints(const Pt3D* p, int count);
  void SetFloatPoints(const DPt3D* p, int count);
  // Version 1, the flag, the count and the points; false when a write fails.
  bool Write(ModelStream* stream) const;
};

// Selected in mode 3, visible, without owner, and a line, curve, group,
// dimension, polygon, kernel surface, mesh, solid, text, hatch or
// auxiliary view.
bool IsPointListCandidate(EntData* entity, std::int16_t mode);
// The entity's records: a line of subtype 1 or 8 its defining points, one
// of subtype 2 one record a pair, another curve its display points, a solid
// one record a display curve (edges, silhouettes, isolines), the rest one
// empty record. False when a write fails.
bool WritePointListEntity(ModelStream* stream, EntData* entity);
// 1 when written; 0 when the file cannot be made or written (told in the
// status line).
std::int16_t ExportPointLists(FileSpec file, std::int16_t mode);
