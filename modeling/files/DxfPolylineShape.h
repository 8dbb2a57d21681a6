#pragma once
// What a group made of a drawing's planar polyline keeps of it beside its
// segments, so that the polyline goes out as one again: whether it closes,
// the plane it lay in, the widths at the ends of each segment and the
// length of its chords when the widths were taken, against which they
// scale when the group is scaled. It is kept in the group's class-data
// block, which the model file, copies and undo carry.
#include <optional>
#include <utility>
#include <vector>

#include "math/pt3d.h"

class EntData;

struct DxfPolylineShape {
  bool closed = false;
  Pt3D normal{0, 0, 1};
  // The sum of the segments' chords, in model lengths.
  double chords = 0;
  // Start and end width of each segment in the group's member order; an
  // open polyline's last vertex has a pair of its own after them.
  std::vector<std::pair<double, double>> widths;
};

// False when the block cannot be had or a value is not sound.
bool KeepDxfPolylineShape(EntData* group, const DxfPolylineShape& shape);
// The shape a group keeps; none for any other entity or a block of other data.
std::optional<DxfPolylineShape> DxfPolylineShapeOf(const EntData* group);
