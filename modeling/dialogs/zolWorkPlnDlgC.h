#pragma once
// The work plane dialog: a plane's name, origin and X and Y axes. The caller
// fills the fields, runs it and reads them back when it was accepted. Its
// window is not built yet: without a scripted answer it reports that it is
// not available and answers as cancelled.
#include <cstdint>
#include <functional>
#include <string>

#include "math/pt3d.h"

class zolWorkPlnDlgC {
 public:
  // Option bits.
  static constexpr int kNameShown = 1;
  static constexpr int kCustomPlane = 2;
  static constexpr int kEditing = 4;
  static constexpr std::size_t kMaxName = 128;

  explicit zolWorkPlnDlgC(int options) : options(options) {}

  void SetName(const char* text);
  const std::string& GetName() const { return name; }
  int GetOptions() const { return options; }

  // 0 when cancelled, non-zero when accepted.
  std::int16_t RunLoop();

  // The origin in the document's length unit.
  Pt3D origin;
  Pt3D xAxis{1, 0, 0}, yAxis{0, 1, 0};

 private:
  int options = 0;
  std::string name;
};

// Runs without a user answer the dialog through this: it edits the fields
// and answers as the dialog would; an empty function restores the dialog.
using WorkPlnDlgAnswerer = std::function<std::int16_t(zolWorkPlnDlgC& dialog)>;
void SetWorkPlnDlgAnswerer(WorkPlnDlgAnswerer answerer);
