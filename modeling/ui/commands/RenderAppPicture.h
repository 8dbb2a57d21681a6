#pragma once
// What a render world takes from the current window's view, and the picture
// a companion-program job leaves for the world that asked for it.
#include <cstdint>
#include <memory>
#include <string>

#include "math/pt3d.h"

class PictClass;
class ViewClass;
class zolRenderWorld;

// The view's eye and reference point moved across the view plane so that
// the camera looks at the model window's point (centreX, centreY).
void RND2_CentreViewCamera(const ViewClass& view, double centreX, double centreY, Pt3D* eye, Pt3D* reference);
// The visible width and height of the view's screen rectangle in model units.
void RND2_VisibleViewSize(const ViewClass& view, double* width, double* height);
// A window render's world: the output size of the view's screen rectangle,
// its projection and camera, the bitmap type into "renderit.bmp" of the
// temporary folder, the orthographic size of the smaller visible side. 0
// without a current view.
std::int16_t RND2_SetupWindowRenderWorld(zolRenderWorld& world);
// The picture of the image file becomes the world's last picture (one that
// does not load is dropped and the previous one stays).
void RND2_KeepRenderAppPicture(zolRenderWorld* world, const std::string& path);
// The world's last picture from a job, handed over (null when none).
std::unique_ptr<PictClass> RND2_TakeRenderAppPicture(zolRenderWorld* world);
// The world's output file opened by the desktop.
void RND2_OpenRenderedFile(zolRenderWorld* world);
