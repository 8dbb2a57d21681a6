#pragma once
// The Edit Object pages of linked copies, one per kind of the transform the
// copy link keeps: translation, scale, mirror and rotation. Each holds one
// copy, shows the transform's parameters and on Apply stores the transform
// made from the edited parameters whole, so that the copy keeps its kind and
// its page; the dialog's regeneration then rebuilds it from its source.
#include <cstdint>

#include "dialogs/EntEditPage.h"
#include "math/Xform3D.h"

class zolFloatControl;

class zolInstEditPage : public zolEntEditCtlPage {
 public:
  // Scale factors of a smaller magnitude are refused.
  static constexpr double kLeastFactor = 1e-8;
  static constexpr double kLeastLength = 1e-14;
  static constexpr std::uint32_t kTextFactorTooSmall = 2387, kTextTitle = 2388, kTextNoDirection = 6764;

  zolInstEditPage(zolEntEditDlgC* dialog, std::int32_t id, const char* name, std::int32_t flags,
                  std::int16_t xformType);

  bool CollectFromSelection(const SelectSet* selection, int index) override;
  bool AddEntity(EntData* entity) override;
  void ResetValues() override;
  void ApplyChanges() override;

  // A solid linked copy (subtype 220 or 248) or a surface linked copy
  // (kind 15, subtype 22) whose copy link keeps a usable transform of the
  // page's kind; loads the working transform.
  bool IsTransformInstance(EntData* entity);
  const Xform3D& WorkingXform() const { return working; }

 protected:
  // Fills the fields from the working transform.
  virtual void LoadFields() = 0;
  // The transform the edited fields describe; false when nothing changed or
  // a value was refused (the page then told the user).
  virtual bool EditedXform(Xform3D* out) = 0;
  // What the kind test saw of the entity, before the transform is read.
  virtual void TakeEntity(EntData* /*entity*/) {}

  zolFloatControl* Float(std::int32_t id) const;
  // Rows of a label and a number field.
  void AddRow(std::int32_t labelId, std::uint32_t text, int labelLeft, int labelTop, int labelBottom,
              std::int32_t fieldId, int fieldTop, int fieldBottom);
  // Lengths are shown in the document's unit; directions and factors as
  // they are.
  void ShowLength(std::int32_t id, double inches);
  void ShowNumber(std::int32_t id, double value);
  // The point of three length fields: starts as the given one; true when a
  // field changed.
  bool ReadPoint(const std::int32_t ids[3], Pt3D* point) const;
  // The direction of three fields over the shown unit vector; true when a
  // field changed.
  bool ReadDirection(const std::int32_t ids[3], Pt3D* direction) const;
  // The direction made a unit vector; one without length is refused with a
  // message.
  bool UnitDirection(Pt3D* direction);
  // Told when the edited transform cannot be applied.
  virtual std::uint32_t UnusableText() const { return kTextNoDirection; }
  void ShowDirection(const std::int32_t ids[3], const Pt3D& direction);
  void ShowPoint(const std::int32_t ids[3], const Pt3D& point);
  void Refusal(std::uint32_t text);

  Xform3D working;

 private:
  std::int16_t type;
};

class zolInstTransEditPage : public zolInstEditPage {
 public:
  static constexpr std::int32_t kPageId = 49;
  enum ControlId : std::int32_t { kX = 2151, kY = 2153, kZ = 2155 };
  zolInstTransEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

 protected:
  void LoadFields() override;
  bool EditedXform(Xform3D* out) override;
};

class zolInstScaleEditPage : public zolInstEditPage {
 public:
  static constexpr std::int32_t kPageId = 50;
  enum ControlId : std::int32_t {
    kFactorLabel = 2200, kFactorX = 2201, kFactorYLabel = 2202, kFactorY = 2203, kFactorZLabel = 2204,
    kFactorZ = 2205, kCentreX = 2207, kCentreY = 2209, kCentreZ = 2211
  };
  static constexpr std::uint32_t kTextFactorX = 1243, kTextFactor = 873;
  zolInstScaleEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  std::int16_t UniformScale() const { return uniform; }

 protected:
  void LoadFields() override;
  bool EditedXform(Xform3D* out) override;
  void TakeEntity(EntData* entity) override;
  std::uint32_t UnusableText() const override { return kTextFactorTooSmall; }

 private:
  std::int16_t uniform = 1;
};

class zolInstMirrorEditPage : public zolInstEditPage {
 public:
  static constexpr std::int32_t kPageId = 51;
  enum ControlId : std::int32_t {
    kPointX = 2251, kPointY = 2253, kPointZ = 2255, kNormalX = 2257, kNormalY = 2259, kNormalZ = 2261
  };
  zolInstMirrorEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

 protected:
  void LoadFields() override;
  bool EditedXform(Xform3D* out) override;
};

class zolInstRotateEditPage : public zolInstEditPage {
 public:
  static constexpr std::int32_t kPageId = 52;
  enum ControlId : std::int32_t {
    kAngle = 2301, kPivotX = 2303, kPivotY = 2305, kPivotZ = 2307, kAxisX = 2309, kAxisY = 2311, kAxisZ = 2313
  };
  zolInstRotateEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

 protected:
  void LoadFields() override;
  bool EditedXform(Xform3D* out) override;
};
