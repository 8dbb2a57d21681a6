#pragma once
// The light entity (kind 25): one light source of the model, its kind in the
// subtype byte. Distant, point, spot and ambient lights hold two defining
// points, the position and the target; a line light the points of its
// polyline (kept as display points when read from a file); an area light
// the vertices of its first face followed by one normal tip per normal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "math/FaceList.h"
#include "math/pt3d.h"

namespace LightKind {
constexpr std::uint8_t kDistant = 0;
constexpr std::uint8_t kPoint = 1;
constexpr std::uint8_t kSpot = 2;
constexpr std::uint8_t kAmbient = 4;
constexpr std::uint8_t kLine = 5;
constexpr std::uint8_t kArea = 6;
}  // namespace LightKind

// Whether the code names a light kind (3 does not).
bool IsLightKind(int kind);

// The settings of a light, copied as one block. RenderHandle is the
// renderer's object for the light: never saved, never copied.
struct LightBlock {
  std::int16_t On = 1;
  std::int16_t ShowShape = 1;
  void* RenderHandle = nullptr;
  double Intensity = 0.75;
  // 1 none, 2 clamped linear, 3 clamped quadratic, 4 unclamped linear,
  // 5 unclamped quadratic.
  std::int16_t Attenuation = 1;
  std::int16_t CastsShadows = 1;
  std::int16_t ShadowOption = 0;
  // 1 hard, 2 medium, 3 soft, 4 blurry.
  std::int16_t ShadowSoftness = 1;
  std::int32_t AuxValue = 0;
  double AuxScale = 1.0;
  std::int32_t AuxCount = 4;
  // The spot cone's full opening and the width of its fall-off band, degrees.
  double ConeAngle = 45.0;
  double ConeDeltaAngle = 5.0;
  double BeamDistribution = 1.0;
  // The image a spot light projects: a bare name, or the path the textures
  // folder gave for it.
  std::string ProjectorFile;
  // The photometric file a line or area light's emission follows, a bare
  // name among the textures; empty: the same light in every direction.
  std::string EmissionFile;
  Pt3D AreaNormal;
};

// The outline of an area light: plain entities holding one polyline each.
using LightOutline = std::vector<std::unique_ptr<EntData>>;

// The code tables. A code outside a table gives null; with a buffer the
// name is copied into it (cut to the size) and the buffer returned.
const char* AttenuationName(std::int16_t code, char* buffer, int size);
const char* LightKindName(std::int16_t code, char* buffer, int size);
const char* ShadowSoftnessName(std::int16_t code, char* buffer, int size);
// Names compare whole and without case; 0 (-1 for kinds) when not found,
// found (when given) set exactly when the name was found.
std::int16_t AttenuationFromName(const char* name, short* found);
std::int16_t ShadowSoftnessFromName(const char* name, short* found);
std::int16_t LightKindFromName(const char* name, short* found);

class LightClass : public EntData {
 public:
  // A white distant light with the default settings and no points.
  LightClass();
  // A light of the kind at the position, looking along the direction, its
  // target as far from the position as the first two points of a new light
  // lie apart.
  LightClass(std::uint8_t kind, const Pt3D& position, const Pt3D& direction, double intensity);
  // Defaults, the kind and the intensity; no points.
  LightClass(std::uint8_t kind, double intensity);
  ~LightClass() override;

  void InitDefaults();
  std::uint8_t Kind() const { return Header.SubType; }
  bool PointsShown() const { return (Header.DisplayFlags & 0x01) != 0; }
  // Unit vector from the position to the target; zero when they coincide.
  void GetDirection(Pt3D* out) const;
  // Moves the target along the direction at its present distance (1 when
  // the two points coincide); a zero direction points straight down.
  void SetDirection(const Pt3D& direction);
  // False (nothing stored) for a code outside 1..5.
  bool SetAttenuation(std::int16_t code);
  bool SetAttenuationByName(const char* name);
  // At most 255 characters are kept; null stores the empty name.
  void SetProjectorFile(const char* name);
  // With a buffer and a size the name is copied into it and the buffer
  // answered; otherwise the stored name.
  const char* GetProjectorFile(char* buffer, int size) const;
  // The length of the polyline through the defining points.
  double GetLength() const;
  // The vector at fraction times the current view's width (unchanged when
  // zero or without a view).
  static Pt3D ScaleToView(const Pt3D& vector, double fraction);

  // The block helpers: the light's renderer object is dropped first and
  // the new block never carries one; the copy out never carries one.
  void AssignLightBlock(const LightClass& other);
  void SetLightBlock(const LightBlock& saved);
  void CopyLightBlockTo(LightBlock* out) const;
  // Destroys the renderer object, when there is one, and clears it.
  void DropRenderHandle();

  // Area lights: the outline entities and the faces move with the light.
  void TransformAreaShape(const Xform3D& xform);
  // A parent linked as the area light's host (127) or the line light's
  // curve (126); null without one.
  EntData* AreaHost() const;
  EntData* LineHost() const;

  // Distant and spot lights turn to shine the other way, the target going
  // to its mirror point through the position; an area light without a host
  // turns its faces round; other kinds keep theirs.
  void ReverseDirection() override;
  EntData* Copy(const Xform3D& xform) const override;
  void UndoAction(int command, long data) override;
  void ComputeExtents(short flags) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  void Transform(XformRequest request) override;
  bool Regenerate() override;
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  LightBlock Block;
  std::unique_ptr<FaceListClass> Faces;
  std::unique_ptr<LightOutline> IsoCurves;
  std::unique_ptr<LightOutline> EdgeCurves;
  std::unique_ptr<LightOutline> SilhouetteCurves;
};

// The record version written for a file version.
std::int16_t LightRecordVersion(short fileVersion);
// Old kind codes of the first record version.
std::uint8_t LightKindFromOldCode(int code);

// Undo replays: 0 (nothing changed) without an entity or data or for an
// entity that is not a light.
short RestoreLightBlockCB(EntData* entity, void* data, int length);
short RestoreLightFacesCB(EntData* entity, void* data, int length);

// What an area light asks of a host kind above the entity core (solids,
// kernel surfaces): its facets made sure, its frame's two axes, and copies
// of its outline curves (0 isolines, 1 edges, 2 silhouettes) as point
// lists. The libraries of those kinds install it; without it such hosts
// give only their face list.
struct LightHostAccess {
  bool (*ensureFacets)(EntData* host) = nullptr;
  bool (*frameAxes)(EntData* host, Pt3D* x, Pt3D* y) = nullptr;
  // false when the host keeps no such list or it is empty.
  bool (*outline)(EntData* host, int which, std::vector<std::vector<Pt3D>>* curves) = nullptr;
  // The top solid of a history entity, or null.
  EntData* (*topSolid)(EntData* entity) = nullptr;
  // A new line entity through the points, or null.
  EntData* (*makeLine)(const Pt3D* points, int count) = nullptr;
};
void SetLightHostAccess(const LightHostAccess& access);
const LightHostAccess& GetLightHostAccess();
