#pragma once
// The light entity (kind 25): one light source of the model, its kind in the
// subtype byte. Distant, point, spot and ambient lights hold two defining
// points, the position and the target; a line light the points of its
// polyline (kept as display points when read from a file); an area light
// the vertices of its shape. The record keeps every setting; the shape of an
// area light is not read yet, so such records stay as they were read.
#include <cstdint>
#include <string>

#include "cad_entities/core/EntData.h"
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

// The settings of a light, copied as one block.
struct LightBlock {
  std::int16_t On = 1;
  std::int16_t ShowShape = 1;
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
  // The image a spot light projects, without its folder.
  std::string ProjectorFile;
  Pt3D AreaNormal;
};

class LightClass : public EntData {
 public:
  // A white distant light with the default settings and no points.
  LightClass();
  // A light of the kind at the position, looking along the direction, its
  // target as far from the position as the first two points of a new light
  // lie apart.
  LightClass(std::uint8_t kind, const Pt3D& position, const Pt3D& direction, double intensity);

  std::uint8_t Kind() const { return Header.SubType; }
  // Unit vector from the position to the target; zero when they coincide.
  void GetDirection(Pt3D* out) const;
  // Moves the target along the direction at its present distance (1 when
  // the two points coincide); a zero direction points straight down.
  void SetDirection(const Pt3D& direction);
  // False (nothing stored) for a code outside 1..5.
  bool SetAttenuation(std::int16_t code);
  // The stored name loses its folder; at most 255 characters are kept.
  void SetProjectorFile(const char* name);
  // The length of the polyline through the defining points.
  double GetLength() const;

  // Distant and spot lights turn to shine the other way, the target going
  // to its mirror point through the position; other kinds keep theirs.
  void ReverseDirection() override;
  EntData* Copy(const Xform3D& xform) const override;
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  LightBlock Block;
};

// The record version written for a file version.
std::int16_t LightRecordVersion(short fileVersion);
