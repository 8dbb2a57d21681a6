/*
 * Builds and owns the contents of a scene for a rendering kit: primitives, lights, camera,
 * projection and output settings. The shape methods check their input, create kit primitives and
 * pass them through one shared step that attaches a material and enters them in the main list and
 * the edge list. MakeKitLists then turns these vectors into the list handles the kit takes, so it
 * has to run again after the vectors change. The setters for camera, projection and output refuse
 * bad values and keep the previous ones. Resetting releases the kit lists first, then the
 * primitives and lights behind them, then the materials, and the destructor goes through the same
 * reset.
 */
#include "rurarivadev/zolRenderWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "drafting/PictClass.h"
#include "math/FacetRecord.h"
#include "rurarivadev/DefaultMaterialFile.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolShader.h"

// Starts out null. A world that is destroyed while this points at it saves its settings and sets
// it back to null; other worlds leave it alone.
zolRenderWorld* REN2_pRenderWorld = nullptr;

namespace {

constexpr char kRenderWorldSource[] = "modeling/rurarivadev/render2";

// These guards are needed besides the range checks: a test such as !(radius > 0) already turns
// away a NaN, but positive infinity would pass it.
bool Finite(double v) { return std::isfinite(v); }
bool Finite(const Pt3D& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }
bool Finite(const DPt3D& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }

Pt3D Minus(const Pt3D& a, const Pt3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Lengths below this count as zero. It is an absolute limit in model units, used for the view and
// up vectors and for the axes of cones, cylinders and tori before they are normalized.
constexpr double kTiny = 1e-14;
// Sides of the mesh that stands for a truncated cone. With 32 sides it has 64 vertices, one ring
// of 32 at each end, and 32 four-sided faces.
constexpr int kFrustumSides = 32;

// Wraps the array so that F can return it by value. The temporary lives until the end of the full
// expression, so F(p).v is valid during the kit call it is written in and must not be stored for
// later.
struct Floats {
  float v[3];
};
Floats F(const Pt3D& p) { return {{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}}; }

void Fail(const char* text) { AssertFailed(text, kRenderWorldSource, __LINE__); }

// Null props are allowed and give the switches as RenderSwitches initializes them.
RenderSwitches SwitchesOf(const zolRenderProps* props) {
  RenderSwitches s;
  if (!props) return s;
  s.shadowCast = props->_ShadowCast;
  s.shadowReceive = props->_ShadowReceive;
  s.doubleSided = props->_DoubleSided;
  s.backdrop = props->_BackDrop;
  return s;
}
// A null result is a valid answer: _AddPrimitive then adds the primitive without attaching a
// material or a texture space.
zolRenderMaterial* MaterialOf(const zolRenderProps* props) { return props ? props->GetMaterial() : nullptr; }

void SetSwitches(LiPrimitive primitive, const RenderSwitches& s) {
  LiPrimitiveSetShadowCast(primitive, s.shadowCast ? 1 : 0);
  LiPrimitiveSetShadowReceive(primitive, s.shadowReceive ? 1 : 0);
  LiPrimitiveSetSidedness(primitive, s.doubleSided ? 1 : 0);
  LiPrimitiveSetBackDrop(primitive, s.backdrop ? 1 : 0);
}

// A cone cut at both ends: the kit's cones run to a point.
LiPrimitive MakeFrustum(const Pt3D& end1, double radius1, const Pt3D& end2, double radius2) {
  // The ends must differ, or there is no axis to normalize; AddCone has refused coinciding ends
  // before it calls this.
  const Pt3D axis = Minus(end2, end1).Normalized();
  // The helper must not be parallel to the axis, or the cross product below vanishes. An axis of
  // (1, 0, 0) takes the y axis; an axis of (0, 0, 1) takes the x axis.
  const Pt3D helper = std::fabs(axis.x) < 0.9 ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0};
  const Pt3D u = Pt3DCross(axis, helper).Normalized();
  // Needs no normalizing: axis and u are unit vectors at right angles, so their cross product has
  // length 1 as well.
  const Pt3D v = Pt3DCross(axis, u);
  std::vector<float> positions;
  positions.reserve(kFrustumSides * 6);
  for (int i = 0; i < kFrustumSides; ++i) {
    const double a = 2.0 * M_PI * i / kFrustumSides;
    const double c = std::cos(a), s = std::sin(a);
    // The two ends are interleaved: vertex 2 * i lies on the ring of end1 and 2 * i + 1 on the
    // ring of end2, at the same angle. The face indices below depend on this layout.
    for (int end = 0; end < 2; ++end) {
      const Pt3D& centre = end ? end2 : end1;
      const double r = end ? radius2 : radius1;
      positions.push_back(static_cast<float>(centre.x + r * (c * u.x + s * v.x)));
      positions.push_back(static_cast<float>(centre.y + r * (c * u.y + s * v.y)));
      positions.push_back(static_cast<float>(centre.z + r * (c * u.z + s * v.z)));
    }
  }
  std::vector<std::int32_t> sizes(kFrustumSides, 4), indices;
  for (int i = 0; i < kFrustumSides; ++i) {
    // The modulo closes the ring. For i = 31, j is 0 and the face is 62, 0, 1, 63, which joins the
    // last pair of vertices to the first. The corners run so that the right-hand rule gives a
    // normal pointing away from the axis.
    const int j = (i + 1) % kFrustumSides;
    indices.insert(indices.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i + 1});
  }
  const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, positions.data());
  return LiPrimitiveCreateMesh(kFrustumSides * 2, 1, &data, kFrustumSides, sizes.data(), indices.data());
}

}  // namespace

// A fourth vertex of -1 marks a triangle; any other value marks a four-sided facet, which counts
// as two. Three facets of which one is four-sided give 4. Null facets give 0. Indices are not
// checked here, so the result can exceed the number of triangles a mesh really gets.
std::int32_t RND2_CountTriangles(const FacetRecord* facets, std::int32_t count) {
  std::int32_t triangles = 0;
  for (std::int32_t i = 0; facets && i < count; ++i) triangles += facets[i].vertex[3] == -1 ? 1 : 2;
  return triangles;
}

// The settings are loaded in any case, but the default material is made only when RND2_WorldMade
// returns nonzero, a material file is named and its specification is valid. Otherwise
// defaultMaterial_ stays null, so code that uses it must allow for that.
zolRenderWorld::zolRenderWorld() {
  LoadSettings();
  sessionOwner_ = RND2_WorldMade();
  if (!sessionOwner_) return;
  const std::string file = RENU_DefaultMaterialFile();
  if (file.empty()) return;
  const zolMaterialSpec spec(file.c_str());
  if (spec.IsValid()) defaultMaterial_ = std::make_unique<zolRenderMaterial>(spec);
}

zolRenderWorld::~zolRenderWorld() {
  StopIIR();
  if (style_) LiShaderDestroy(style_);
  style_ = nullptr;
  lastPicture_.reset();
  defaultMaterial_.reset();
  ResetWorld();
  if (environment_) {
    LiEnvironmentDestroy(environment_);
    environment_ = nullptr;
  }
  // Only the main world keeps the user's choices; a preview world that
  // outlives it must not overwrite them.
  if (REN2_pRenderWorld == this) {
    SaveSettings();
    REN2_pRenderWorld = nullptr;
  }
  // Pairs with RND2_WorldMade in the constructor and comes last, after the kit handles above have
  // been destroyed. It is called whatever sessionOwner_ holds.
  RND2_WorldGone();
}

// Primitives go before the materials, because _AddPrimitive has attached material handles to them.
// Both resets run even if the first one reports a failure, and the result is 1 only when both
// succeeded.
std::int16_t zolRenderWorld::ResetWorld() {
  const std::int16_t primitives = ResetWorldPrimitives();
  const std::int16_t lights = ResetWorldLights();
  FreeMaterials();
  sharedLooks_.clear();
  defaultSpec_.reset();
  // Cleared together with defaultSpec_, so that the flag does not stand for a specification that
  // is already gone.
  defaultSpecRead_ = false;
  FreeEntities();
  return primitives && lights ? 1 : 0;
}

// A list that cannot be released is reported and makes the result 0, but the cleanup goes on: the
// handles are set to null and the vectors emptied all the same.
std::int16_t zolRenderWorld::ResetWorldPrimitives() {
  std::int16_t result = 1;
  if (kitPrimitives_ && LiPrimitiveReferenceDestroy(kitPrimitives_, 0) != LI_OK) {
    Fail("ResetWorldPrimitives.LiPrimitiveReferenceDestroy() failed");
    result = 0;
  }
  if (kitEdgePrimitives_ && LiPrimitiveReferenceDestroy(kitEdgePrimitives_, 0) != LI_OK) {
    Fail("ResetWorldPrimitives3D.LiPrimitiveReferenceDestroy() failed");
    result = 0;
  }
  kitPrimitives_ = kitEdgePrimitives_ = nullptr;
  // Takes the list away from the kit before the primitives on it are destroyed.
  LiPrimitiveListSet(nullptr);
  // The world made what its lists hold; the emitter shapes stay their
  // slots' (the edge pass holds a part of the same primitives).
  for (LiPrimitive p : primitives_)
    if (!keptPrimitives_.count(p) && !entityPrimitives_.count(p)) LiPrimitiveDestroy(p);
  // The order matters here. Swapping with an empty temporary moves the old contents into it, and
  // they are destroyed at the end of this statement; only then may the next line release the
  // memory blocks they were allocated from. Calling clear() alone could leave the container
  // holding storage in released blocks.
  decltype(entityPrimitives_)(&entityPrimitiveBlocks_).swap(entityPrimitives_);
  entityPrimitiveBlocks_.release();
  primitives_.clear();
  edgePrimitives_.clear();
  return result;
}

std::int16_t zolRenderWorld::ResetWorldLights() {
  std::int16_t result = 1;
  if (kitLights_ && LiShaderReferenceDestroy(kitLights_, 0) != LI_OK) {
    Fail("ResetWorldLights.LiShaderReferenceDestroy() failed");
    result = 0;
  }
  kitLights_ = nullptr;
  // Cleared before the lights are destroyed, so that it cannot be left pointing at one of them.
  DefaultAmbientLight = nullptr;
  LiLightListSet(nullptr);
  while (!lights_.empty()) {
    // The shadow data is released through the light's shader, so this has to come before
    // pop_back() destroys the light that hands the shader out.
    if (LiShader shader = lights_.back()->GetShader()) LiLightDestroyShadow(shader);
    lights_.pop_back();
  }
  for (LiEmissionSet set : emissionSets_) LiEmissionSetDestroy(set);
  emissionSets_.clear();
  return result;
}

// Rebuilds the three kit lists from the vectors. The old handles are released first, so repeated
// calls do not pile up lists. An empty vector leaves its handle null and still counts as success;
// the result is 0 when a list that has entries could not be created.
std::int16_t zolRenderWorld::MakeKitLists() {
  if (kitPrimitives_) LiPrimitiveReferenceDestroy(kitPrimitives_, 0);
  if (kitEdgePrimitives_) LiPrimitiveReferenceDestroy(kitEdgePrimitives_, 0);
  if (kitLights_) LiShaderReferenceDestroy(kitLights_, 0);
  kitPrimitives_ = kitEdgePrimitives_ = nullptr;
  kitLights_ = nullptr;
  if (!primitives_.empty())
    kitPrimitives_ = LiPrimitiveListCreate(static_cast<std::int32_t>(primitives_.size()), primitives_.data());
  if (!edgePrimitives_.empty())
    kitEdgePrimitives_ =
        LiPrimitiveListCreate(static_cast<std::int32_t>(edgePrimitives_.size()), edgePrimitives_.data());
  // Lights without a shader are left out, so the kit list can be shorter than lights_. The check
  // at the end therefore looks at this vector and not at lights_.
  std::vector<LiShader> shaders;
  for (const auto& light : lights_)
    if (light->GetShader()) shaders.push_back(light->GetShader());
  if (!shaders.empty()) kitLights_ = LiShaderListCreate(static_cast<std::int32_t>(shaders.size()), shaders.data());
  const bool made = (primitives_.empty() || kitPrimitives_) && (edgePrimitives_.empty() || kitEdgePrimitives_) &&
                    (shaders.empty() || kitLights_);
  return made ? 1 : 0;
}

// Returns 0 without touching the stored camera when a value is not finite, the eye and reference
// coincide, or the up vector is null or along the view. A caller can therefore try several up
// vectors in turn and stop at the first one accepted.
std::int16_t zolRenderWorld::SetViewCamera(const DPt3D& eye, const DPt3D& reference, const DPt3D& up) {
  if (!Finite(eye) || !Finite(reference) || !Finite(up)) return 0;
  const double vx = double(reference.x) - eye.x, vy = double(reference.y) - eye.y, vz = double(reference.z) - eye.z;
  const double view = Length(vx, vy, vz);
  const double upLength = Length(up.x, up.y, up.z);
  if (view < kTiny || upLength < kTiny) return 0;
  // The up vector must leave the view direction to fix the picture's roll.
  const double cx = vy * up.z - vz * up.y, cy = vz * up.x - vx * up.z, cz = vx * up.y - vy * up.x;
  // The length of the cross product is view * upLength * sin(angle), so the limit applies to the
  // sine whatever the lengths are. Looking from (0, 0, 5) to the origin with up (0, 0, 10) gives 0
  // and is refused; with up (0, 1, 0) it gives 5, far above 5e-9, and is accepted.
  if (Length(cx, cy, cz) < 1e-9 * view * upLength) return 0;
  eye_ = eye;
  reference_ = reference;
  up_ = up;
  return 1;
}

void zolRenderWorld::GetViewCamera(DPt3D* eye, DPt3D* reference, DPt3D* up) const {
  if (eye) *eye = eye_;
  if (reference) *reference = reference_;
  if (up) *up = up_;
}

std::int16_t zolRenderWorld::SetProjection(std::int16_t kind) {
  if (kind != kProjectionPerspective && kind != kProjectionOrthographic) return 0;
  projection_ = kind;
  return 1;
}

std::int16_t zolRenderWorld::SetOrthoFieldOfView(double size) {
  // Written as !(size > 0) so that a NaN is refused along with zero and negative sizes; the second
  // test refuses infinity.
  if (!(size > 0) || !Finite(size)) return 0;
  orthoSize_ = size;
  return 1;
}

void zolRenderWorld::SetPerspFieldOfView(double angle) {
  // A pinhole sees less than a half space.
  if (angle > 0 && angle < 180) perspAngle_ = angle;
}

// Enters the primitive in the lists and attaches its look, or changes neither list. On failure the
// primitive still belongs to the caller, who has to destroy it; on success the world destroys it
// at the next reset, unless it is among the kept or entity primitives.
std::int16_t zolRenderWorld::_AddPrimitive(LiPrimitive primitive, zolRenderMaterial* material,
                                           std::int16_t addToEdgePass) {
  if (!primitive) return 0;
  LiMaterial kitMaterial = material ? material->GetMaterial() : nullptr;
  LiShader textureSpace = material ? material->TxSpaceKitShader() : nullptr;
  std::int16_t result = 1;
  // Record which push_back succeeded. If the second one runs out of memory, only the first list
  // has an entry to take back.
  bool inMain = false, inEdge = false;
  try {
    primitives_.push_back(primitive);
    inMain = true;
    if (addToEdgePass) {
      edgePrimitives_.push_back(primitive);
      inEdge = true;
    }
  } catch (const std::bad_alloc&) {
    Fail("_AddPrimitive._Primitives.Add() failed");
    result = 0;
  }
  if (result) {
    // A kit material takes precedence. The texture space shader is set on the primitive directly
    // only when the material has no kit material to offer.
    if (kitMaterial) {
      if (LiPrimitiveSetMaterial(primitive, kitMaterial) != LI_OK) {
        Fail("_AddPrimitive.LiPrimitiveSetMaterial() failed");
        result = 0;
      }
    } else if (textureSpace && LiPrimitiveSetTextureSpace(primitive, textureSpace) != LI_OK) {
      Fail("_AddPrimitive.LiPrimitiveSetTextureSpace() failed");
      result = 0;
    }
  }
  if (!result) {
    // pop_back() removes the right entry because the primitive was the last one appended and
    // nothing has been added since.
    if (inMain) primitives_.pop_back();
    if (inEdge) edgePrimitives_.pop_back();
  }
  return result;
}

// Takes over the primitive whatever the outcome, so callers must not use or destroy the handle
// after a 0. Null is accepted and gives 0, which lets callers nest the kit's create call directly
// in the argument list.
std::int16_t zolRenderWorld::AddKitPrimitive(LiPrimitive primitive, zolRenderMaterial* material,
                                             const RenderSwitches& s, const char* label) {
  if (!primitive) return 0;
  SetSwitches(primitive, s);
  if (_AddPrimitive(primitive, material, 1)) return 1;
  // Refused: nothing else holds it.
  LiPrimitiveDestroy(primitive);
  if (label) Fail(label);
  return 0;
}

std::int16_t zolRenderWorld::AddSphere(const Pt3D& centre, double radius, zolRenderMaterial* material,
                                       const RenderSwitches& s) {
  if (!Finite(centre) || !Finite(radius) || !(radius > 0)) return 0;
  return AddKitPrimitive(LiPrimitiveCreateSphere(F(centre).v, static_cast<float>(radius)), material, s, nullptr);
}

// Picks the body by the radii: (2, 0) is a pointed cone, (0, 3) the same with its ends swapped,
// (2, 2) a cylinder and (2, 1) a frustum mesh. Each end with a positive radius then gets a disk as
// its cap, so (2, 1) adds three primitives and (2, 0) two. Negative radii are refused, and so are
// two zero ones.
std::int16_t zolRenderWorld::AddCone(const Pt3D& end1, double radius1, const Pt3D& end2, double radius2,
                                     zolRenderMaterial* material, const RenderSwitches& s) {
  if (!Finite(end1) || !Finite(end2) || !Finite(radius1) || !Finite(radius2)) return 0;
  // Runs from end2 to end1, so its direction is the outward normal of the cap at end1 and its
  // negation that of the cap at end2.
  const Pt3D axis = Minus(end1, end2);
  if (axis.Length() < kTiny || radius1 < 0 || radius2 < 0 || !(radius1 > 0 || radius2 > 0)) return 0;
  LiPrimitive cone = nullptr;
  if (radius2 <= 0)
    cone = LiPrimitiveCreateCone(F(end1).v, F(end2).v, static_cast<float>(radius1));
  else if (radius1 <= 0)
    cone = LiPrimitiveCreateCone(F(end2).v, F(end1).v, static_cast<float>(radius2));
  else if (radius1 == radius2)
    cone = LiPrimitiveCreateCylinder(F(end1).v, F(end2).v, static_cast<float>(radius1));
  else
    cone = MakeFrustum(end1, radius1, end2, radius2);
  // Without a body no caps are added. Once the body is in, the result is 1 whether or not the caps
  // could be made.
  if (!AddKitPrimitive(cone, material, s, nullptr)) return 0;
  const Pt3D normal = axis.Normalized();
  if (radius1 > 0)
    AddKitPrimitive(LiPrimitiveCreateDisk(F(end1).v, F(normal).v, static_cast<float>(radius1), 0.0f), material, s,
                    nullptr);
  if (radius2 > 0)
    AddKitPrimitive(LiPrimitiveCreateDisk(F(end2).v, F(normal.Negated()).v, static_cast<float>(radius2), 0.0f),
                    material, s, nullptr);
  return 1;
}

std::int16_t zolRenderWorld::AddCylinder(const Pt3D& end1, const Pt3D& end2, double radius, zolRenderMaterial* material,
                                         const RenderSwitches& s) {
  if (!Finite(end1) || !Finite(end2) || !Finite(radius) || !(radius > 0)) return 0;
  const Pt3D axis = Minus(end1, end2);
  if (axis.Length() < kTiny) return 0;
  const float r = static_cast<float>(radius);
  // The kit cylinder is the side wall alone, so two disks close it and one call adds up to three
  // primitives. As with the cone, the result follows the wall and not the disks.
  if (!AddKitPrimitive(LiPrimitiveCreateCylinder(F(end1).v, F(end2).v, r), material, s, nullptr)) return 0;
  const Pt3D normal = axis.Normalized();
  AddKitPrimitive(LiPrimitiveCreateDisk(F(end1).v, F(normal).v, r, 0.0f), material, s, nullptr);
  AddKitPrimitive(LiPrimitiveCreateDisk(F(end2).v, F(normal.Negated()).v, r, 0.0f), material, s, nullptr);
  return 1;
}

std::int16_t zolRenderWorld::AddTorus(const Pt3D& centre, const Pt3D& axis, double radius1, double radius2,
                                      zolRenderMaterial* material, const RenderSwitches& s) {
  if (!Finite(centre) || !Finite(axis) || !Finite(radius1) || !Finite(radius2)) return 0;
  if (axis.Length() < kTiny || !(radius1 > 0) || !(radius2 > 0)) return 0;
  // The kit call takes radius2 before radius1, the reverse of this method's own order.
  return AddKitPrimitive(LiPrimitiveCreateTorus(F(centre).v, F(axis).v, static_cast<float>(radius2),
                                                static_cast<float>(radius1)),
                         material, s, nullptr);
}

std::int16_t zolRenderWorld::AddBox(const Pt3D& corner, double sizeX, double sizeY, double sizeZ,
                                    zolRenderMaterial* material, const RenderSwitches& s) {
  return _AddBox(corner, sizeX, sizeY, sizeZ, material, s);
}

std::int16_t zolRenderWorld::_AddBox(const Pt3D& corner, double sizeX, double sizeY, double sizeZ,
                                     zolRenderMaterial* material, const RenderSwitches& s) {
  if (!Finite(corner) || !Finite(sizeX) || !Finite(sizeY) || !Finite(sizeZ)) return 0;
  // A box without thickness is refused: some of its faces would have no area, and the division by
  // the normal's length below would be a division by zero.
  if (sizeX == 0 || sizeY == 0 || sizeZ == 0) return 0;
  Pt3D c = corner;
  // A negative size extends the box to the other side of the corner. With c.x = 5 and sizeX = -2
  // the corner moves to 3 and the width becomes 2, so the box covers 3 to 5 and the faces keep
  // their outward winding.
  if (sizeX < 0) c.x += sizeX;
  if (sizeY < 0) c.y += sizeY;
  if (sizeZ < 0) c.z += sizeZ;
  const double a = std::fabs(sizeX), b = std::fabs(sizeY), h = std::fabs(sizeZ);
  const Pt3D corners[8] = {{c.x, c.y, c.z},         {c.x + a, c.y, c.z},         {c.x + a, c.y, c.z + h},
                           {c.x, c.y, c.z + h},     {c.x, c.y + b, c.z},         {c.x + a, c.y + b, c.z},
                           {c.x + a, c.y + b, c.z + h}, {c.x, c.y + b, c.z + h}};
  static constexpr std::int32_t kSizes[6] = {4, 4, 4, 4, 4, 4};
  // Six faces of four corner numbers, each ordered so that the cross product of its edges points
  // out of the box. The first face, 1, 5, 6, 2, has edges (0, b, 0) and (0, 0, h), whose product
  // (b * h, 0, 0) points along +x. Reordering a face would turn its normal inward.
  static constexpr std::int32_t kFaces[24] = {1, 5, 6, 2, 0, 3, 7, 4, 2, 6, 7, 3, 0, 4, 5, 1, 4, 7, 6, 5, 0, 1, 2, 3};
  // Four corners of its own for each side, with the side's normal: the
  // sides are shaded flat, and the kit lays a texture on each of them.
  float positions[72], normals[72];
  std::int32_t indices[24];
  for (int face = 0; face < 6; ++face) {
    const Pt3D& p0 = corners[kFaces[4 * face]];
    const Pt3D& p1 = corners[kFaces[4 * face + 1]];
    const Pt3D& p3 = corners[kFaces[4 * face + 3]];
    const Pt3D e1{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, e2{p3.x - p0.x, p3.y - p0.y, p3.z - p0.z};
    Pt3D normal{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    normal = {normal.x / length, normal.y / length, normal.z / length};
    for (int k = 0; k < 4; ++k) {
      const int vertex = 4 * face + k;
      // No vertex is shared between faces, so the indices simply count from 0 to 23.
      indices[vertex] = vertex;
      for (int c = 0; c < 3; ++c) {
        positions[3 * vertex + c] = F(corners[kFaces[vertex]]).v[c];
        normals[3 * vertex + c] = F(normal).v[c];
      }
    }
  }
  const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, positions),
                                LiMakeVertexData(LI_DATA_NORMAL, normals)};
  LiPrimitive mesh = LiPrimitiveCreateMesh(24, 2, data, 6, kSizes, indices);
  if (!mesh) return 0;
  // _AddPrimitive leaves a refused primitive with the caller, so the mesh has to be destroyed
  // here.
  if (!_AddPrimitive(mesh, material, 1)) {
    LiPrimitiveDestroy(mesh);
    return 0;
  }
  SetSwitches(mesh, s);
  return 1;
}

std::int16_t zolRenderWorld::AddTriFacet(const float points[3][3], const float normals[3][3],
                                         zolRenderMaterial* material, const RenderSwitches& s) {
  if (!points || !normals) return 0;
  // Flat copies of the two 3 by 3 tables, one run of nine floats for each vertex attribute.
  float positions[9], directions[9];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      positions[3 * i + k] = points[i][k];
      directions[3 * i + k] = normals[i][k];
    }
  const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, positions),
                                   LiMakeVertexData(LI_DATA_NORMAL, directions)};
  return AddKitPrimitive(LiPrimitiveCreatePolygon(3, 2, data), material, s, nullptr);
}

// Adds one mesh with shared vertices when there are as many normals as points, and separate
// triangles otherwise. A facet with an index out of range is skipped and turns the result to 0
// while the others are still added, so 0 does not mean that nothing was added.
std::int16_t zolRenderWorld::AddTriFacetMesh(const FacetRecord* facets, std::int32_t facetCount,
                                             const float (*points)[3], std::int32_t pointCount,
                                             const float (*normals)[3], std::int32_t normalCount,
                                             zolRenderMaterial* material, const RenderSwitches& s) {
  if (!facets || !points || !normals || facetCount <= 0 || normalCount <= 0 || pointCount < 3) return 0;
  auto inside = [](int index, std::int32_t count) { return index >= 0 && index < count; };
  std::int16_t result = 1;
  // Equal counts are taken to mean that normal i belongs to point i. The facets' own normal
  // indices are not read on this path.
  if (pointCount == normalCount) {
    std::vector<std::int32_t> indices;
    indices.reserve(static_cast<std::size_t>(RND2_CountTriangles(facets, facetCount)) * 3);
    for (std::int32_t f = 0; f < facetCount; ++f) {
      const int* v = facets[f].vertex;
      if (!inside(v[0], pointCount) || !inside(v[1], pointCount) || !inside(v[2], pointCount) ||
          (v[3] != -1 && !inside(v[3], pointCount))) {
        result = 0;
        continue;
      }
      indices.insert(indices.end(), {v[0], v[1], v[2]});
      // Splits a four-sided facet along the diagonal between its first and third corners: 0, 1, 2,
      // 3 becomes the triangles 0, 1, 2 and 2, 3, 0, both with the winding of the facet.
      if (v[3] != -1) indices.insert(indices.end(), {v[2], v[3], v[0]});
    }
    const std::int32_t triangles = static_cast<std::int32_t>(indices.size() / 3);
    // Reached when every facet was skipped; no mesh is created from an empty index list.
    if (triangles == 0) return 0;
    const std::vector<std::int32_t> sizes(static_cast<std::size_t>(triangles), 3);
    const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, points[0]),
                                     LiMakeVertexData(LI_DATA_NORMAL, normals[0])};
    LiPrimitive mesh = LiPrimitiveCreateMesh(pointCount, 2, data, triangles, sizes.data(), indices.data());
    return AddKitPrimitive(mesh, material, s, nullptr) ? result : 0;
  }
  for (std::int32_t f = 0; f < facetCount; ++f) {
    const int* v = facets[f].vertex;
    const int* n = facets[f].normal;
    const bool fourth = v[3] != -1;
    bool ok = inside(v[0], pointCount) && inside(v[1], pointCount) && inside(v[2], pointCount) &&
              inside(n[0], normalCount) && inside(n[1], normalCount) && inside(n[2], normalCount);
    // A fourth normal of -1 means that none is given and the third one is used. The check has to
    // make the same choice as the copy further down, or it would test a different index from the
    // one read.
    if (fourth) ok = ok && inside(v[3], pointCount) && inside(n[3] == -1 ? n[2] : n[3], normalCount);
    if (!ok) {
      result = 0;
      continue;
    }
    float p[3][3], q[3][3];
    // Copies one point and one normal into a corner of the current triangle. It does no range
    // check of its own, so it may run only after ok has been established for the whole facet.
    auto take = [&](int corner, int vi, int ni) {
      for (int k = 0; k < 3; ++k) {
        p[corner][k] = points[vi][k];
        q[corner][k] = normals[ni][k];
      }
    };
    take(0, v[0], n[0]);
    take(1, v[1], n[1]);
    take(2, v[2], n[2]);
    if (!AddTriFacet(p, q, material, s)) {
      Fail("AddTriFacetMesh.AddTriFacet() failed");
      result = 0;
    }
    if (!fourth) continue;
    // The second half of a four-sided facet: (c, d, a), the fourth normal
    // when there is one.
    take(0, v[2], n[2]);
    // Corner d, with the third normal in place of a missing fourth one.
    take(1, v[3], n[3] == -1 ? n[2] : n[3]);
    take(2, v[0], n[0]);
    if (!AddTriFacet(p, q, material, s)) {
      Fail("AddTriFacetMesh.AddTriFacet() failed");
      result = 0;
    }
  }
  return result;
}

// This overload and those below split the props into a material and switches and pass them on, so
// the checks and ownership rules are those of the methods they call. Null props give no material
// and the default switches.
std::int16_t zolRenderWorld::AddSphere(const Pt3D& centre, double radius, const zolRenderProps* props) {
  return AddSphere(centre, radius, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddCone(const Pt3D& end1, double radius1, const Pt3D& end2, double radius2,
                                     const zolRenderProps* props) {
  return AddCone(end1, radius1, end2, radius2, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddCylinder(const Pt3D& end1, const Pt3D& end2, double radius,
                                         const zolRenderProps* props) {
  return AddCylinder(end1, end2, radius, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddTorus(const Pt3D& centre, const Pt3D& axis, double radius1, double radius2,
                                      const zolRenderProps* props) {
  return AddTorus(centre, axis, radius1, radius2, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddBox(const Pt3D& corner, double sizeX, double sizeY, double sizeZ,
                                    const zolRenderProps* props) {
  return _AddBox(corner, sizeX, sizeY, sizeZ, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddTriFacet(const float points[3][3], const float normals[3][3],
                                         const zolRenderProps* props) {
  return AddTriFacet(points, normals, MaterialOf(props), SwitchesOf(props));
}
std::int16_t zolRenderWorld::AddTriFacetMesh(const FacetRecord* facets, std::int32_t facetCount,
                                             const float (*points)[3], std::int32_t pointCount,
                                             const float (*normals)[3], std::int32_t normalCount,
                                             const zolRenderProps* props) {
  return AddTriFacetMesh(facets, facetCount, points, pointCount, normals, normalCount, MaterialOf(props),
                         SwitchesOf(props));
}

std::int16_t zolRenderWorld::SetForeground(const zolShaderInfo* shader) {
  if (!shader || LiForegroundSet(shader->GetShader()) != LI_OK) return 0;
  // Recorded only after the kit has accepted the shader, so a refused one does not replace the
  // previous entry.
  foreground_ = shader;
  return 1;
}

std::int16_t zolRenderWorld::SetBackground(const zolShaderInfo* shader) {
  if (!shader || LiBackgroundSet(shader->GetShader()) != LI_OK) return 0;
  background_ = shader;
  return 1;
}

std::int16_t zolRenderWorld::SetOutputFileName(const char* path) {
  const std::string text = path ? path : "";
  // The length must stay below the limit, which leaves room for a terminating zero in a buffer of
  // kRenderOutputPathSize characters. A path that is too long is refused and not cut, and the
  // previous name stays. A null path counts as an empty name.
  if (text.size() >= static_cast<std::size_t>(kRenderOutputPathSize)) return 0;
  outputFile_ = text;
  return 1;
}

std::int16_t zolRenderWorld::SetOutputFileType(std::int16_t type) {
  // The renderer's own file types, and every other picture type the last
  // picture can be saved as.
  const std::vector<std::int16_t> pictures = SavablePictureTypes();
  const bool known = type == 12 || (type >= 19 && type <= 23) || type == 28 || type == 29 ||
                     std::find(pictures.begin(), pictures.end(), type) != pictures.end();
  // An unknown type leaves the earlier choice in place.
  if (!known) return 0;
  outputType_ = type;
  return 1;
}

