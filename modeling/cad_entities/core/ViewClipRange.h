#pragma once
// The camera and the near and far clip distances through which renderers
// (the OpenGL displays, hidden-line views and render output) see a view:
// they enclose the application's model box, widened by the grid, the world
// axes and the work plane triad where these are shown.
#include "math/pt3d.h"

class ViewClass;

// Fills eye, reference and the near and far distances along the line of
// sight. Near is always above 0 and far above near. Without an application
// context: the view's own eye and target, near 0.001, far their distance.
void GetViewClipRange(const ViewClass* view, Pt3D* eye, Pt3D* reference, double* nearDistance,
                      double* farDistance, short perspective);

// Recomputes the model box from the shown entities; answers 1.
short RefreshModelBox();
// Each widens the model box in place, when its item is shown.
void AddGridToModelBox();
void AddOriginAxesToModelBox();
void AddWorkPlaneTriadToModelBox();
