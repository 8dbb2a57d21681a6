#pragma once
// Angles of elliptic arcs given on the ellipse's auxiliary circle, as older
// model files store them.
class EllipseClass;

// Converts angle (degrees) measured on the auxiliary circle of ellipse into
// the polar angle (degrees in [0, 360), about the ellipse's normal from its
// X axis) of the matching point of the ellipse. Answers 0, with out set to
// angle, where the angle lies on the major axis or the ellipse is degenerate:
// the point there is the same on the circle and on the ellipse.
short EllipseAngleFromAuxCircle(const EllipseClass& ellipse, double angle, double* out);
