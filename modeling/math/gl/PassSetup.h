#pragma once
// Steps of a pass's set-up shared by the window passes and the print pass.
class ViewClass;

struct Window2D {
  double left = 0, right = 0, bottom = 0, top = 0;
};

// Projection (the projection matrix is current) and camera of the view.
void GL_SetPassCamera(const ViewClass* view, const Window2D& window, bool perspective);
// Clears colour and depth to the colour preferences' background (white without them).
void GL_ClearToBackground();
// Lights, shading and specular material of the draw mode.
void GL_SetPassModeState(short mode);
void GL_LoadPassClipPlanes();
