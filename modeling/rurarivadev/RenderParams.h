#pragma once
// The environment map of a render: whether it is used, how its images are
// laid out, up to six image files and, for the fixed layouts, the centre
// and size the images are projected from. Stored in the "EnvironmentMap"
// section of a specification file and as a record of the model file.
#include <cstdint>
#include <string>

#include "files/stream/ModelStream.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"

class IniFile;

// Layouts.
constexpr std::int16_t kEnvMapCube = 0, kEnvMapFixedCube = 1, kEnvMapCross = 2, kEnvMapFixedCross = 3,
                       kEnvMapSphere = 4, kEnvMapAngular = 5, kEnvMapLatLong = 6;
constexpr int kEnvMapImages = 6;
// Images wider or higher than this give no environment.
constexpr std::int32_t kEnvMapMaxPixels = 4096;

class RenderParams {
 public:
  std::int16_t is_on = 0;
  std::int16_t type = kEnvMapCube;
  std::string image[kEnvMapImages];
  Pt3D centre{0, 0, 0};
  double size = 0.0;
  std::int16_t fit_to_model = 1;

  // The kit environment of the record, owned by the caller; null when the
  // images do not allow one.
  LiEnvironment CreateEnvironment() const;

  // The model-file record (version 2); Load answers 1 when the record was
  // read whole.
  std::int16_t Save(ModelStream* stream, short mode) const;
  std::int16_t Load(ModelStream* stream, short mode);
};

// The text of a layout in the section's "type" key; null for a code
// without one.
const char* EnvMapTypeText(std::int16_t type);
// The number of images a layout uses.
int EnvMapImageCount(std::int16_t type);
// The "EnvironmentMap" section into the record: 1 when the section exists,
// else 0 with the record unchanged.
std::int16_t EnvMapSettingsText(RenderParams* record, IniFile& file);
std::int16_t EnvMapSettingsTextSave(const RenderParams* record, IniFile& file);
