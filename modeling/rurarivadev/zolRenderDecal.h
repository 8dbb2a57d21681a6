#pragma once
// The render decal (kind 36): a picture the renderer lays onto faces, held
// here as its data: placement (rotation, width, height, and the wrap
// radius as the distance of defining points 0 and 1), how it is wrapped,
// how its transparency is made (a stencil picture or a constant factor) and
// how its colour is made (an image picture or the decal's own colour).
// The renderer shaders each mode names are not built yet: a setter stores
// the mode and says that its shader is not available.
#include <array>
#include <cstdint>
#include <string>

#include "cad_entities/core/EntData.h"

class zolRenderDecal : public EntData {
 public:
  // One entry of a mode table: its code, its name and the shader it builds
  // (empty for the entry that keeps a shader of its own).
  struct ModeEntry {
    std::int16_t code;
    const char* name;
    const char* shader;
  };
  using ModeTable = std::array<ModeEntry, 5>;
  static constexpr std::int16_t kWrapShader = 1, kWrapPlanar = 2, kWrapCylindrical = 3, kWrapSpherical = 4,
                                kWrapNormal = 5;
  static constexpr std::int16_t kMaskShader = 101, kMaskStencil = 103, kMaskFactor = 104;
  static constexpr std::int16_t kLogoShader = 1001, kLogoImage = 1002, kLogoColor = 1003;
  // Sizes at or below this are stored as 1.
  static constexpr double kSmallest = 0.0001;
  // The decal pictures' folder.
  static constexpr short kDecalFolder = 15;

  static const ModeTable& WrapModes();
  static const ModeTable& MaskModes();
  static const ModeTable& LogoModes();
  // The code of the entry named so (names compared without regard to
  // ASCII case); false when there is none.
  static bool FindMode(const ModeTable& table, const std::string& name, std::int16_t* code);
  static const ModeEntry* FindCode(const ModeTable& table, std::int16_t code);
  // Whether a file name is a plain name (no folder part, no "..").
  static bool IsPlainFileName(const std::string& name);

  zolRenderDecal();

  double GetRotation() const { return rotation; }
  void SetRotation(double degrees) { rotation = degrees; }
  double GetWidth() const { return width; }
  void SetWidth(double inches) { width = inches <= kSmallest ? 1.0 : inches; }
  double GetHeight() const { return height; }
  void SetHeight(double inches) { height = inches <= kSmallest ? 1.0 : inches; }

  // The setters of the modes answer false for a code not in the table,
  // which changes nothing; a code of the table is stored (when it differs
  // or force is set) and answers whether its shader could be built, which
  // it cannot yet for the entries that name one.
  std::int16_t GetWrapMode() const { return wrapMode; }
  bool SetWrapMode(std::int16_t code, bool force = false);
  std::int16_t GetMaskMode() const { return maskMode; }
  bool SetMaskMode(std::int16_t code, bool force = false);
  std::int16_t GetLogoMode() const { return logoMode; }
  bool SetLogoMode(std::int16_t code, bool force = false);

  // The stencil in mask mode 103, else empty; setting one takes mask mode
  // 103. Only a plain name is taken (false otherwise): it names a file of
  // the decal pictures' folder.
  std::string GetStencilFile() const { return maskMode == kMaskStencil ? stencilFile : std::string(); }
  bool SetStencilFile(const std::string& name);
  // The opaqueness factor (0 to 1) in mask mode 104; setting it takes that
  // mode.
  double GetFactor() const { return factor; }
  void SetFactor(double value);
  std::string GetImageFile() const { return logoMode == kLogoImage ? imageFile : std::string(); }
  bool SetImageFile(const std::string& name);
  // Logo mode 1003 in the colour given.
  void SetLogoColor(RGBColor color);
  RGBColor GetLogoColor() const { return logoColor; }

  // The distance of defining points 0 and 1; 1 without them.
  double GetWrapRadius() const;
  // Moves point 1 along the line from point 0 so that the distance is the
  // radius; false for a radius of kSmallest or less or without the points.
  bool SetWrapRadius(double radius);

  // "WrapMode" "Auto": 1 for a new decal, 0 once another wrap mode is given.
  std::int16_t AutoWrap = 1;
  // "LockNormal".
  std::int16_t LockNormal = 1;

 private:
  double rotation = 0.0, width = 1.0, height = 1.0, factor = 1.0;
  std::int16_t wrapMode = kWrapPlanar, maskMode = kMaskFactor, logoMode = kLogoColor;
  std::string stencilFile, imageFile;
  RGBColor logoColor{};
};
