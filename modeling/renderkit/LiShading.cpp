// Reading the scene's shaders into the plain records a picture is made from.
#include "renderkit/LiShading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "renderkit/LiInternal.h"
#include "renderkit/LiLightPatterns.h"

namespace {

std::string Prototype(LiShader s) {
  const char* name = nullptr;
  if (LiShaderEnquire(s, nullptr, &name, nullptr, nullptr) != LI_OK || !name) return {};
  return name;
}

// Gives the default when the argument is missing or is not a floating point number; an integer is
// not converted.
float F(LiShader s, const char* arg, float def) {
  LiValue v;
  if (LiShaderGetArg(s, arg, &v) != LI_OK) return def;
  if (v.type == LI_TYPE_SFLOAT) return v.f;
  if (v.type == LI_TYPE_DFLOAT) return static_cast<float>(v.d);
  return def;
}
double D(LiShader s, const char* arg, double def) {
  LiValue v;
  if (LiShaderGetArg(s, arg, &v) != LI_OK) return def;
  if (v.type == LI_TYPE_DFLOAT) return v.d;
  if (v.type == LI_TYPE_SFLOAT) return v.f;
  return def;
}
std::uint32_t U(LiShader s, const char* arg, std::uint32_t def) {
  LiValue v;
  if (LiShaderGetArg(s, arg, &v) != LI_OK) return def;
  if (v.type == LI_TYPE_UINT32 || v.type == LI_TYPE_ENUM || v.type == LI_TYPE_BITFIELD) return v.u32;
  // A negative count is taken as 0, since turning it straight into an unsigned number would make
  // it huge.
  if (v.type == LI_TYPE_INT32) return v.i32 < 0 ? 0 : static_cast<std::uint32_t>(v.i32);
  return def;
}
bool B(LiShader s, const char* arg, bool def) {
  LiValue v;
  return LiShaderGetArg(s, arg, &v) == LI_OK && v.type == LI_TYPE_BOOLEAN ? v.i16 != 0 : def;
}
// Leaves out as the caller filled it when the shader lacks the argument, which is how callers pass
// their defaults. The type is not looked at, so the name must be that of a colour, point or
// vector.
void ArgVector(LiShader s, const char* arg, float* out) {
  LiValue v;
  if (LiShaderGetArg(s, arg, &v) == LI_OK) std::memcpy(out, v.v, 3 * sizeof(float));
}
LiRgb C(LiShader s, const char* arg, LiRgb def) {
  float c[3] = {def[0], def[1], def[2]};
  ArgVector(s, arg, c);
  return {c[0], c[1], c[2]};
}

void Normalise(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A vector of length zero stays zero instead of being divided by it.
  if (l > 0)
    for (int i = 0; i < 3; ++i) v[i] /= l;
}

// Declared ahead because ReadDecal needs the space of each decal.
void ReadSpace(LiShader s, LiTextureSpace& t);

// A network may link its parts by a shader argument or by a plain pointer; both give the handle
// here.
LiShader Sub(LiShader s, const char* arg) {
  LiValue v;
  if (LiShaderGetArg(s, arg, &v) != LI_OK) return nullptr;
  if (v.type == LI_TYPE_SHADER) return v.shader;
  return v.type == LI_TYPE_POINTER ? static_cast<LiShader>(v.p) : nullptr;
}

// Takes the live image given, else reads the file named. Without a usable picture the sizes,
// texels and kind stay as they were, so a caller can tell by the kind, which becomes 2 only on
// success.
void ReadImage(LiShader s, std::int32_t& width, std::int32_t& height, std::vector<std::uint8_t>& texels, int& kind) {
  LiValue v;
  LiImage image = LiShaderGetArg(s, "image", &v) == LI_OK && v.type == LI_TYPE_POINTER ? static_cast<LiImage>(v.p) : nullptr;
  LiImage read = nullptr;
  if (!LiFindImage(image) && LiShaderGetArg(s, "file name", &v) == LI_OK && v.s && *v.s) image = read = LiImageRead(v.s);
  if (const LiImageObject* i = LiFindImage(image); i && !i->rgba.empty()) {
    kind = 2;
    width = i->width;
    height = i->height;
    texels = i->rgba;
  }
  // A picture read here is a temporary one. Its texels were copied above, so it can go; an image
  // given by the caller is left alone.
  if (read) LiImageDestroy(read);
}

// A stencil picture's texels, whether it is read by its alpha (any texel
// not opaque) and its threshold; no texels without a picture.
void ReadMask(LiShader s, std::int32_t& width, std::int32_t& height, std::vector<std::uint8_t>& texels, bool& byAlpha,
              float& threshold) {
  int kind = 0;
  ReadImage(s, width, height, texels, kind);
  if (kind != 2) texels.clear();
  byAlpha = false;
  // Alpha is the fourth byte of each texel, at 3, 7, 11 and so on. The search stops at the first
  // value below 255; a wholly opaque picture is read by its brightness instead.
  for (std::size_t a = 3; a < texels.size() && !byAlpha; a += 4) byAlpha = texels[a] != 255;
  threshold = F(s, "threshold", 0.5f);
}

// ReadDecal and ReadColour call each other, hence the declaration. The default depth may be given
// only once, so the definition below does not repeat it.
void ReadColour(LiShader s, LiSurface& out, int depth = 0);

// A "decal" colour network: the colour below (its "base colour"), then the
// decal itself: its picture or colour (a nested decal's own "decal colour"),
// cut to its square ("decal transparency") and covering by its mask.
void ReadDecal(LiShader s, LiSurface& out, int depth) {
  // The layers below go into out.decals first, so the list runs from the lowest decal to the
  // topmost, the order in which LiSurfaceColourAt lays them.
  if (LiShader base = Sub(s, "base colour")) ReadColour(base, out, depth + 1);
  LiDecalLayer layer;
  LiTextureSpace space;
  LiShader inner = Sub(s, "decal colour");
  if (LiShader t = Sub(s, "decal texture space")) ReadSpace(t, space);
  if (LiShader crop = Sub(s, "decal transparency")) {
    layer.cropped = Prototype(crop) == "wrapped square";
    if (layer.cropped) {
      // The range counts t down from the picture's top, v counts up to it.
      const double sMin = D(crop, "s min", 0), sMax = D(crop, "s max", 1);
      const double tMin = D(crop, "t min", 0), tMax = D(crop, "t max", 1);
      // An empty or reversed range would make LiDecalPictureAt divide by zero or mirror the
      // picture, so the layer then keeps its default limits.
      if (sMax > sMin && tMax > tMin) {
        layer.uMin = sMin;
        layer.uMax = sMax;
        // Turns the range over: t from 0.25 to 0.5, counted from the top, becomes v from 0.5 to
        // 0.75.
        layer.vMin = 1 - tMax;
        layer.vMax = 1 - tMin;
      }
    }
  }
  // The inner decal holds the logo and the mask.
  LiShader logo = inner && Prototype(inner) == "decal" ? Sub(inner, "decal colour") : inner;
  if (inner && Prototype(inner) == "decal")
    if (LiShader mask = Sub(inner, "decal transparency")) {
      if (Prototype(mask) == "plain") {
        const LiRgb c = C(mask, "colour", {1, 1, 1});
        // The mask colour's mean is the opacity: (1, 0.5, 0) lets the decal cover by one half.
        layer.opacity = (c[0] + c[1] + c[2]) / 3;
      } else if (Prototype(mask) == "wrapped mask") {
        ReadMask(mask, layer.maskWidth, layer.maskHeight, layer.maskTexels, layer.maskByAlpha, layer.maskThreshold);
      }
    }
  if (logo) {
    layer.colour = C(logo, "colour", {1, 1, 1});
    if (Prototype(logo) == "wrapped image") {
      ReadImage(logo, layer.texWidth, layer.texHeight, layer.texels, layer.colourKind);
      // A decal's picture shows in its own colours: the pen colour the
      // decal gives its logo shader is the colour of a plain logo only.
      if (layer.colourKind == 2) layer.colour = {1, 1, 1};
    }
  }
  // The layer and its space are added together, even when no logo was found, because the same
  // index must lead to both.
  out.decals.push_back(std::move(layer));
  out.decalSpaces.push_back(space);
}

void ReadColour(LiShader s, LiSurface& out, int depth) {
  const std::string p = Prototype(s);
  if (p == "decal") {
    // The depth rises by one for each decal lying under another; below the sixteenth the network
    // is not followed, which bounds the recursion.
    if (depth < 16) ReadDecal(s, out, depth);
    return;
  }
  // The default for kinds without a branch below. For a wrapped image this colour later tints the
  // texels, so white leaves them as they are.
  out.colour = C(s, "colour", {1, 1, 1});
  if (p == "checker") {
    out.colourKind = 1;
    out.second = C(s, "second colour", {0, 0, 0});
    out.squares = U(s, "squares", 8);
    out.checkerScale = D(s, "scale", 1.0);
  } else if (p == "grid") {
    out.colourKind = 3;
    out.colour = C(s, "background colour", {1, 1, 1});
    out.second = C(s, "grid colour", {0, 0, 0});
    // The grid size is a share of a cell, so it is held between 0 for no lines and 1 for lines
    // that fill the cell.
    out.gridSize = std::clamp(F(s, "grid size", 0.1f), 0.0f, 1.0f);
    out.checkerScale = D(s, "scale", 1.0);
  } else if (p == "wrapped image") {
    // The image given, else the picture of the file named.
    LiValue v;
    LiImage image = LiShaderGetArg(s, "image", &v) == LI_OK && v.type == LI_TYPE_POINTER ? static_cast<LiImage>(v.p) : nullptr;
    LiImage read = nullptr;
    if (!LiFindImage(image) && LiShaderGetArg(s, "file name", &v) == LI_OK && v.s && *v.s) image = read = LiImageRead(v.s);
    // Without a live picture that has texels the kind stays unset, and the surface shows its plain
    // colour.
    if (const LiImageObject* i = LiFindImage(image); i && !i->rgba.empty()) {
      out.colourKind = 2;
      out.texWidth = i->width;
      out.texHeight = i->height;
      out.texels = i->rgba;
    }
    if (read) LiImageDestroy(read);
  }
}

void ReadReflectance(LiShader s, LiSurface& out) {
  std::string p = Prototype(s);
  // A decal's reflectance network: the reflectance below shows the look.
  for (int depth = 0; p == "decal" && depth < 16; ++depth) {
    LiShader base = Sub(s, "base reflectance");
    // A decal without a reflectance below is read itself, and its missing factors take the
    // defaults.
    if (!base) break;
    s = base;
    p = Prototype(s);
  }
  // These factors are read for all kinds alike; a shader that lacks one gets the default given
  // here.
  out.ambient = F(s, "ambient factor", 1.0f);
  out.diffuse = F(s, "diffuse factor", 0.75f);
  out.specular = F(s, "specular factor", 0.0f);
  out.roughness = F(s, "roughness", 0.1f);
  out.specularColour = C(s, "specular colour", {1, 1, 1});
  if (p == "metal" || p == "mirror") out.blur = std::clamp(F(s, "blur", 0.0f), 0.0f, 1.0f);
  if (p == "constant") out.reflectance = LiReflectance::kConstant;
  else if (p == "plastic") out.reflectance = LiReflectance::kPlastic;
  else if (p == "metal") out.reflectance = LiReflectance::kMetal;
  else if (p == "mirror") {
    out.reflectance = LiReflectance::kMirror;
    out.mirror = F(s, "mirror factor", 0.9f);
  } else if (p == "glass") {
    out.reflectance = LiReflectance::kGlass;
    // Holds only because LiReadSurface reads the transparency afterwards. A plain transparency
    // then sets its own index, which is 1 if the shader names none.
    out.index = 1.5f;  // until a transparency says otherwise
  } else out.reflectance = LiReflectance::kMatte;
}

// A wrapped mask cuts holes point by point through LiSurfaceOpacity, while a plain shader gives
// one opacity for the whole surface. Other kinds leave the surface opaque.
void ReadTransparency(LiShader s, LiSurface& out) {
  if (Prototype(s) == "wrapped mask") {
    ReadMask(s, out.maskWidth, out.maskHeight, out.maskTexels, out.maskByAlpha, out.maskThreshold);
    // A mask without a picture must not mark the surface as transparent, since there is nothing to
    // cut with.
    out.transparent = !out.maskTexels.empty() && out.maskWidth > 0 && out.maskHeight > 0;
    return;
  }
  if (Prototype(s) != "plain") return;
  out.opacity = C(s, "colour", {1, 1, 1});
  out.index = F(s, "refractive index", 1.0f);
  // One channel below 1 is enough: opacity (1, 1, 0.5) lets some blue through.
  out.transparent = out.opacity[0] < 1 || out.opacity[1] < 1 || out.opacity[2] < 1;
}

// Fills the record LiTextureCoordinates works from. An unknown prototype leaves the kind at its
// default, though its origin is still taken.
void ReadSpace(LiShader s, LiTextureSpace& t) {
  const std::string p = Prototype(s);
  ArgVector(s, "origin", t.origin);
  if (p == "uv") {
    t.kind = LiSpace::kUv;
    t.scale[0] = D(s, "u scale", 1);
    t.scale[1] = D(s, "v scale", 1);
    t.offset[0] = D(s, "u offset", 0);
    t.offset[1] = D(s, "v offset", 0);
  } else if (p == "x plane" || p == "y plane" || p == "z plane" || p == "auto axis") {
    t.kind = p == "x plane" ? LiSpace::kXPlane : p == "y plane" ? LiSpace::kYPlane
           : p == "z plane" ? LiSpace::kZPlane : LiSpace::kAutoAxis;
    t.scale[0] = t.scale[1] = D(s, "scale", 1);
  } else if (p == "spherical" || p == "cylindrical") {
    const bool sphere = p == "spherical";
    t.kind = sphere ? LiSpace::kSpherical : LiSpace::kCylindrical;
    ArgVector(s, "centre point", t.centre);
    ArgVector(s, "axis direction", t.axis);
    Normalise(t.axis);
    // Round the axis first (across the picture), then up it.
    t.scale[0] = D(s, sphere ? "latitude scale" : "scale around axis", 1);
    t.scale[1] = D(s, sphere ? "longitude scale" : "scale along axis", 1);
    // Zero means no limit in LiDecalWithinReach, so a negative reach becomes no limit too.
    t.reach = std::max(0.0, D(s, "reach", 0));
    t.acrossAxis = !sphere && B(s, "across axis", false);
  } else if (p == "arbitrary plane") {
    t.kind = LiSpace::kArbitrary;
    ArgVector(s, "normal vector", t.axis);
    ArgVector(s, "up", t.up);
    Normalise(t.axis);
    Normalise(t.up);
    t.scale[0] = D(s, "scale", 1);
    // The second scale is the picture's height: a scale of 2 and an aspect ratio of 0.5 give a
    // picture 2 wide and 1 high.
    t.scale[1] = t.scale[0] * D(s, "aspect ratio", 1);
  }
  // Most spaces divide by the scale, so a zero becomes 1.
  for (double& k : t.scale)
    if (k == 0) k = 1;
}

}  // namespace

// Reads the reflectance before the transparency, because both may set the refractive index and the
// later one must win. A null material gives the default surface, and a slot without a live shader
// leaves its part at the defaults.
LiSurface LiReadSurface(LiMaterial material, LiShader textureSpace) {
  LiSurface out;
  if (material) {
    if (LiShader s = LiMaterialGetShader(material, LI_SHADER_CLASS_COLOUR)) ReadColour(s, out);
    if (LiShader s = LiMaterialGetShader(material, LI_SHADER_CLASS_REFLECTANCE)) ReadReflectance(s, out);
    if (LiShader s = LiMaterialGetShader(material, LI_SHADER_CLASS_TRANSPARENCY)) ReadTransparency(s, out);
  }
  if (textureSpace) ReadSpace(textureSpace, out.space);
  return out;
}

namespace {

// The projector's picture ("image", else read from "file name") with its
// frame; none without a picture.
std::shared_ptr<const LiSlide> ReadSlide(LiShader s, const float forward[3]) {
  LiValue v;
  LiImage image = LiShaderGetArg(s, "image", &v) == LI_OK && v.type == LI_TYPE_POINTER ? static_cast<LiImage>(v.p) : nullptr;
  LiImage read = nullptr;
  if (!LiFindImage(image) && LiShaderGetArg(s, "file name", &v) == LI_OK && v.s && *v.s) image = read = LiImageRead(v.s);
  std::shared_ptr<LiSlide> slide;
  if (const LiImageObject* i = LiFindImage(image); i && !i->rgba.empty()) {
    slide = std::make_shared<LiSlide>();
    slide->picture = {i->width, i->height, i->rgba};
    // The slide is built with its own copy of the texels, so it outlives the image it was read
    // from.
    std::memcpy(slide->forward, forward, sizeof slide->forward);
    const float up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    // The frame is crossed from forward and +z, which fails when the beam points straight up or
    // down; +y takes over there.
    const float* towards = std::fabs(forward[2]) < 0.999f ? up : side;
    float* r = slide->right;
    // Right is forward crossed with the helper, and up is right crossed with forward. A beam along
    // +y gets right (1, 0, 0) and up (0, 0, 1), so the picture stands upright.
    r[0] = forward[1] * towards[2] - forward[2] * towards[1];
    r[1] = forward[2] * towards[0] - forward[0] * towards[2];
    r[2] = forward[0] * towards[1] - forward[1] * towards[0];
    Normalise(r);
    slide->up[0] = r[1] * forward[2] - r[2] * forward[1];
    slide->up[1] = r[2] * forward[0] - r[0] * forward[2];
    slide->up[2] = r[0] * forward[1] - r[1] * forward[0];
    // Half the picture's width at distance 1. Dividing by 360 halves the angle on its way to
    // radians: a beam of 30 degrees gives tan 15 degrees, about 0.268.
    slide->halfWidth = static_cast<float>(std::tan(F(s, "beam angle", 30.0f) * std::numbers::pi / 360.0));
  }
  if (read) LiImageDestroy(read);
  return slide;
}

}  // namespace

std::vector<LiLightSource> LiReadLights(LiShaderReference list, const float eye[3], const float forward[3],
                                        LiRgb& ambient) {
  std::vector<LiLightSource> out;
  ambient = {0, 0, 0};
  int guard = 0;
  // The count ends the walk even if the list should loop back on itself. References whose shader
  // is gone, or is no light, are passed over.
  for (LiShaderReference r = list; r && guard < 100000; r = LiShaderReferenceNext(r), ++guard) {
    const LiShader s = LiShaderReferenceShader(r);
    std::int32_t classCode = 0;
    if (!s || LiShaderEnquire(s, &classCode, nullptr, nullptr, nullptr) != LI_OK || classCode != LI_SHADER_CLASS_LIGHT)
      continue;
    const std::string p = Prototype(s);
    const float intensity = F(s, "intensity", 1.0f);
    const LiRgb colour = C(s, "colour", {1, 1, 1});
    const LiRgb radiance = {intensity * colour[0], intensity * colour[1], intensity * colour[2]};
    if (p == "ambient") {
      // Ambient lights give no source of their own; their radiances are added up in the one
      // ambient colour.
      for (int i = 0; i < 3; ++i) ambient[static_cast<std::size_t>(i)] += radiance[static_cast<std::size_t>(i)];
      continue;
    }
    LiLightSource l;
    l.radiance = radiance;
    l.shadows = B(s, "shadows", false);
    if (p == "distant" || p == "spot") {
      // These defaults shine straight down from one unit above the origin, for a shader that names
      // neither point.
      float from[3] = {0, 0, 1}, to[3] = {0, 0, 0};
      ArgVector(s, "location", from);
      ArgVector(s, "to", to);
      for (int i = 0; i < 3; ++i) {
        l.location[i] = from[i];
        // The direction is the way the light travels, from its location to its target.
        l.direction[i] = to[i] - from[i];
      }
      Normalise(l.direction);
      l.kind = p == "distant" ? LiLightKind::kDistant : LiLightKind::kSpot;
    } else if (p == "point" || p == "goniometric") {
      l.kind = LiLightKind::kPoint;
      ArgVector(s, "location", l.location);
    } else if (p == "projector") {
      // A spot of the beam angle, its slide thrown upright (with +z up)
      // when it has one.
      float from[3] = {0, 0, 1}, to[3] = {0, 0, 0};
      ArgVector(s, "location", from);
      ArgVector(s, "to", to);
      for (int i = 0; i < 3; ++i) {
        l.location[i] = from[i];
        l.direction[i] = to[i] - from[i];
      }
      Normalise(l.direction);
      l.kind = LiLightKind::kSpot;
      l.slide = ReadSlide(s, l.direction);
    } else if (p == "area" || p == "area goniometric") {
      l.kind = LiLightKind::kArea;
      ArgVector(s, "location", l.location);
      float n[3] = {0, 0, -1};
      ArgVector(s, "normal vector", n);
      // The axes below are crossed from this normal, and their lengths come out right only if it
      // is a unit vector.
      Normalise(n);
      std::memcpy(l.direction, n, sizeof n);
      // Two axes across the normal, half the sides long.
      const float helper[3] = {std::fabs(n[0]) < 0.9f ? 1.0f : 0.0f, std::fabs(n[0]) < 0.9f ? 0.0f : 1.0f, 0};
      // Crossing the normal with a helper well away from it gives an axis in the light's plane.
      // For the normal (0, 0, -1) the helper is x, u becomes (0, -1, 0) and v becomes (-1, 0, 0),
      // so the width runs along y and the height along x.
      float u[3] = {n[1] * helper[2] - n[2] * helper[1], n[2] * helper[0] - n[0] * helper[2],
                    n[0] * helper[1] - n[1] * helper[0]};
      Normalise(u);
      const float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
      // LiLightSamples runs from -1 to 1 along each axis, so half the side is the right length.
      const float hw = F(s, "width", 1.0f) / 2, hh = F(s, "height", 1.0f) / 2;
      for (int i = 0; i < 3; ++i) {
        l.axisU[i] = u[i] * hw;
        l.axisV[i] = v[i] * hh;
      }
      // LiLightSamples takes the square root of this to lay a grid of 4 by 4 points.
      l.samples = 16;
    } else if (p == "line goniometric") {
      l.kind = LiLightKind::kLine;
      ArgVector(s, "location", l.location);
      ArgVector(s, "end", l.end);
      l.samples = 12;
    } else if (p == "sun") {
      const double alt = F(s, "altitude", 45.0f) * std::numbers::pi / 180.0;
      const double az = F(s, "azimuth", 180.0f) * std::numbers::pi / 180.0;
      // A sun exactly on the horizon is dropped as well.
      if (alt <= 0) continue;  // below the horizon
      // North along +y, up along +z; the light travels away from the sun.
      l.direction[0] = static_cast<float>(-std::cos(alt) * std::sin(az));
      l.direction[1] = static_cast<float>(-std::cos(alt) * std::cos(az));
      l.direction[2] = static_cast<float>(-std::sin(alt));
      l.kind = LiLightKind::kDistant;
    } else if (p == "eye") {
      l.kind = LiLightKind::kEye;
      std::memcpy(l.location, eye, sizeof l.location);
      std::memcpy(l.direction, forward, sizeof l.direction);
      l.shadows = false;  // its shadows fall behind what the eye sees
    } else {
      // Leaves before push_back, so an unknown kind adds nothing to the list.
      continue;  // kinds not built in this kit give no light
    }
    if (p == "goniometric" || p == "line goniometric" || p == "area goniometric") {
      LiValue v;
      if (LiShaderGetArg(s, "emission", &v) == LI_OK && v.type == LI_TYPE_POINTER)
        l.emission = LiFindEmission(static_cast<LiEmissionSet>(v.p));
      if (l.kind == LiLightKind::kArea) {
        // Its normal, and the world's x (y when the normal lies along x)
        // laid into its plane.
        const float* z = l.direction;
        std::memcpy(l.frameZ, z, sizeof l.frameZ);
        const float along[3] = {std::fabs(z[0]) < 0.9f ? 1.0f : 0.0f, std::fabs(z[0]) < 0.9f ? 0.0f : 1.0f, 0};
        const float k = along[0] * z[0] + along[1] * z[1];
        // Taking away the part along the normal leaves the helper in the light's plane. The third
        // term of the product is missing because the helper's z is zero.
        for (int i = 0; i < 3; ++i) l.frameX[i] = along[i] - z[i] * k;
        Normalise(l.frameX);
        const float* x = l.frameX;
        // The normal crossed with frameX closes a right-handed frame; both are unit vectors at
        // right angles, so the result needs no scaling.
        l.frameY[0] = z[1] * x[2] - z[2] * x[1];
        l.frameY[1] = z[2] * x[0] - z[0] * x[2];
        l.frameY[2] = z[0] * x[1] - z[1] * x[0];
      }
    }
    // Distant and eye lights keep the record's default, as neither reads a fall off.
    if (l.kind != LiLightKind::kDistant && l.kind != LiLightKind::kEye)
      l.fallOff = static_cast<std::int32_t>(U(s, "fall off", 1));
    if (l.kind == LiLightKind::kSpot) {
      // The cone angle is the whole cone's; the delta angle the soft rim inside it.
      const bool projector = p == "projector";
      // Dividing by 360 turns the whole cone into half of it in radians, while the delta is taken
      // in full. A cone of 30 and a delta of 5 give 15 degrees outside and 10 inside.
      const double half = F(s, projector ? "beam angle" : "cone angle", 30.0f) * std::numbers::pi / 360.0;
      const double delta = projector ? 0.0 : F(s, "cone delta angle", 5.0f) * std::numbers::pi / 180.0;
      // A rim wider than the half cone stops at the middle of the beam.
      const double inner = std::max(0.0, half - delta);
      l.cosOuter = static_cast<float>(std::cos(half));
      l.cosInner = static_cast<float>(std::cos(inner));
      l.beam = projector ? 0.0f : F(s, "beam distribution", 2.0f);
      // No cosine lies below -1, so the cone test cannot cut anything off.
      if (l.slide) l.cosOuter = l.cosInner = -1;  // the slide's rectangle bounds the beam
    }
    // Shadow maps with a softness spread a point-like light over a disc:
    // soft shadows whose edge widens with the softness.
    if (l.shadows && U(s, "shadow type", 2) == 1 && l.kind != LiLightKind::kArea && l.kind != LiLightKind::kLine) {
      const float softness = F(s, "shadow softness", 0.0f);
      if (softness > 0) {
        // For a distant light the radius spreads the direction, for the others the position: a
        // softness of 0.5 gives 0.005 or 0.05.
        l.softRadius = l.kind == LiLightKind::kDistant ? softness * 0.01f : softness * 0.1f;
        // The quality is the number of points on the disc, held from 4 to 16 so that it neither
        // shows as single edges nor grows without bound.
        l.samples = std::clamp(static_cast<std::int32_t>(U(s, "shadow quality", 4)), 4, 16);
      }
    }
    out.push_back(l);
  }
  return out;
}

namespace {

// Takes the texels along, so a backdrop does not depend on an image that may be destroyed right
// after reading.
LiImageObjectCopy Copy(const LiImageObject& i) { return {i.width, i.height, i.rgba}; }

// The sRGB curve undone: a byte of 128 is about 0.50 of full scale but only about 0.22 as light.
// Texels must pass through here before they are multiplied or blended.
float Linear(std::uint8_t b) {
  const double c = b / 255.0;
  return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

const std::uint8_t* TiledPixel(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v) {
  const double fu = u - std::floor(u), fv = v - std::floor(v);
  // The limit is needed, since rounding can bring the fraction up to 1 and so to a column past the
  // last; v of exactly 0 does the same for the row.
  const std::int32_t x = std::min(width - 1, static_cast<std::int32_t>(fu * width));
  const std::int32_t y = std::min(height - 1, static_cast<std::int32_t>((1 - fv) * height));
  return &texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
}

float TiledAlpha(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v) {
  return TiledPixel(texels, width, height, u, v)[3] / 255.0f;
}

float TiledBrightness(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v) {
  const std::uint8_t* t = TiledPixel(texels, width, height, u, v);
  // The weights are put on the bytes as stored, without Linear, so a mask's threshold refers to
  // the picture's own values.
  return (0.299f * t[0] + 0.587f * t[1] + 0.114f * t[2]) / 255.0f;
}

// The texel of an RGBA picture repeated over the plane (v running up),
// made linear and tinted by the colour.
LiRgb TiledTexel(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v,
                 const LiRgb& tint) {
  const std::uint8_t* t = TiledPixel(texels, width, height, u, v);
  return {Linear(t[0]) * tint[0], Linear(t[1]) * tint[1], Linear(t[2]) * tint[2]};
}

// Unlike the tiled readers this one runs v downwards from the top row and holds points outside at
// the edge. A picture with fewer texels than its size calls for is shown black.
LiRgb Texel(const LiImageObjectCopy& p, double u, double v) {
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<std::size_t>(p.width) * p.height * 4) return {0, 0, 0};
  const std::int32_t x = std::clamp(static_cast<std::int32_t>(u * p.width), 0, p.width - 1);
  const std::int32_t y = std::clamp(static_cast<std::int32_t>(v * p.height), 0, p.height - 1);
  const std::uint8_t* t = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + x) * 4];
  return {Linear(t[0]), Linear(t[1]), Linear(t[2])};
}

// Where a ray from the origin leaves the box, as a direction from the box's
// centre: the walls of a room seen from anywhere in it. A ray from outside
// that misses the box keeps its direction.
void BoxDirection(const LiBackdrop& b, const float origin[3], const float d[3], double out[3]) {
  // Each pair of walls gives the stretch of the ray between them. The latest entry and the
  // earliest exit bound the stretch inside the box.
  double tExit = std::numeric_limits<double>::infinity(), tEnter = -tExit;
  for (int i = 0; i < 3; ++i) {
    const double lo = b.boxCentre[i] - b.boxHalf[i] - origin[i], hi = b.boxCentre[i] + b.boxHalf[i] - origin[i];
    if (d[i] == 0) {
      // A ray parallel to two walls and not between them can never enter. The exit of -1 can only
      // fall further, so the test at the end fails.
      if (lo > 0 || hi < 0) tExit = -1;
      continue;
    }
    const double t0 = lo / d[i], t1 = hi / d[i];
    tEnter = std::max(tEnter, std::min(t0, t1));
    tExit = std::min(tExit, std::max(t0, t1));
  }
  for (int i = 0; i < 3; ++i)
    out[i] = tExit >= std::max(0.0, tEnter) && std::isfinite(tExit) ? origin[i] + d[i] * tExit - b.boxCentre[i] : d[i];
}

// The map's colour along a direction (z up): latitude-longitude, mirror
// ball, the vertical or horizontal cross of six squares and the six
// squares apart (a cube: +x, -x, +y, -y, +z, -z, each as it lies in a
// vertical cross).
LiRgb EnvironmentColour(const LiBackdrop& b, const float dir[3], const float* origin) {
  if (b.pictures.empty()) return {0, 0, 0};
  const LiImageObjectCopy& p = b.pictures.front();
  double d[3] = {dir[0], dir[1], dir[2]};
  if (b.box && origin) BoxDirection(b, origin, dir, d);
  // The square maps divide by the largest component themselves, so their direction is not brought
  // to unit length.
  const bool square = b.mapType == LI_ENV_CUBE || b.mapType == LI_ENV_FIXED_CUBE || b.mapType == LI_ENV_CROSS ||
                      b.mapType == LI_ENV_FIXED_CROSS;
  if (!square) {
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (l > 0)
      for (double& c : d) c /= l;
  }
  // Rounding may push z just past 1, for which acos has no answer.
  const double x = d[0], y = d[1], z = square ? d[2] : std::clamp(d[2], -1.0, 1.0);
  if (b.mapType == LI_ENV_LATLONG) {
    // The direction +x falls in the middle of the picture, u = 0.5, and straight up falls on its
    // top row.
    const double u = std::atan2(y, x) / (2 * std::numbers::pi) + 0.5;
    return Texel(p, u, std::acos(z) / std::numbers::pi);
  }
  if (b.mapType == LI_ENV_SPHERE || b.mapType == LI_ENV_ANGULAR) {
    // The ball seen from -y: its normal halfway between the view and the direction.
    double nx = x, ny = y - 1, nz = z;
    const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (l <= 0) return Texel(p, 0.5, 0.5);
    nx /= l, nz /= l;
    // The direction -y shows at the ball's centre. Straight up has a normal halfway between -y and
    // +z, so v is 0.5 - 0.707 / 2, about 0.15.
    return Texel(p, 0.5 + nx / 2, 0.5 - nz / 2);
  }
  if (square) {
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    double s = 0, t = 0;
    int col = 1, row = 1;  // the square of the face in a vertical cross of 3 x 4
    // The largest component picks the face, and dividing by it brings the other two to the range
    // from -1 to 1 across that face.
    if (az >= ax && az >= ay) {
      s = x / az, t = z > 0 ? y / az : -y / az;
      row = z > 0 ? 0 : 2;
    } else if (ay >= ax) {
      s = y > 0 ? x / ay : -x / ay, t = -z / ay;
      row = y > 0 ? 1 : 3;
      if (y < 0) t = z / ay;
    } else {
      s = x > 0 ? -y / ax : y / ax, t = -z / ax;
      col = x > 0 ? 2 : 0;
    }
    if (b.mapType == LI_ENV_CUBE || b.mapType == LI_ENV_FIXED_CUBE) {
      // Turns the place in the cross into the order of the six pictures: row 0 is +z and so
      // picture 4. If the map holds fewer pictures than that, the face is black.
      const std::size_t face = row == 0 ? 4 : row == 2 ? 5 : row == 3 ? 3 : col == 0 ? 1 : col == 2 ? 0 : 2;
      return face < b.pictures.size() ? Texel(b.pictures[face], (s + 1) / 2, (t + 1) / 2) : LiRgb{0, 0, 0};
    }
    const bool vertical = p.height > p.width;
    const double cols = vertical ? 3 : 4, rows = vertical ? 4 : 3;
    if (!vertical) std::swap(col, row), col = (col + 1) % 4;
    // In a vertical cross the middle of +x lies in column 2 and row 1, which gives u = 2.5 / 3 and
    // v = 1.5 / 4.
    return Texel(p, (col + (s + 1) / 2) / cols, (row + (t + 1) / 2) / rows);
  }
  return {0, 0, 0};
}

}  // namespace

LiRgb LiPictureTexel(const LiImageObjectCopy& picture, double u, double v) { return Texel(picture, u, v); }

LiRgb LiBackdropColour(const LiBackdrop& b, const float direction[3], float column, float row, const float* origin) {
  LiRgb c = b.top;
  if (b.kind == 3 && !b.pictures.empty()) c = Texel(b.pictures.front(), column, row);
  if (b.kind == 4) c = EnvironmentColour(b, direction, origin);
  // The intensity belongs to picture backdrops; a plain colour is returned as it was given.
  if (b.kind == 3 || b.kind == 4)
    for (float& k : c) k *= b.intensity;
  return c;
}

// Turns a background shader into a record with its own pictures. The kind is set only when the
// picture or map needed is there; otherwise the record keeps its defaults, as it does for a null
// shader.
LiBackdrop LiReadBackground(LiShader background) {
  LiBackdrop b;
  if (!background) return b;
  const std::string p = Prototype(background);
  if (p == "ray cube") {
    LiShader primary = Sub(background, "primary shader");
    LiShader secondary = Sub(background, "reflected shader");
    // The reflected shader goes first, and the secondary one stands in where it is missing.
    if (!secondary) secondary = Sub(background, "secondary shader");
    b = primary ? LiReadBackground(primary) : LiBackdrop{};
    // A second backdrop is stored only if it is another shader than the primary. This comes after
    // b was assigned, since the assignment replaces the whole record.
    if (secondary && secondary != primary) b.secondary = std::make_shared<LiBackdrop>(LiReadBackground(secondary));
    return b;
  }
  if (p == "scaled image") {
    LiValue v;
    LiImage image =
        LiShaderGetArg(background, "image", &v) == LI_OK && v.type == LI_TYPE_POINTER ? static_cast<LiImage>(v.p) : nullptr;
    LiImage read = nullptr;
    if (!LiFindImage(image) && LiShaderGetArg(background, "file name", &v) == LI_OK && v.s && *v.s)
      image = read = LiImageRead(v.s);
    // The temporary image is destroyed just below, so the texels are copied while it is live.
    if (const LiImageObject* i = LiFindImage(image); i && !i->rgba.empty()) {
      b.kind = 3;
      b.pictures.push_back(Copy(*i));
    }
    if (read) LiImageDestroy(read);
    return b;
  }
  if (p == "environment") {
    LiValue v;
    std::vector<LiImageObject> pictures;
    if (LiShaderGetArg(background, "environment", &v) == LI_OK && v.type == LI_TYPE_POINTER &&
        LiEnvironmentPictures(static_cast<LiEnvironment>(v.p), &b.mapType, &pictures) && !pictures.empty()) {
      b.kind = 4;
      for (const LiImageObject& i : pictures) b.pictures.push_back(Copy(i));
      b.intensity = F(background, "intensity", 1.0f);
      b.box = LiEnvironmentBox(static_cast<LiEnvironment>(v.p), b.boxCentre, b.boxHalf);
    }
    return b;
  }
  if (p == "plain") {
    b.kind = 1;
    b.top = b.bottom = C(background, "colour", {0, 0, 0});
  } else if (p == "graduated") {
    b.kind = 2;
    b.top = C(background, "top colour", {0.3f, 0.4f, 0.8f});
    b.bottom = C(background, "bottom colour", {1, 1, 1});
  }
  return b;
}

LiFog LiReadForeground(LiShader foreground) {
  LiFog f;
  // Only a depth cue switches the fog on; the other foregrounds leave it off.
  if (!foreground || Prototype(foreground) != "depth cue") return f;
  f.on = true;
  f.colour = C(foreground, "colour", {1, 1, 1});
  f.nearDistance = F(foreground, "near distance", 0.0f);
  f.farDistance = F(foreground, "far distance", 100.0f);
  return f;
}

// Three families of styles: ray traced with its many limits, the scanline ones without any
// bounces, and the rest, which share the last block. Argument names and defaults differ between
// them, so a change in one block does not carry over to the others.
LiStyle LiReadStyle(LiShader style) {
  LiStyle st;
  if (!style) return st;
  const std::string prototype = Prototype(style);
  if (prototype == "ray traced") {
    st.transparency = B(style, "transparency", true);
    st.reflections = B(style, "reflections", true);
    st.maxBounces = U(style, "max ray bounces", 6);
    st.overrideBounces = true;
    st.maxReflections = U(style, "max reflection bounces", 3);
    st.maxRefractions = U(style, "max transmission bounces", 3);
    // Contributions are given in percent: 1 becomes 0.01.
    st.minContribution = F(style, "min ray contribution", 1.0f) / 100.0f;
    st.minReflection = F(style, "min reflection ray contribution", 1.0f) / 100.0f;
    st.minTransmission = F(style, "min transmission ray contribution", 1.0f) / 100.0f;
    st.antiAlias = B(style, "anti aliasing", false);
    st.antiAliasAlpha = B(style, "anti alias alpha", true);
    st.imageQuality = std::min<std::uint32_t>(2, U(style, "wrapped image quality", 1));
    // A quality from 0 to 1 gives 1 to 16 samples. The default 0.5 makes 7.5, which rounds away
    // from zero to 8, so 9 samples.
    st.blurSamples = 1 + static_cast<std::uint32_t>(std::lround(15 * std::clamp(F(style, "blurred shader quality", 0.5f), 0.0f, 1.0f)));
    st.analytic = B(style, "analytic anti aliasing", false);
    st.analyticFeatures = U(style, "analytic anti aliasing features", 1);
    st.featureFollow = B(style, "feature following anti aliasing", false);
    st.alphaLimits = true;
    st.maxAlphas = U(style, "max alpha bounces", 8);
    st.minAlpha = F(style, "min alpha ray contribution", 1.0f) / 100.0f;
    // Low, medium and high shader quality: half, as many and twice the
    // samples of soft shadows and area and line lights.
    st.lightSampleScale = std::array<float, 3>{0.5f, 1.0f, 2.0f}[std::min<std::uint32_t>(2, U(style, "shader quality", 1))];
    st.pixelThreshold = std::max(0.0f, F(style, "pixel threshold", 0.1f));
    // At least one sample is kept, so that a setting of 0 does not leave a pixel without any.
    st.oversampling = std::max<std::uint32_t>(1, U(style, "oversampling level", 1));
    return st;
  }
  if (prototype == "scanline" || prototype == "simple shaded") {
    st.transparency = st.reflections = false;
    st.maxBounces = 0;
    if (prototype == "scanline") {
      st.antiAlias = B(style, "anti aliasing", false);
      st.oversampling = std::max<std::uint32_t>(1, U(style, "oversampling level", 1));
    } else {
      st.shadows = false;
      st.lambert = true;
      // Facets show when smoothing is switched off, or when it is on with an effect of 0.
      st.faceted = !B(style, "use smoothing", true) || U(style, "smoothing effect", 1) == 0;
    }
    return st;
  }
  st.transparency = B(style, "transparency", true);
  st.reflections = B(style, "reflections", true);
  st.maxBounces = U(style, "max ray bounces", 6);
  // The default here is 5 percent, against 1 for the ray traced style.
  st.minContribution = F(style, "min ray contribution", 5.0f) / 100.0f;
  st.overrideBounces = B(style, "override global bounces", false);
  st.maxReflections = U(style, "max reflections", 3);
  st.maxRefractions = U(style, "max refractions", 3);
  st.antiAlias = B(style, "anti aliasing", false);
  st.antiAliasEdges = B(style, "anti alias edges", false);
  st.oversampling = std::max<std::uint32_t>(1, U(style, "oversampling level", 1));
  return st;
}

// Without between the nearest texel is taken; with it the four around the point are weighted by
// how near they are. The weights add up to 1 and the tint goes on last.
LiRgb LiTiledTexel(const std::uint8_t* texels, std::int32_t width, std::int32_t height, double u, double v,
                   const LiRgb& tint, bool between) {
  if (!between) return TiledTexel(texels, width, height, u, v, tint);
  // Texel centres lie half a texel in; the four around the point, repeated.
  const double x = (u - std::floor(u)) * width - 0.5, y = (1 - (v - std::floor(v))) * height - 0.5;
  const double x0 = std::floor(x), y0 = std::floor(y);
  const double sx = x - x0, sy = y - y0;
  auto wrap = [](double i, std::int32_t n) {
    const long long k = static_cast<long long>(i) % n;
    // The remainder of a negative number is negative in C++, so n is added: column -1 of 4 becomes
    // 3, and the seam between repeats is blended too.
    return static_cast<std::size_t>(k < 0 ? k + n : k);
  };
  LiRgb out = {0, 0, 0};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const double w = (i ? sx : 1 - sx) * (j ? sy : 1 - sy);
      if (w <= 0) continue;
      const std::uint8_t* t =
          &texels[(wrap(y0 + j, height) * static_cast<std::size_t>(width) + wrap(x0 + i, width)) * 4];
      // Each texel is made linear before it is weighted, so the blend is one of light and not of
      // stored bytes.
      for (int k = 0; k < 3; ++k) out[k] += static_cast<float>(w) * Linear(t[k]);
    }
  return {out[0] * tint[0], out[1] * tint[1], out[2] * tint[2]};
}

// A mask decides alone: a point is either open or closed, and the plain opacity is used only
// without one. A value equal to the threshold counts as closed, that is opaque.
LiRgb LiSurfaceOpacity(const LiSurface& s, const float p[3], const float n[3], const float primitive[2]) {
  if (s.maskTexels.empty() || s.maskWidth <= 0 || s.maskHeight <= 0) return s.opacity;
  double u = 0, v = 0;
  LiTextureCoordinates(s.space, p, n, primitive, u, v);
  const float value = s.maskByAlpha ? TiledAlpha(s.maskTexels.data(), s.maskWidth, s.maskHeight, u, v)
                                    : TiledBrightness(s.maskTexels.data(), s.maskWidth, s.maskHeight, u, v);
  return value < s.maskThreshold ? LiRgb{0, 0, 0} : LiRgb{1, 1, 1};
}

LiRgb LiSurfaceColour(const LiSurface& s, double u, double v) {
  if (s.colourKind == 1) {
    const double k = s.squares / (s.checkerScale > 0 ? s.checkerScale : 1);
    // With 8 squares and a scale of 1, the point (0.3, 0.1) lies in cells 2 and 0; the sum is even
    // and gives the first colour. Using floor and not a cast keeps the pattern alternating across
    // zero.
    const long long cell = static_cast<long long>(std::floor(u * k)) + static_cast<long long>(std::floor(v * k));
    return (cell & 1) ? s.second : s.colour;
  }
  if (s.colourKind == 2) {
    return TiledTexel(s.texels.data(), s.texWidth, s.texHeight, u, v, s.colour);
  }
  if (s.colourKind == 3) {
    // Cells of the scale's side; each line, the grid size's part of a cell
    // wide, runs along the cells' borders.
    const double cell = s.checkerScale > 0 ? s.checkerScale : 1;
    const auto onLine = [&](double t) {
      const double f = t / cell - std::floor(t / cell);
      // Half the line lies on each side of the border: a size of 0.1 colours the first and the
      // last 0.05 of a cell. A size of 0 draws nothing.
      return f < s.gridSize / 2 || f > 1 - s.gridSize / 2;
    };
    return onLine(u) || onLine(v) ? s.second : s.colour;
  }
  return s.colour;
}

bool LiDecalPictureAt(const LiDecalLayer& d, double u, double v, double& pu, double& pv) {
  pu = (u - d.uMin) / (d.uMax - d.uMin);
  pv = (v - d.vMin) / (d.vMax - d.vMin);
  return !d.cropped || (pu >= 0 && pu <= 1 && pv >= 0 && pv <= 1);
}

bool LiDecalWithinReach(const LiTextureSpace& t, const float p[3]) {
  // Planar and uv spaces have no reach, and a reach of 0 means no limit.
  if (!(t.reach > 0) || (t.kind != LiSpace::kSpherical && t.kind != LiSpace::kCylindrical)) return true;
  const double d[3] = {p[0] - t.centre[0], p[1] - t.centre[1], p[2] - t.centre[2]};
  // Squares are compared, which saves the root. The reach is a ball about the centre for the
  // cylindrical space as well.
  return d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= t.reach * t.reach;
}

// Multiplies the layer's opacity by the picture's alpha; the mask can then only take the decal
// away, not thin it. The texels and the mask are read at the same picture point.
float LiDecalCoverage(const LiDecalLayer& d, double pu, double pv) {
  float opacity = d.opacity;
  // A picture's own transparency lets the colour below show.
  if (d.colourKind == 2 && d.texWidth > 0 && d.texHeight > 0)
    opacity *= TiledAlpha(d.texels.data(), d.texWidth, d.texHeight, pu, pv);
  if (!d.maskTexels.empty() && d.maskWidth > 0 && d.maskHeight > 0) {
    const float value = d.maskByAlpha ? TiledAlpha(d.maskTexels.data(), d.maskWidth, d.maskHeight, pu, pv)
                                      : TiledBrightness(d.maskTexels.data(), d.maskWidth, d.maskHeight, pu, pv);
    if (value < d.maskThreshold) opacity = 0;
  }
  return opacity;
}

// Starts from the surface's colour and lays the decals over it in list order, so the last one ends
// on top. Each decal finds its place through its own space, while u and v apply to the base colour
// only.
LiRgb LiSurfaceColourAt(const LiSurface& s, double u, double v, const float p[3], const float n[3],
                        const float primitive[2]) {
  LiRgb colour = LiSurfaceColour(s, u, v);
  for (std::size_t i = 0; i < s.decals.size() && i < s.decalSpaces.size(); ++i) {
    const LiDecalLayer& d = s.decals[i];
    double du = 0, dv = 0, pu = 0, pv = 0;
    // The cheap tests come first, so a point beyond the decal costs no texture lookup.
    if (!LiDecalWithinReach(s.decalSpaces[i], p)) continue;
    LiTextureCoordinates(s.decalSpaces[i], p, n, primitive, du, dv);
    if (!LiDecalPictureAt(d, du, dv, pu, pv)) continue;
    const float opacity = LiDecalCoverage(d, pu, pv);
    if (opacity <= 0) continue;
    // The texels are read in place: a copy per point would cost the picture.
    const LiRgb top = d.colourKind == 2 && d.texWidth > 0 && d.texHeight > 0
                          ? TiledTexel(d.texels.data(), d.texWidth, d.texHeight, pu, pv, d.colour)
                          : d.colour;
    // Here top covers by its opacity: at 0.25 the result is 0.75 of the colour so far and 0.25 of
    // the decal.
    for (std::size_t k = 0; k < 3; ++k) colour[k] = colour[k] * (1 - opacity) + top[k] * opacity;
  }
  return colour;
}

// Finds where a point falls in the picture. In the plane spaces the scale is the size of one
// picture, so a point 3 from the origin with a scale of 2 gives 1.5; the uv space multiplies by
// its scale instead. ReadSpace must have replaced zero scales.
void LiTextureCoordinates(const LiTextureSpace& t, const float p[3], const float n[3], const float primitive[2],
                          double& u, double& v) {
  const double q[3] = {p[0] - t.origin[0], p[1] - t.origin[1], p[2] - t.origin[2]};
  LiSpace kind = t.kind;
  if (kind == LiSpace::kAutoAxis) {
    const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
    // The axis nearest to the normal is dropped, so the picture is projected with the least
    // stretch. On a tie x goes before y and y before z.
    kind = ax >= ay && ax >= az ? LiSpace::kXPlane : ay >= az ? LiSpace::kYPlane : LiSpace::kZPlane;
  }
  switch (kind) {
    case LiSpace::kPrimitive: u = primitive[0]; v = primitive[1]; return;
    case LiSpace::kUv:
      u = primitive[0] * t.scale[0] + t.offset[0];
      v = primitive[1] * t.scale[1] + t.offset[1];
      return;
    case LiSpace::kXPlane: u = q[1] / t.scale[0]; v = q[2] / t.scale[1]; return;
    case LiSpace::kYPlane: u = q[0] / t.scale[0]; v = q[2] / t.scale[1]; return;
    case LiSpace::kZPlane: u = q[0] / t.scale[0]; v = q[1] / t.scale[1]; return;
    case LiSpace::kSpherical:
    case LiSpace::kCylindrical: {
      const double c[3] = {p[0] - t.centre[0], p[1] - t.centre[1], p[2] - t.centre[2]};
      const double w[3] = {t.axis[0], t.axis[1], t.axis[2]};
      auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
      // Round the axis u starts at the origin's side; an origin on the axis
      // leaves a side of the axis's own.
      const double o[3] = {t.origin[0] - t.centre[0], t.origin[1] - t.centre[1], t.origin[2] - t.centre[2]};
      const double oAlong = dot(o, w);
      // The origin's offset without its part along the axis: it points from the axis to the side
      // where u is 0.
      double a[3] = {o[0] - oAlong * w[0], o[1] - oAlong * w[1], o[2] - oAlong * w[2]};
      double la = std::sqrt(dot(a, a));
      // The limit grows with the origin's distance, so rounding in large coordinates is not taken
      // for a real side.
      if (!(la > 1e-9 * (1 + std::sqrt(dot(o, o))))) {
        const double other[3] = {std::fabs(w[0]) < 0.9 ? 1.0 : 0.0, std::fabs(w[0]) < 0.9 ? 0.0 : 1.0, 0.0};
        a[0] = other[1] * w[2] - other[2] * w[1];
        a[1] = other[2] * w[0] - other[0] * w[2];
        a[2] = other[0] * w[1] - other[1] * w[0];
        la = std::sqrt(dot(a, a));
      }
      for (double& x : a) x /= la;
      // The axis crossed with a gives the direction a quarter turn further on. For the axis z and
      // the origin on +x that is +y.
      const double b[3] = {w[1] * a[2] - w[2] * a[1], w[2] * a[0] - w[0] * a[2], w[0] * a[1] - w[1] * a[0]};
      const double along = dot(c, w);
      // In that same setup a point on +y gets a quarter turn, 0.25. Negative angles are moved up
      // by 1, so the turn runs from 0 to 1 and its seam lies at the origin's side.
      double around = std::atan2(dot(c, b), dot(c, a)) / (2 * std::numbers::pi);
      if (around < 0) around += 1;
      u = around / t.scale[0];
      if (kind == LiSpace::kCylindrical && t.acrossAxis) {
        // From the origin at the picture's top left: its width along the
        // axis, its height round it the way the turn goes (down the
        // picture when the axis runs along its width to the right).
        const double down = around > 0.5 ? around - 1 : around;
        u = (along - oAlong) / t.scale[1];
        v = 1 - down / t.scale[0];
      } else if (kind == LiSpace::kCylindrical) {
        // At the origin's height v is 1, the top of the picture, and one scale further down the
        // axis it is 0.
        v = 1 + (along - oAlong) / t.scale[1];
      } else {
        const double r = std::sqrt(dot(c, c));
        // The share of the half circle from the south pole, 0.5 at the equator. The clamp keeps
        // rounding from leaving the range of asin, and a point at the centre counts as on the
        // equator.
        const double fromSouth = r > 0 ? std::asin(std::clamp(along / r, -1.0, 1.0)) / std::numbers::pi + 0.5 : 0.5;
        v = 1 + fromSouth / t.scale[1];
      }
      return;
    }
    case LiSpace::kArbitrary: {
      const double* w = nullptr;
      const double nn[3] = {t.axis[0], t.axis[1], t.axis[2]};
      w = nn;
      const double up[3] = {t.up[0], t.up[1], t.up[2]};
      // Up crossed with the normal points to the right for someone facing the surface: the normal
      // (0, -1, 0) and up (0, 0, 1) give (1, 0, 0).
      double r[3] = {up[1] * w[2] - up[2] * w[1], up[2] * w[0] - up[0] * w[2], up[0] * w[1] - up[1] * w[0]};
      const double lr = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
      // An up along the normal, or one of zero length, leaves no direction to the right, so the
      // world's x and y are used, without the scale.
      if (!(lr > 0)) {
        u = q[0];
        v = q[1];
        return;
      }
      for (double& x : r) x /= lr;
      // The true up within the plane, at right angles to r, even when the given up leans out of
      // the plane.
      const double s[3] = {w[1] * r[2] - w[2] * r[1], w[2] * r[0] - w[0] * r[2], w[0] * r[1] - w[1] * r[0]};
      // The origin is the picture's top-left corner, as a decal lays it:
      // v runs up from the corner one picture height below it.
      u = (q[0] * r[0] + q[1] * r[1] + q[2] * r[2]) / t.scale[0];
      v = 1 + (q[0] * s[0] + q[1] * s[1] + q[2] * s[2]) / t.scale[1];
      return;
    }
    default: u = primitive[0]; v = primitive[1]; return;
  }
}

// Fills out with the points a light is sampled from, replacing what it held. For a distant light
// they are directions, for the others positions, so the caller has to look at the kind. The
// rotation, in radians, shifts the pattern without changing the number of points.
void LiLightSamples(const LiLightSource& l, float rotation, std::vector<std::array<float, 3>>& out) {
  out.clear();
  const int n = std::max(1, l.samples);
  constexpr float kGolden = 2.39996323f;
  auto at = [&](float a, float b, const float* u, const float* v, const float* base) {
    out.push_back({base[0] + a * u[0] + b * v[0], base[1] + a * u[1] + b * v[1], base[2] + a * u[2] + b * v[2]});
  };
  if (l.kind == LiLightKind::kLine) {
    for (int k = 0; k < n; ++k) {
      // One point per equal piece of the line, in its middle when the rotation is 0: with 12
      // pieces the first is at 0.5 / 12. A full turn moves the points on by one piece, and fmod
      // brings the last one round to the start.
      const float t = std::fmod((k + 0.5f) / n + rotation / (2 * std::numbers::pi_v<float>) / n, 1.0f);
      out.push_back({l.location[0] + t * (l.end[0] - l.location[0]), l.location[1] + t * (l.end[1] - l.location[1]),
                     l.location[2] + t * (l.end[2] - l.location[2])});
    }
    return;
  }
  if (l.kind == LiLightKind::kArea) {
    // The grid is square, so the count may differ from the one asked for: 16 gives 4 by 4, while 5
    // gives 2 by 2.
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<float>(n)))));
    const float shift = rotation / (2 * std::numbers::pi_v<float>);
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) {
        // With 4 points a side and no shift, a takes the values -0.75, -0.25, 0.25 and 0.75, the
        // middles of four equal strips.
        const float a = 2 * std::fmod((i + shift) / side + 0.5f / side, 1.0f) - 1;
        const float b = 2 * std::fmod((j + 0.5f) / side + shift / side, 1.0f) - 1;
        at(a, b, l.axisU, l.axisV, l.location);
      }
    return;
  }
  // A light without softness is one point, whatever its sample count.
  if (l.softRadius <= 0 || n == 1) {
    out.push_back(l.kind == LiLightKind::kDistant ? std::array<float, 3>{l.direction[0], l.direction[1], l.direction[2]}
                                                   : std::array<float, 3>{l.location[0], l.location[1], l.location[2]});
    return;
  }
  // A disc across the light's direction (for a point light, across z).
  float d[3] = {l.direction[0], l.direction[1], l.direction[2]};
  if (l.kind == LiLightKind::kPoint) d[0] = 0, d[1] = 0, d[2] = 1;
  const float helper[3] = {std::fabs(d[0]) < 0.9f ? 1.0f : 0.0f, std::fabs(d[0]) < 0.9f ? 0.0f : 1.0f, 0};
  // The helper is kept away from d, so the product cannot vanish; u and v then span the disc at
  // right angles to d.
  float u[3] = {d[1] * helper[2] - d[2] * helper[1], d[2] * helper[0] - d[0] * helper[2], d[0] * helper[1] - d[1] * helper[0]};
  Normalise(u);
  const float v[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
  const float* base = l.kind == LiLightKind::kDistant ? l.direction : l.location;
  for (int k = 0; k < n; ++k) {
    // The root gives each point the same share of the disc's area. Without it the points would
    // crowd at the centre: the first of 4 lies at 0.35 of the radius, not at 0.125.
    const float r = l.softRadius * std::sqrt((k + 0.5f) / n);
    // Each point is turned on by about 137.5 degrees from the one before, which spreads them in a
    // spiral without spokes.
    const float angle = k * kGolden + rotation;
    // For a distant light the offset is added to a unit direction, so the result is slightly
    // longer than 1.
    at(r * std::cos(angle), r * std::sin(angle), u, v, base);
  }
}
