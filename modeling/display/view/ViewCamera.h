#pragma once
// The camera from which a view's orientation is built: a rotation whose
// columns are the right, up and back axes (back points from the target
// towards the eye), a position and the distance to the point aimed at.
// Both ways of orienting a view (aiming it with LookAt, or giving it a
// standard orientation) aim a camera first and derive the view from it.
#include <cstddef>
#include <string>

#include "math/Xform3D.h"
#include "math/pt3d.h"

struct ViewCamera {
  // Row by row; column 0 right, 1 up, 2 back. Starts as the identity.
  double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Pt3D position{0, 0, 0};
  // Kept in double precision, so that an eye rebuilt from it lands where it
  // was.
  double distance = 1.0;

  Pt3D GetRightAxis() const { return Column(0); }
  Pt3D GetUpAxis() const { return Column(1); }
  Pt3D GetBackAxis() const { return Column(2); }
  // The viewing direction (minus the back axis) times the distance.
  Pt3D GetViewVector() const;
  // Rows 1 to 3 the rotation's rows, row 4 the position: a point relative
  // to the target becomes (p . right, p . up, p . back).
  Xform3D ToMatrix() const;

 private:
  Pt3D Column(int c) const { return {rotation[0][c], rotation[1][c], rotation[2][c]}; }
};

// Aims the camera from its position at the point, with up as the upward
// direction. An up lying within about 8 degrees of the line of sight, on
// either side, is replaced by +x (by +y when looking along +x). False, with
// the camera unchanged, when the point is the position or up has no length
// or a value is not finite.
bool SetCameraFromDirection(ViewCamera& camera, const Pt3D& point, const Pt3D& up);

// Aims the camera from the eye of a preset (0 to 14) at the model origin,
// in the standard or the alternate axis convention; false, unchanged, for
// any other preset.
bool SetStandardView(ViewCamera& camera, int preset);
bool SetStandardViewAlt(ViewCamera& camera, int preset);

// The preset of a view-type code, -1 for a code without an orientation.
int StandardViewPreset(int code);

// The view-type code of a camera set-up: the axis views 1 to 6, the octant
// views 30 to 37 and the trimetric view 39, or -1 for any other direction;
// name (when given) becomes the code's name, or the text for other views.
// Directions are compared within 1e-6 after being made unit length; an up
// of +z counts as given or as made square to the line of sight.
short ClassifyStandardView(const Pt3D& eye, const Pt3D& reference, const Pt3D& up, short& code, std::string* name);

// The text id that names a view-type code, 0 for none.
unsigned StandardViewNameId(int code);
// Copies the code's name into name (at most size - 1 characters) and
// returns 1; 0, leaving the buffer untouched, for a code without one.
short GetStandardViewName(char* name, std::size_t size, unsigned char code);
