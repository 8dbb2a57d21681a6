#pragma once
// What the kit's source files share behind the facade: the objects the
// picture is made from, the session's controls and callbacks, the view and
// the driver that takes the finished picture.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"

struct LiImageObject {
  std::int32_t width = 0, height = 0, bits = 0;  // bits of the file read or asked for
  std::vector<std::uint8_t> rgba;                // top row first; empty once deallocated
  std::string fileName;                          // set when read from a file
};
LiImageObject* LiFindImage(LiImage image);
// An environment's map type and its pictures (copies of them); false for a
// handle the kit does not hold.
bool LiEnvironmentPictures(LiEnvironment environment, std::int32_t* mapType, std::vector<LiImageObject>* images);
// A fixed environment's box: its centre and half its size along each axis;
// false for other environments.
bool LiEnvironmentBox(LiEnvironment environment, float centre[3], float half[3]);
LiImage LiAddImage(std::unique_ptr<LiImageObject> image);

struct LiPrimitiveObject {
  std::vector<float> positions, normals, uvs;  // per vertex: 3, 3 and 2 floats
  std::vector<std::uint32_t> triangles;        // three indices each
  bool line = false;                           // a poly-line: positions in order, no triangles
  LiMaterial material = nullptr;
  LiShader textureSpace = nullptr;
  bool castShadow = true, receiveShadow = true, twoSided = true, backdrop = false;
  std::uint32_t lineWidth = 1;
};
const LiPrimitiveObject* LiFindPrimitive(LiPrimitive primitive);
// The primitives of the installed list, in list order, the destroyed skipped.
std::vector<LiPrimitive> LiInstalledPrimitives();
// Changes with every change to a primitive or to the installed list.
std::uint64_t LiGeometryGeneration();
void LiGeometryChanged();

bool LiMaterialIsLive(LiMaterial material);
bool LiShaderReferenceIsLive(LiShaderReference reference);

// Session.
double LiControlNumber(std::int32_t code, double fallback);
LiProgressCallBack LiProgressCallBackGet();
LiInterruptCallBack LiInterruptCallBackGet();
void LiClearPrimitiveInstall();

// Scene and view.
LiShaderReference LiInstalledLights();
LiShader LiInstalledBackground();
LiShader LiInstalledForeground();
struct LiViewState {
  float eye[3] = {0, 0, 10}, reference[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  std::int32_t kind = LI_PINHOLE_PERSPECTIVE;
  float field = 65.0f;
  std::int32_t width = 64, height = 64;
  float pixelAspect = 1.0f;
  bool autoClip = true;
  float nearDistance = 0.0f, farDistance = 0.0f;
  bool crop = false;
  std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};
const LiViewState& LiView();
void LiResetScene();

// A finished picture: width x height RGBA bytes, top row first; only the
// pixels of the rectangle were made.
struct LiPicture {
  std::int32_t width = 0, height = 0;
  std::int32_t xMin = 0, xMax = -1, yMin = 0, yMax = -1;
  std::vector<std::uint8_t> rgba;
};
// The picture of a style into picture, not delivered; block above 1 (to
// 16) traces one camera ray per square of block x block pixels, its top left
// pixel's centre, and fills the square with it: a progressive pass.
LiStatus LiMakePicture(LiShader style, std::int32_t block, LiPicture& picture, bool followFeatures = false);
// With a screen buffer current: keeps the picture and its style there and
// answers true (the picture is not delivered).
bool LiScreenBufferTake(LiShader style, const LiPicture& picture);
// The post-process list on the current screen buffer's picture: the
// feature-following pass makes it again with the pixels at features
// sampled in full, and delivers it.
LiStatus LiExecutePostProcess();
void LiResetScreenBuffers();
std::int32_t LiScreenBufferObjectCount();
// "IIR": the style's picture in coarse-to-fine passes, each delivered as it
// completes; the last is the whole picture. An installed refinement object
// keeps the passes made between executions while nothing changes.
bool LiIsProgressiveStyle(LiShader style);
LiStatus LiExecuteProgressive(LiShader style);
void LiResetProgressive();
std::int32_t LiProgressiveObjectCount();
std::int32_t LiEmissionObjectCount();
// Changes with every change to a shader, material, light list, backdrop or
// control, and to the material or texture space of a primitive.
std::uint64_t LiSettingsGeneration();
void LiSettingsChanged();

// Hands the picture to the current driver.
LiStatus LiDeliverPicture(const LiPicture& picture);
// The picture delivered last, whichever driver took it; edge styles draw
// over it.
LiPicture& LiLastDeliveredPicture();
// The current driver's line thickness in pixels (LiDriverLineThickness), 1
// without a driver.
float LiCurrentLineThickness();
// Linear light to the byte of a picture.
std::uint8_t LiEncode(float linear);
// Whether the installed primitives block the segment between the points.
bool LiSegmentBlocked(const float from[3], const float to[3]);
// The edge styles: "vector" draws the edges of the installed primitives
// over the picture delivered last (of the view's size; else on a clear
// one), the sketch styles over a fill of their own.
bool LiIsEdgeStyle(LiShader style);
LiStatus LiExecuteEdges(LiShader style);
void LiResetDrivers();

std::FILE* LiFileStream(LiFile file);
// The file name of a file opened for a movie (mode 0x22); none otherwise.
const char* LiFileMovieName(LiFile file);

// The rays of the last picture made, by kind.
struct LiRayStatistics {
  std::uint64_t camera = 0, secondary = 0, shadow = 0;
};
LiRayStatistics LiLastRayStatistics();

// Blocks the kit hands out to be freed with LiDeallocate.
void* LiAllocateBlock(std::size_t bytes);

std::int32_t LiSessionObjectCount();
std::int32_t LiPrimitiveObjectCount();
