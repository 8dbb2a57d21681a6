#pragma once
// The spline pages of the Edit Object dialog: splines through points with
// end slopes (the slopes of several at once, the points of one), Bezier
// splines and vector splines (the points of one).
#include <cstdint>

#include "dialogs/EntEditPage.h"
#include "dialogs/EntEditPageControls.h"
#include "dialogs/EntEditPointList.h"

class zolCheckBtnControl;

// What the three pages share: the point editor of one spline.
class zolSplinePointsPage : public zolEntEditCtlPage {
 public:
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;

  EditPointList& Points() { return points; }

 protected:
  // The ids of the point editor's controls: its frame, the x, y and z
  // labels and fields, and the list box.
  struct EditorIds {
    std::int32_t frame, labelX, x, labelY, y, labelZ, z, list;
  };
  zolSplinePointsPage(zolEntEditDlgC* dialog, std::int32_t pageId, const char* name, std::int32_t flags);
  // The editor's controls, from the frame's top down.
  void BuildPointEditor(const EditorIds& ids, int top);
  // The listed points of the one spline and the total of the position text.
  virtual int ListedPoints(const EntData* spline) const = 0;
  virtual long PositionTotal(const EntData* spline) const = 0;
  void BuildPointList();
  // The list of the one spline, its first point current.
  void FillPoints();
  // The point edited last into its pair, the markers off; whether any
  // point of the one spline moved.
  bool TakePoints();

  EditPointList points;
  std::int32_t listId = 0;
};

class zolSplineEditPage : public zolSplinePointsPage {
 public:
  static constexpr std::int32_t kPageId = 16;
  enum ControlId : std::int32_t {
    kStartAngle = 500, kStartBox = 501, kEndAngle = 502, kEndBox = 503, kFrame = 504, kX = 505, kY = 506,
    kZ = 507, kLabelX = 508, kLabelY = 509, kLabelZ = 510, kList = 511
  };

  zolSplineEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  // One end's slope: its status (1 on, 0 off, -1 mixed) and angle.
  struct Slope {
    std::int16_t status = 0;
    bool statusMixed = false;
    FoldedValue angle;
    std::int32_t boxId, angleId;
  };
  int ListedPoints(const EntData* spline) const override;
  long PositionTotal(const EntData* spline) const override;
  void FillSlope(Slope& slope, int enableFor);
  void OnSlopeClicked(Slope& slope);
  // Whether the box's state changes the stored status (then stored).
  bool ReadSlopeStatus(Slope& slope);

  Slope start{0, false, {}, kStartBox, kStartAngle};
  Slope end{0, false, {}, kEndBox, kEndAngle};
};

class zolBezSplineEditPage : public zolSplinePointsPage {
 public:
  static constexpr std::int32_t kPageId = 79;
  enum ControlId : std::int32_t {
    kFrame = 3650, kX = 3651, kY = 3652, kZ = 3653, kLabelX = 3654, kLabelY = 3655, kLabelZ = 3656, kList = 3657
  };
  zolBezSplineEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  int ListedPoints(const EntData* spline) const override;
  long PositionTotal(const EntData* spline) const override;
};

class zolVectorSplEditPage : public zolSplinePointsPage {
 public:
  static constexpr std::int32_t kPageId = 56;
  enum ControlId : std::int32_t {
    kFrame = 2500, kX = 2501, kY = 2502, kZ = 2503, kLabelX = 2504, kLabelY = 2505, kLabelZ = 2506, kList = 2507
  };
  zolVectorSplEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  int ListedPoints(const EntData* spline) const override;
  long PositionTotal(const EntData* spline) const override;
};
