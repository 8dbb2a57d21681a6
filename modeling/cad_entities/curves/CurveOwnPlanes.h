#pragma once
// The planes the curve classes know exactly: a circle's normal (turned when
// its normals are reversed) through its centre, and the plane of a spline's
// first span (or of all its defining points) through its first point.
void InstallCurveOwnPlanes();
