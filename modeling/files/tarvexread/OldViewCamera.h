#pragma once
// The camera a sheet view of an older 3D file is seen through. The file's
// world-to-view matrix is its projection: its rows are the view's axes (x
// right, y up, z towards the eye) and the point it takes to the view-space
// origin is the eye. The scalar camera beside it (eye offset, target, up)
// only stands in when the matrix holds no camera.
#include "files/tarvexread/OldSheets.h"

class ViewClass;

namespace tarvex {

// Points the camera as the view record looks: the eye and axes of the
// world-to-view matrix, the target on the line of sight at the record's
// distance of target from eye; the record's eye, target and up when the
// matrix gives no camera (values not finite, axes without length or
// parallel, no inverse). False, with the camera unchanged, when neither
// gives one.
bool PointSheetViewCamera(const OldViewRecord& record, ViewClass& camera);

}  // namespace tarvex
