#pragma once
// The kinds of shader argument page, one per group of argument types.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/rendermaterialdlg/ShArgCtlPage.h"
#include "math/RGBColor.h"
#include "ui/zolRect.h"

class zolDropDownControl;
class zolEditControl;
class zolFloatControl;
class zolInputSetTriple;
class zolPushBtnControl;
class zolRadioBtnControl;
class zolSliderControl;
struct Pt3D;

// The display names of the values, ", " between them, in at most 255
// bytes: a name that does not fit ends the list with "..." when 4 bytes or
// more are left, "<" when 2 or 3 are, else "<" over the last character.
std::string FormatEnumChoices(const std::vector<std::string>& names);

class EnumCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kList = 120;
  explicit EnumCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  const std::vector<std::uint32_t>& Values() const { return values_; }

 protected:
  bool Handles(std::int32_t type) const override { return type == ShArgType::kEnum; }
  void Bind(zolShaderInfo& shader) override;

 private:
  zolDropDownControl* list_ = nullptr;
  std::vector<std::uint32_t> values_;
};

class BoolCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kTrue = 147, kFalse = 148;
  explicit BoolCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;

 protected:
  bool Handles(std::int32_t type) const override { return type == ShArgType::kBoolean; }
  void Bind(zolShaderInfo& shader) override;

 private:
  zolRadioBtnControl* on_ = nullptr;
  zolRadioBtnControl* off_ = nullptr;
};

// Real arguments are held in inches and shown in the document's unit by
// their sub-type: 13 a length, 14 an area, 15 a volume; any other unchanged.
double InchesToDisplayUnits(int subType, double value);
double DisplayUnitsToInches(int subType, double value);

class IntCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kEdit = 121, kSlider = 122;
  explicit IntCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  // The slider over the whole range, one step per value while they fit.
  void SetSliderRange(std::int64_t lower, std::int64_t upper);
  std::int64_t Lower() const { return lower_; }
  std::int64_t Upper() const { return upper_; }

 protected:
  bool Handles(std::int32_t type) const override;
  void Bind(zolShaderInfo& shader) override;

 private:
  void Show(std::int64_t value);
  bool ReadEdit(std::int64_t& value);

  std::int16_t echo_ = 0;
  // The last text the page wrote into the edit.
  std::string written_;
  zolEditControl* edit_ = nullptr;
  zolSliderControl* slider_ = nullptr;
  // The argument's limits, open ends at the type's own.
  std::int64_t lower_ = 0, upper_ = 0;
};

class FloatCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kEdit = 123, kSlider = 124;
  static constexpr std::uint16_t kSteps = 140;
  explicit FloatCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  void SetSliderRange(double lower, bool lowerOpen, double upper, bool upperOpen);
  int SubType() const { return subType_; }

 protected:
  bool Handles(std::int32_t type) const override;
  void Bind(zolShaderInfo& shader) override;

 private:
  int subType_ = 12;
  std::string written_;
  zolFloatControl* edit_ = nullptr;
  zolSliderControl* slider_ = nullptr;
  // The hard limits in inches; an open end is unbounded.
  double lower_ = 0, upper_ = 0;
  bool lowerOpen_ = true, upperOpen_ = true;
};

class ColorCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kList = 125, kFirstRow = 126;  // label, edit, slider per row
  explicit ColorCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  // Selects the palette name of the page's colour, or clears the selection.
  void SelectColorName();
  const RGBColor& Colour() const { return colour_; }
  const std::vector<int>& PaletteOrder() const { return order_; }
  const zolRect& Swatch() const { return swatch_; }

 protected:
  bool Handles(std::int32_t type) const override { return type == ShArgType::kColor; }
  void Bind(zolShaderInfo& shader) override;

 private:
  void ShowComponents();
  void RepaintSwatch(bool erase);
  void PaintSwatch();

  RGBColor colour_{0, 0, 0};
  zolRect swatch_;
  std::vector<int> order_;
  zolDropDownControl* list_ = nullptr;
  zolEditControl* edits_[3] = {};
  zolSliderControl* sliders_[3] = {};
  std::int16_t echo_[3] = {};
};

// The point, vector and bounds pages: rows of X, Y and Z boxes in entry-box
// sets, so that points picked in the drawing fill them too. Texts the page
// writes itself are never read back as edits.
class CoordCtlPage : public ShArgCtlPage {
 public:
  ~CoordCtlPage() override;
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  zolInputSetTriple* Set(int row) const { return sets_[row]; }
  // The values as the page holds them (document units for a point).
  Pt3D Value(int row) const;

 protected:
  CoordCtlPage(zolRenderMaterialDlgC* host, std::int32_t pageId, const char* pageName, std::int32_t type, int rows,
               std::int32_t firstId, const std::uint32_t labelTexts[3], bool vector);
  bool Handles(std::int32_t type) const override { return type == type_; }
  void ShowRow(int row, const Pt3D& value);
  // Reads the boxes the user changed into the held values; false when none
  // of the boxes belongs to a row.
  void ReadRows();
  double held_[2][3] = {};

 private:
  std::int32_t type_;
  int rows_;
  zolInputSetTriple* sets_[2] = {};
  std::string written_[2][3];
};

class PointCtlPage : public CoordCtlPage {
 public:
  explicit PointCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void Apply() override;

 protected:
  void Bind(zolShaderInfo& shader) override;
};

class VectorCtlPage : public CoordCtlPage {
 public:
  explicit VectorCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void Apply() override;

 protected:
  void Bind(zolShaderInfo& shader) override;
};

// The same page id and name as the point page.
class BoundsCtlPage : public CoordCtlPage {
 public:
  explicit BoundsCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void Apply() override;

 protected:
  void Bind(zolShaderInfo& shader) override;
};

class ShaderCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kEditButton = 149;
  explicit ShaderCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  // Opens a nested dialog on the argument's sub-shader, made first with the
  // class's default prototype when there is none; one made here goes again
  // when the nested dialog is cancelled.
  void EditSubShader();
  std::int32_t ClassIndex() const { return classIndex_; }

 protected:
  bool Handles(std::int32_t type) const override { return type == ShArgType::kShader; }
  void Bind(zolShaderInfo& shader) override;

 private:
  std::int32_t classIndex_ = -1;
  zolPushBtnControl* button_ = nullptr;
};

// How the string page brings a new picture into the textures folder: true
// with the file's bare name when one was brought in.
using TextureImporter = bool (*)(std::string& name);
void SetTextureImporter(TextureImporter importer);

class StringCtlPage : public ShArgCtlPage {
 public:
  static constexpr std::int32_t kList = 150;
  static constexpr std::int16_t kTextureFolder = 12;
  explicit StringCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue = 0);
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Apply() override;
  int Kind() const { return kind_; }
  // Whether a file of the textures folder is offered: its last extension
  // is one of the picture kinds, letter case aside.
  static bool ListsPicture(const std::string& name);

 protected:
  bool Handles(std::int32_t type) const override { return type == ShArgType::kString; }
  void Bind(zolShaderInfo& shader) override;

 private:
  int kind_ = 0;
  zolDropDownControl* list_ = nullptr;
};
