#pragma once
// The kinds of shader argument page. The enumeration and Boolean pages edit
// their arguments; the other kinds are bound like them but show nothing yet.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/rendermaterialdlg/ShArgCtlPage.h"

class zolDropDownControl;
class zolRadioBtnControl;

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

// A kind whose controls come later: bound by name and type, it shows and
// writes nothing.
class ShArgPlainPage : public ShArgCtlPage {
 public:
  ShArgPlainPage(zolRenderMaterialDlgC* host, std::int32_t pageId, const char* pageName,
                 std::initializer_list<std::int32_t> types);
  void Apply() override {}

 protected:
  bool Handles(std::int32_t type) const override;
  void Bind(zolShaderInfo&) override {}

 private:
  std::vector<std::int32_t> types_;
};

class IntCtlPage : public ShArgPlainPage {
 public:
  explicit IntCtlPage(zolRenderMaterialDlgC* host)
      : ShArgPlainPage(host, 1, "Int",
                       {ShArgType::kInt32, ShArgType::kUInt32, ShArgType::kInt16, ShArgType::kUInt16}) {}
};
class FloatCtlPage : public ShArgPlainPage {
 public:
  explicit FloatCtlPage(zolRenderMaterialDlgC* host)
      : ShArgPlainPage(host, 2, "Float", {ShArgType::kSFloat, ShArgType::kDFloat}) {}
};
class ColorCtlPage : public ShArgPlainPage {
 public:
  explicit ColorCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 3, "Color", {ShArgType::kColor}) {}
};
class PointCtlPage : public ShArgPlainPage {
 public:
  explicit PointCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 4, "Point", {ShArgType::kPoint}) {}
};
class VectorCtlPage : public ShArgPlainPage {
 public:
  explicit VectorCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 5, "Vector", {ShArgType::kVector}) {}
};
class ShaderCtlPage : public ShArgPlainPage {
 public:
  explicit ShaderCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 7, "Shader", {ShArgType::kShader}) {}
};
class StringCtlPage : public ShArgPlainPage {
 public:
  explicit StringCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 8, "String", {ShArgType::kString}) {}
};
// The same page id and name as the point page.
class BoundsCtlPage : public ShArgPlainPage {
 public:
  explicit BoundsCtlPage(zolRenderMaterialDlgC* host) : ShArgPlainPage(host, 4, "Point", {ShArgType::kBounds}) {}
};
