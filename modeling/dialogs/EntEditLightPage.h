#pragma once
// The Edit Object page of lights: switched on, kind, intensity and
// fall-off, shadows with their softness, scattering, whether a line or area
// light's source is rendered, a spot light's cone, fall-off band, beam and
// projector image, the photometric file a line or area light follows, and
// where a distant, point or spot light stands and (distant and spot) what
// it aims at. Values the lights differ in show mixed; Apply writes only what
// the user changed. "Flip Direction" reverses the lights at once.
#include <cstdint>
#include <string>

#include "dialogs/EntEditPage.h"

class zolCheckBtnControl;
class zolDropDownControl;
class zolFilesDropDownControl;
class zolFloatControl;
class LightClass;

class zolLightEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 55;
  enum ControlId : std::int32_t {
    kEnabled = 2456, kFlip = 2470, kTypeLabel = 2450, kType = 2451, kIntensityLabel = 2452, kIntensity = 2453,
    kFallOffLabel = 2454, kFallOff = 2455, kShadows = 2457, kSoftness = 2458, kScattering = 2460,
    kShowSource = 2469, kConeLabel = 2461, kCone = 2462, kDeltaLabel = 2463, kDelta = 2464, kBeamLabel = 2465,
    kBeam = 2466, kProjector = 2467, kProjectorFile = 2468, kEmissionLabel = 2490, kEmissionFile = 2491,
    kPositionLabel = 2492, kPositionX = 2493, kPositionY = 2494, kPositionZ = 2495, kAimLabel = 2496,
    kAimX = 2497, kAimY = 2498, kAimZ = 2499, kPositionXLabel = 2500, kPositionYLabel = 2501,
    kPositionZLabel = 2502, kAimXLabel = 2503, kAimYLabel = 2504, kAimZLabel = 2505
  };
  static constexpr std::int16_t kMixed = -1;

  zolLightEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  void UpdateControls();

 private:
  struct Value {
    std::int16_t value = kMixed;
    bool flag = false;
  };
  void OnBox(std::int32_t id, Value* v, bool update, zolEvent* event);
  void FlipDirection();
  // Moves the light's position and target to the typed coordinates; false
  // (nothing moved) when a spot light would aim at its own position.
  bool MoveLight(LightClass* light, const Pt3D& at, const std::int16_t* keepAt, const Pt3D& aim,
                 const std::int16_t* keepAim);

  Value type, enabled, showSource, fallOff, shadows, softness, scattering, projector;
  std::string file;
  bool fileFlag = false;
  bool spot = false;
  // The photometric file of the line and area lights held, as the file;
  // its row shows while the page holds no light of another kind.
  std::string emission;
  bool emissionFlag = false, emissionHeld = false, otherKinds = false;
  // The position of the lights held, and the target of those that aim;
  // shown while every light held is a distant, point or spot light.
  PointFieldGroup position{0}, aim{0};
  bool unplaced = false, aimless = false;

  zolCheckBtnControl *enabledBox = nullptr, *shadowsBox = nullptr, *scatteringBox = nullptr,
                     *showSourceBox = nullptr, *projectorBox = nullptr;
  zolDropDownControl *typeList = nullptr, *fallOffList = nullptr, *softnessList = nullptr;
  zolFloatControl *intensity = nullptr, *cone = nullptr, *delta = nullptr, *beam = nullptr;
  zolFilesDropDownControl* fileList = nullptr;
  zolFilesDropDownControl* emissionList = nullptr;
};

// The limits Apply puts on typed spot values: the cone below 180 and above
// 0 (2 when not), the band at most half the cone and not negative, the beam
// 0 to 10.
void LimitSpotValues(double* cone, double* delta, double* beam);
