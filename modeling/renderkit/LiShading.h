#pragma once
// The scene as one picture reads it: materials, texture spaces, lights and
// background copied out of the kit's shaders when the picture starts, so
// that the tracing threads touch nothing the caller can change.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"

using LiRgb = std::array<float, 3>;

// A picture's pixels as a backdrop keeps them.
struct LiImageObjectCopy {
  std::int32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

enum class LiReflectance { kConstant, kMatte, kPlastic, kMetal, kMirror, kGlass };
enum class LiSpace { kPrimitive, kUv, kXPlane, kYPlane, kZPlane, kAutoAxis, kSpherical, kCylindrical, kArbitrary };

struct LiTextureSpace {
  LiSpace kind = LiSpace::kPrimitive;
  double scale[2] = {1, 1}, offset[2] = {0, 0};
  float origin[3] = {0, 0, 0}, centre[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, up[3] = {0, 1, 0};
  // Round an axis or a centre: a decal laid through the space covers no
  // point farther than this from the centre (0: no limit), so that a face
  // that comes round again behind it (across a torus's hole) stays bare.
  double reach = 0;
  // A cylinder's picture laid across its axis: its width along the axis,
  // its height round it.
  bool acrossAxis = false;
};

// One decal laid over a surface: its colour (plain or a picture's texels)
// where its texture space puts a point inside the unit square (its crop),
// covering what lies below by its opacity.
struct LiDecalLayer {
  int colourKind = 0;  // 0 plain, 2 image
  std::array<float, 3> colour = {1, 1, 1};
  std::int32_t texWidth = 0, texHeight = 0;
  std::vector<std::uint8_t> texels;
  bool cropped = true;  // nothing outside its crop range
  // The crop range in the texture space's (u, v); the picture fills it.
  double uMin = 0, uMax = 1, vMin = 0, vMax = 1;
  float opacity = 1;
  // A stencil picture ("wrapped mask"): the decal covers where the picture's
  // value (its alpha where it has one, else its brightness) reaches the
  // threshold.
  std::int32_t maskWidth = 0, maskHeight = 0;
  std::vector<std::uint8_t> maskTexels;
  bool maskByAlpha = false;
  float maskThreshold = 0.5f;
};

struct LiSurface {
  // Colour: plain, checker or an image's texels.
  int colourKind = 0;  // 0 plain, 1 checker, 2 image, 3 grid (lines of second over colour)
  LiRgb colour = {1, 1, 1}, second = {0, 0, 0};
  double squares = 8, checkerScale = 1;
  float gridSize = 0.1f;
  std::int32_t texWidth = 0, texHeight = 0;
  std::vector<std::uint8_t> texels;  // RGBA rows, top first
  LiReflectance reflectance = LiReflectance::kMatte;
  float ambient = 1, diffuse = 0.75f, specular = 0, mirror = 0, roughness = 0.1f;
  LiRgb specularColour = {1, 1, 1};
  bool transparent = false;
  LiRgb opacity = {1, 1, 1};
  float index = 1.0f;
  // A cut-out picture ("wrapped mask" transparency) laid through the
  // surface's texture space: the surface is there where the picture's value
  // (its alpha where it has one, else its brightness) reaches the threshold,
  // and clear elsewhere.
  std::int32_t maskWidth = 0, maskHeight = 0;
  std::vector<std::uint8_t> maskTexels;
  bool maskByAlpha = false;
  float maskThreshold = 0.5f;
  LiTextureSpace space;
  // The spread of mirror reflections: 0 sharp, 1 over a cone of 45 degrees
  // round the mirror direction.
  float blur = 0;
  // Decals, lowest first, each with its texture space.
  std::vector<LiDecalLayer> decals;
  std::vector<LiTextureSpace> decalSpaces;
};

enum class LiLightKind { kDistant, kPoint, kSpot, kEye, kArea, kLine };
struct LiSlide;
struct LiEmissionTable;
struct LiLightSource {
  LiLightKind kind = LiLightKind::kDistant;
  LiRgb radiance = {1, 1, 1};  // intensity times colour
  float location[3] = {0, 0, 1}, direction[3] = {0, 0, -1};  // direction the light travels
  std::int32_t fallOff = 1;
  bool shadows = false;
  float cosOuter = -1, cosInner = -1, beam = 0;
  // Where the light leaves from, spread over samples: an area light's
  // rectangle (its half axes round the location, shining along direction),
  // a line light's segment from location to end, or the disc of a soft
  // shadow (its radius; an angle in radians for distant lights).
  float axisU[3] = {0, 0, 0}, axisV[3] = {0, 0, 0}, end[3] = {0, 0, 0};
  float softRadius = 0;
  std::int32_t samples = 1;
  // A projector's slide, which colours its light and bounds its beam.
  std::shared_ptr<const LiSlide> slide;
  // A goniometric light's emission table in the light's frame (x, y and
  // its axis z).
  std::shared_ptr<const LiEmissionTable> emission;
  float frameX[3] = {1, 0, 0}, frameY[3] = {0, -1, 0}, frameZ[3] = {0, 0, -1};
};

// The sample points of the light as seen from a point: positions (or, for
// distant lights, directions of travel) in sample order; the rotation turns
// the pattern so that neighbouring points see it differently.
void LiLightSamples(const LiLightSource& light, float rotation, std::vector<std::array<float, 3>>& out);

struct LiBackdrop {
  int kind = 0;  // 0 none (black, clear), 1 plain, 2 graduated, 3 scaled image, 4 environment
  LiRgb top = {0, 0, 0}, bottom = {0, 0, 0};
  // A picture stretched over the view (3), or an environment's map (4: its
  // type and pictures) times the intensity.
  std::int32_t mapType = 0;
  std::vector<LiImageObjectCopy> pictures;
  float intensity = 1;
  // A fixed cube or cross: the box the pictures lie on, looked up where a
  // ray leaves it rather than by direction alone.
  bool box = false;
  float boxCentre[3] = {0, 0, 0}, boxHalf[3] = {1, 1, 1};
  // A ray cube: what rays that left a surface see, when it differs.
  std::shared_ptr<LiBackdrop> secondary;
};

// A picture's texel at (u, v) in [0, 1] from the top left, as linear light.
LiRgb LiPictureTexel(const LiImageObjectCopy& picture, double u, double v);

// The backdrop seen along the direction: the picture position (column and
// row in [0, 1] from the top left) for scaled pictures, the direction for
// environments, and for a fixed box also the ray's origin.
LiRgb LiBackdropColour(const LiBackdrop& b, const float direction[3], float column, float row,
                       const float* origin = nullptr);

struct LiFog {
  bool on = false;  // "depth cue"; "none" and no foreground leave the picture
  LiRgb colour = {1, 1, 1};
  float nearDistance = 0, farDistance = 100;
};

struct LiStyle {
  bool transparency = true, reflections = true, antiAlias = false, antiAliasEdges = false, preview = false;
  std::uint32_t maxBounces = 6, maxReflections = 3, maxRefractions = 3, oversampling = 1;
  bool overrideBounces = false;
  float minContribution = 0.05f;  // of the pixel
  // Cut-offs of reflected and transmitted rays on top of minContribution.
  float minReflection = 0, minTransmission = 0;
  // A difference in coverage refines an anti-aliased pixel.
  bool antiAliasAlpha = true;
  // The colour difference that refines a pixel; below 0 the kit's control.
  float pixelThreshold = -1;
  // Pixels whose object or normal differs from a neighbour's get the full
  // grid of samples ("feature following").
  bool featureFollow = false;
  // Alpha rays (straight through a surface that does not bend light) with
  // limits of their own, and the share of light samples.
  bool alphaLimits = false;
  std::uint32_t maxAlphas = 8;
  float minAlpha = 0;
  float lightSampleScale = 1;
  // Wrapped images read at the nearest texel (0), between texels (1) or
  // over each pixel's footprint (2); reflection rays per blurred mirror;
  // analytic anti-aliasing over the footprint of the features its bits
  // name (LiTextureFilter.h).
  std::uint32_t imageQuality = 0, blurSamples = 8;
  bool analytic = false;
  std::uint32_t analyticFeatures = 0;
  // Lights cast their shadows; Lambert leaves highlights and mirrors out;
  // faceted shades every triangle with its own normal.
  bool shadows = true, lambert = false, faceted = false;
};

// Reads the shaders; unknown prototypes read as the nearest sane look.
LiSurface LiReadSurface(LiMaterial material, LiShader textureSpace);
std::vector<LiLightSource> LiReadLights(LiShaderReference list, const float eye[3], const float forward[3], LiRgb& ambient);
LiBackdrop LiReadBackground(LiShader background);
LiFog LiReadForeground(LiShader foreground);
// A style's arguments; none gives the defaults.
LiStyle LiReadStyle(LiShader style);

// The texel of an RGBA picture (top row first) repeated over the plane, v
// running up, made linear and tinted: the nearest, or between the four
// nearest.
LiRgb LiTiledTexel(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v,
                   const LiRgb& tint, bool between);
// The surface's opacity at a point: its cut-out picture's where it has one,
// else its plain opacity.
LiRgb LiSurfaceOpacity(const LiSurface& s, const float p[3], const float n[3], const float primitive[2]);
// The surface's colour at texture coordinates (u, v).
LiRgb LiSurfaceColour(const LiSurface& s, double u, double v);
// The same with the surface's decals laid over it at the point.
LiRgb LiSurfaceColourAt(const LiSurface& s, double u, double v, const float p[3], const float n[3],
                        const float primitive[2]);
// Where a decal's picture lies at texture coordinates (u, v) of its space:
// false outside its crop range, else the picture's own coordinates.
bool LiDecalPictureAt(const LiDecalLayer& d, double u, double v, double& pu, double& pv);
// Whether a point lies within the reach of a decal's space.
bool LiDecalWithinReach(const LiTextureSpace& t, const float p[3]);
// How much of the decal covers what lies below at the picture's
// coordinates: its opacity times the picture's own alpha, nothing where
// its stencil stays under the threshold.
float LiDecalCoverage(const LiDecalLayer& d, double pu, double pv);
// Texture coordinates at a point of a surface with normal n and the
// primitive's own coordinates. The arbitrary plane, the cylinder and the
// sphere take their origin as the picture's top-left corner (v running up
// to it) and, round an axis, as where u starts; the scales are the
// picture's size: in model units along a plane or an axis, as a share of
// a turn round an axis, of the half turn from pole to pole ("longitude
// scale", along the meridians) and of a whole turn ("latitude scale").
void LiTextureCoordinates(const LiTextureSpace& t, const float p[3], const float n[3], const float primitive[2],
                          double& u, double& v);
