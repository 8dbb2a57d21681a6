#pragma once
// The base of every tab page of the Edit Object dialog. The dialog offers
// each selected entity to each page; a page that takes it folds its values
// in, and refuses the whole selection once it refuses one entity. The page
// shows the folded values (a value that differs between the entities shows
// as mixed: no text, no list item, an indeterminate box) and on Apply writes
// back to every entity exactly the values the user changed.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "math/pt3d.h"
#include "ui/zolCtlPage.h"

class EntData;
class SelectSet;
class zolControl;
class zolEntEditDlgC;
class zolEvent;
class zolUserObj;

class zolEntEditCtlPage : public zolCtlPage {
 public:
  // Flags bit 0: the page may write to entities that others depend on.
  static constexpr std::int32_t kWritesHeldEntities = 1;

  zolEntEditCtlPage(zolEntEditDlgC* dialog, std::int32_t id, const char* name, std::int32_t flags);
  ~zolEntEditCtlPage() override = default;

  // The toolkit's refresh, reset and event passes of the page.
  void RefreshControls() final { FillControls(); }
  void ResetControls() final { ResetValues(); }
  void HandleEvent(std::int32_t controlId, zolEvent* event) final { HandleControlEvent(controlId, event); }

  // Shows the folded values; the base lets every control refresh itself.
  virtual bool FillControls();
  // Forgets the selection: every control resets, the page is valid and empty.
  virtual void ResetValues();
  virtual void HandleControlEvent(std::int32_t /*controlId*/, zolEvent* /*event*/) {}
  // Offers entry index of the selection; false for no selection, an index
  // past its end or an entity already listed, else what AddEntity says.
  virtual bool CollectFromSelection(const SelectSet* selection, int index);
  // Folds the entity in; the base refuses every entity.
  virtual bool AddEntity(EntData* entity);
  virtual void RefreshLists() {}
  virtual void ApplyChanges() {}
  // Pages without flags bit 0 cannot write to a locked entity or a curve
  // others depend on.
  bool CanApply() const;
  // Moves every control of the page down by dy pixels.
  void ShiftControls(int dy);

  // A page gets a tab while it is valid and holds entities.
  bool IsShownPage() const { return valid && !entities.empty(); }
  bool IsValid() const { return valid != 0; }
  const std::vector<EntData*>& Entities() const { return entities; }
  zolEntEditDlgC* GetEditDialog() const { return dialog; }
  std::int32_t GetFlags() const { return GetUserValue(); }

 protected:
  // Offers the entity itself: the base's test, then AddEntity.
  bool OfferEntity(EntData* entity);
  // Appends an entity the page took.
  void AppendEntity(EntData* entity);
  bool Lists(const EntData* entity) const { return listed.count(entity) != 0; }
  // Refuses the rest of the selection.
  bool Refuse();

  zolEntEditDlgC* dialog = nullptr;
  std::int16_t valid = 1;

 private:
  std::vector<EntData*> entities;
  std::unordered_set<const EntData*> listed;
};

// The three coordinate fields of one point a page shows.
class PointFieldGroup {
 public:
  // Shown in place of a coordinate that differs between the entities.
  static constexpr double kMixed = -9999999.99;

  // Mode 0: lengths kept in inches and shown in the document unit; any
  // other mode shows the values as stored.
  explicit PointFieldGroup(std::int16_t mode = 0);

  void Reset();
  void AddPoint(const Pt3D& point);
  // True when at least one axis has a control.
  bool Fill();
  // With show 0 nothing changes (0); otherwise the controls, and the dialog
  // controls of the nonzero label ids, are shown while points were folded
  // in; 1 when shown.
  std::int16_t Show(std::int16_t show, std::int32_t labelX, std::int32_t labelY, std::int32_t labelZ);
  // The point as edited (inches in mode 0) and, per axis, whether it kept
  // its value; true when an axis changed. Any out argument may be null.
  bool ReadBack(Pt3D* point, std::int16_t* unchangedX, std::int16_t* unchangedY, std::int16_t* unchangedZ);

  void SetControls(zolUserObj* x, zolUserObj* y, zolUserObj* z);
  std::uint32_t Count() const { return count; }
  const Pt3D& Value() const { return value; }
  bool Differs(int axis) const { return axes[axis].differs != 0; }

 private:
  struct Axis {
    zolUserObj* control = nullptr;
    std::int16_t differs = 0;
  };
  double& Coordinate(int axis);

  std::int16_t mode = 0;
  Pt3D value;
  std::uint32_t count = 0;
  Axis axes[3];
};

// Whether the user changed a field: the control's text is parsed into out;
// the old value is shown in the field's own format and read back, so that
// a field the user did not touch never counts, whatever rounding the display
// applied; then the typed value is shown again. False for a control that is
// not an edit field or a text that does not parse.
bool ReadChangedFloat(zolUserObj* control, float old, float* out);
bool ReadChangedNumber(zolUserObj* control, double old, double* out);
bool ReadChangedAngleF(zolUserObj* control, float old, float* out);
bool ReadChangedAngle(zolUserObj* control, double old, double* out);
