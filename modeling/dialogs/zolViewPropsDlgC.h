#pragma once
// The view properties dialog: the name, the orientation (by eye, target and
// up; by azimuth and elevation; or by turns about the model axes), the
// perspective, the eye distance and the field of view of a view. Apply (or
// OK) changes the view itself; without a view the first apply makes a new
// user view from the window view and the dialog then edits that one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class ViewClass;
class zolInputSet;
class zolInputSetVector;
class zolInputSetXYZ;

class zolViewPropsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kName = 101, kMode = 102, kFirstLabel = 103, kLastField = 120, kPerspective = 123,
                                kDistanceLabel = 124, kDistance = 125, kAngleLabel = 126, kAngle = 127;
  // Modes: none chosen yet, then the drop-down's items in order.
  static constexpr std::int16_t kNoMode = 1, kPointsMode = 2, kAnglesMode = 3, kRotationMode = 4;

  // view null: a new view is made from the window view.
  zolViewPropsDlgC(ViewClass* view, std::int16_t createNew);
  ~zolViewPropsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Puts the values into the controls and chooses the last mode used.
  void Open();
  // Takes the drop-down's choice as the mode (the typed values of the mode
  // left are kept first).
  void ChangeMode();
  // Checks the name and applies every value to the view; false, with a
  // message and nothing changed, for an empty name or one another view has.
  bool Apply();

  std::int16_t Mode() const { return mode_; }
  ViewClass* EditedView() const { return view_; }
  bool CreatesNew() const { return createNew_ != 0; }

 private:
  void StoreFields();
  void ShowMode();
  bool NameIsFree(const std::string& name) const;
  // False, nothing changed, when the fields give no camera.
  bool ApplyToView(const std::string& name);
  void ReadField(std::int32_t id, double* value);
  // The distance and angle fields show the view's; their texts are kept to
  // tell a typed value from a shown one.
  void ShowDistanceAndAngle();
  std::string FieldText(std::int32_t id);
  bool TypedValue(std::int32_t id, const std::string& shown, double* value);

  ViewClass* view_ = nullptr;
  std::int16_t createNew_ = 0;
  bool built_ = false;
  bool applying_ = false;
  std::string name_;
  Pt3D eye_, target_, up_, rotation_;
  double azimuth_ = 0, elevation_ = 0;
  std::int16_t mode_ = kNoMode;
  std::int16_t perspective_ = 0;
  double eyeDistance_ = 0;
  bool typedDistance_ = false;
  // Radians, as last shown.
  double shownAngle_ = 0;
  std::string shownDistanceText_, shownAngleText_;
  std::unique_ptr<zolInputSetXYZ> eyeSet_, targetSet_;
  std::unique_ptr<zolInputSetVector> upSet_;
  std::unique_ptr<zolInputSet> emptySet_;
};

// Runs the dialog on the view (null: the window view, making a new view);
// 1 after OK, 0 after Cancel or when it cannot be shown.
std::int16_t RunViewPropsDlg(std::int16_t createNew, ViewClass* view);

// Runs the open dialog in place of the user (presses of its buttons are
// DoDialog calls); its answer is the run's result.
using ViewPropsDlgAnswerer = std::function<std::int16_t(zolViewPropsDlgC& dialog)>;
void SetViewPropsDlgAnswerer(ViewPropsDlgAnswerer answerer);
