#pragma once
// The Edit Object pages of surfaces: the plane (kind 2, subtype 10) and
// the kernel surfaces rebuilt from their construction values (kind 15, the
// construction type in the subtype). Each page merges its inputs over the
// held surfaces (a value that differs shows as mixed) and on Apply writes
// the inputs the user changed into every held surface; the dialog then
// rebuilds the surfaces it marked.
#include <cstdint>
#include <memory>

#include "dialogs/EntEditPage.h"
#include "dialogs/EntEditPageControls.h"
#include "dialogs/EntEditSurfParts.h"
#include "ui/zolButtons.h"

class ASurfClass;
class zolCheckBtnControl;
class zolEditControl;
class zolFloatControl;
class zolSliderControl;

// Centre, normal and the two turning angles of planes.
class zolSurfPlnEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 20;
  enum ControlId : std::int32_t {
    kCentreX = 700, kCentreY, kCentreZ, kNormalX, kNormalY, kNormalZ, kAngleA, kAngleB
  };
  // The text of the box that refuses a normal of zero length.
  static constexpr std::uint32_t kTextZeroNormal = 6754;

  zolSurfPlnEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void ApplyChanges() override;

 private:
  PointFieldGroup centre{0}, normal{1};
  FoldedValue angles[2];
};

// The angle of revolved surfaces (types 12 and 24) and, when every one is
// of type 12, the two axis points.
class zolSurfRevEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 21;
  enum ControlId : std::int32_t {
    kAngle = 750, kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ, kFirstAxisLabel = 757, kLastAxisLabel = 762
  };

  zolSurfRevEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void ApplyChanges() override;
  bool AxisEditable() const { return axisEditable != 0; }

 private:
  FoldedValue angle;
  std::int16_t axisEditable = 0;
  PointFieldGroup start{0}, end{0};
};

// Length and direction of swept surfaces (type 28).
class zolSurfSweepEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 22;
  enum ControlId : std::int32_t { kLength = 800, kDirX, kDirY, kDirZ };
  static constexpr std::uint32_t kTextZeroDirection = 6755;

  zolSurfSweepEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void ApplyChanges() override;

 private:
  zolFloatControl* length = nullptr;
  PointFieldGroup direction{1};
};

// The diameter of pipe surfaces (types 20 and 32), twice the stored radius.
class zolSurfPipeEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 23;
  enum ControlId : std::int32_t { kDiameter = 850 };

  zolSurfPipeEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void ApplyChanges() override;

 private:
  FoldedValue diameter;
};

// Two values, two flags shown inverted and two options of the surfaces of
// type 25.
class zolSurfTangentEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 62;
  enum ControlId : std::int32_t { kValue1 = 2800, kFlag1, kValue2, kFlag2, kOption1, kOption2 };

  zolSurfTangentEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* values[2] = {};
  zolCheckBtnControl* boxes[4] = {};  // flag 1, flag 2, option 1, option 2
  // Box states: a flag box is checked when its flag is not 1; an option box
  // when its option is not 0.
  SurfaceBoxState states[4];
};

// The two values of the surfaces of type 64.
class zolSurfCapPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 90;
  enum ControlId : std::int32_t { kValue1 = 4175, kValue2 };

  zolSurfCapPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* values[2] = {};
};

// Draft angle and length of the surfaces of type 27; a zero length is
// refused.
class zolSurfDraftEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 53;
  enum ControlId : std::int32_t { kAngle = 2350, kLength };
  static constexpr std::uint32_t kTextZeroLength = 2505;

  zolSurfDraftEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* angle = nullptr;
  zolFloatControl* length = nullptr;
};

// Whether the poly-curve source of the surfaces of types 26, 65, 15, 56 and
// 59 is shown; the surfaces themselves are not changed.
class zolSurfPolyCEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 54;
  enum ControlId : std::int32_t { kShown = 2400 };

  // The source curve: the third LINK_POLY_SURF source, the fifth for type 59.
  static EntData* SourceOf(const ASurfClass* surface);
  static bool IsSourceShown(const ASurfClass* surface);
  // Shows or hides the source for undo and draws it; false without one.
  static bool SetSourceShown(const ASurfClass* surface, bool shown);

  zolSurfPolyCEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

 private:
  zolCheckBtnControl* box = nullptr;
  SurfaceBoxState shown;
};

// The length of blend surfaces (type 30), at least 1e-6.
class zolSurfBlendEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 66;
  enum ControlId : std::int32_t { kValue = 3000 };
  static constexpr std::uint32_t kTextTooSmall = 2507;
  static constexpr double kSmallest = 1e-6;

  zolSurfBlendEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ApplyChanges() override;

 private:
  zolFloatControl* value = nullptr;
};

// The offset distance of offset surfaces (type 223), any value.
class zolSurfOffsetEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 78;
  enum ControlId : std::int32_t { kDistance = 3600 };

  zolSurfOffsetEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ApplyChanges() override;

 private:
  zolFloatControl* distance = nullptr;
};

// Read-only: degrees, rational marks and control point counts of the spline
// form of the first face of one surface taken from a face (type 225).
class zolSurfFaceEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 83;
  enum ControlId : std::int32_t {
    kDegreeGroup = 3850, kDegreeULabel, kDegreeU, kRationalU, kDegreeVLabel, kDegreeV, kRationalV,
    kCountGroup, kCountULabel, kCountU, kCountVLabel, kCountV
  };
  static constexpr std::uint32_t kTextRational = 3043;

  zolSurfFaceEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ResetValues() override;

 private:
  void ClearLabels();
};

// The four values and the boundary flag of deformed surfaces (type 58),
// three of the values coupled with sliders.
class zolSurfDeformEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 87;
  enum ControlId : std::int32_t {
    kPressure = 4051, kValue1 = 4054, kSlider1 = 4055, kValue2 = 4057, kSlider2 = 4058, kRefinement = 4060,
    kRefinementSlider = 4061, kBoundary = 4062
  };
  static constexpr std::uint32_t kTextRefinement = 6844;
  static constexpr double kLargestRefinement = 32767;

  zolSurfDeformEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* pressure = nullptr;
  zolFloatControl* fields[3] = {};  // value 1, value 2, refinement
  zolSliderControl* sliders[3] = {};
  std::int16_t echo[3] = {};
  zolCheckBtnControl* boundary = nullptr;
  SurfaceBoxState boundaryState;
};

// The options of skinned surfaces (type 13): closed, simplify, align, arc
// length, no twist, section normals and the draft angles with their
// magnitudes. Skins along guide curves are never closed and take no arc
// length, no twist and no drafts. The draft state and numbers merge like
// the options and reach a skin only after the user changed them.
class zolSurfSkinEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 84;
  enum ControlId : std::int32_t {
    kClosed = 3900, kSimplify = 3901, kNormals = 3902, kAlign = 3903, kArcLength = 3904, kNoTwist = 3905,
    kDraft = 3906, kStartAngle = 3908, kEndAngle = 3910, kStartMagnitude = 3912, kEndMagnitude = 3914
  };
  enum Option : int { kOptClosed, kOptSimplify, kOptAlign, kOptArcLength, kOptNoTwist, kOptNormals, kOptDraft, kOptions };
  static constexpr double kDraftOffset = 360, kDraftInForce = 180;

  static bool HasGuideCurve(const ASurfClass* skin);
  static std::int16_t StoredOption(const ASurfClass* skin, int option);

  zolSurfSkinEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;
  bool AllHaveGuides() const { return guided > 0 && unguided == 0; }

 private:
  static void DraftValues(const ASurfClass* skin, double (&out)[4]);
  void UpdateEnabled();

  zolCheckBtnControl* boxes[kOptions] = {};
  zolEditControl* fields[4] = {};  // start angle, end angle, start magnitude, end magnitude
  SurfaceBoxState options[kOptions];
  FoldedValue drafts[4];
  int guided = 0, unguided = 0;
};

// The match mode of match surfaces (type 62): two radio buttons.
class zolSurfMatchEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 88;
  enum ControlId : std::int32_t { kMode0 = 4100, kMode1 };

  zolSurfMatchEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  // A mixed mode checks neither button.
  bool FillControls() override;
  void ApplyChanges() override;

 private:
  zolRadioBtnControl* radios[2] = {};
  // Merges the modes as the ids of their buttons.
  zolRadioBtnSet modes;
};

// The number of network curves per direction of tangent covers (type 63),
// written only when 1 < v < 100.
class zolSurfTanCoverEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 89;
  enum ControlId : std::int32_t { kLabel = 4150, kCount = 4151 };
  static constexpr std::uint32_t kTextOutOfRange = 6756;

  zolSurfTanCoverEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* count = nullptr;
};

// The surface page of the class name, built for the dialog; null for a
// class that is not a surface page.
std::unique_ptr<zolEntEditCtlPage> CreateSurfaceEditPage(zolEntEditDlgC* dialog, const char* className,
                                                         const char* name, std::int32_t flags);
