#pragma once
// The object resolution dialog: the display level, isoline counts,
// resolution mode, fine faceting and the curve bit of the selection. The
// caller offers each entity's values; a value all offers agree on is shown
// as common. After the dialog each value tells whether the user changed it.
// Its window is not built yet: without a scripted answer it reports that it
// is not available and answers as cancelled.
#include <cstdint>
#include <functional>

class zolObjectResDlgC {
 public:
  struct Value {
    int value = 0;
    bool offered = false;
    bool common = true;
    bool changed = false;

    void Offer(int v);
    // What the user does: a new value, marked changed.
    void Set(int v) {
      value = v;
      changed = true;
    }
  };

  static constexpr int kMinLevel = 1;
  static constexpr int kMaxLevel = 5;

  // 0 when cancelled, non-zero when accepted. Levels outside 1 to 5 and
  // negative counts are brought into range before the caller reads them.
  std::int16_t RunLoop();
  bool AnyChanged() const;

  Value level, uCount, vCount, resolutionMode, fineFaceting, curveBit;
};

// Runs without a user answer the dialog through this: it edits the values
// and answers as the dialog would; an empty function restores the dialog.
using ObjectResDlgAnswerer = std::function<std::int16_t(zolObjectResDlgC& dialog)>;
void SetObjectResDlgAnswerer(ObjectResDlgAnswerer answerer);
