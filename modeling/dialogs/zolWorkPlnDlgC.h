#pragma once
// The work plane dialog: a plane's origin and its X and Y axis directions,
// and where the caller asks for it its name. The caller writes the values
// before the run and reads them back after OK; OK hands the axes back as
// unit vectors and refuses axes that are zero or parallel (they span no
// plane), keeping the dialog open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class zolInputSetVector;
class zolInputSetXYZ;

class zolWorkPlnDlgC : public zolDialog {
 public:
  // Option bits: a name row, a read-only name, the editing title.
  static constexpr int kNameShown = 0x1;
  static constexpr int kNameReadOnly = 0x2;
  static constexpr int kEditTitle = 0x4;
  static constexpr std::size_t kMaxName = 127;
  // Rows sit this much lower under the name row.
  static constexpr int kNameRowHeight = 27;

  static constexpr std::int32_t kNameLabel = 101, kName = 102, kOriginLabel = 103, kOriginX = 104, kOriginY = 106,
                                kOriginZ = 108, kXAxisLabel = 109, kXAxisX = 110, kXAxisY = 112, kXAxisZ = 114,
                                kYAxisLabel = 115, kYAxisX = 116, kYAxisY = 118, kYAxisZ = 120;

  zolWorkPlnDlgC(int options, std::uint32_t style);
  ~zolWorkPlnDlgC() override;

  // At most kMaxName characters are kept.
  void SetName(const char* text);
  const std::string& GetName() const { return name_; }
  // Copies at most size - 1 characters; without a buffer the dialog's own text.
  const char* GetName(char* buffer, std::size_t size) const;
  int GetOptions() const { return options_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // 1 after OK, 0 after Cancel, the close box or when no window can be shown.
  std::int16_t Run();

  // The origin in the document's length unit, as shown.
  Pt3D origin;
  Pt3D xAxis, yAxis;

 private:
  void ShowValues();
  // Reads the fields into the values; false, with nothing changed, when
  // the axes span no plane.
  bool TakeFields();

  int options_ = 0;
  std::string name_;
  std::unique_ptr<zolInputSetXYZ> originSet_;
  std::unique_ptr<zolInputSetVector> xAxisSet_, yAxisSet_;
};

// Whether the two directions span a plane: neither zero nor parallel.
bool WorkPlaneAxesSpanPlane(const Pt3D& xAxis, const Pt3D& yAxis);

// Runs without a user answer the dialog through this: it edits the fields
// and answers as the dialog would; an empty function restores the dialog.
using WorkPlnDlgAnswerer = std::function<std::int16_t(zolWorkPlnDlgC& dialog)>;
void SetWorkPlnDlgAnswerer(WorkPlnDlgAnswerer answerer);
