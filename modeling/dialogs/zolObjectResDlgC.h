#pragma once
// The object resolution dialog: the display level, isoline counts,
// silhouettes, fine faceting and the curve option of the selection. The
// caller offers each entity's values; a value the offers disagree on is
// shown undecided (no level radio, an empty field, a grey check box) and
// stays each entity's own unless the user sets it. After OK each value
// tells whether the user changed it.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

struct ObjectResValues {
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
  static constexpr int kMaxCount = 1000;

  bool AnyChanged() const;
  // Levels into 1 to 5, counts into 0 to 1000, switches to 0 or 1.
  void BringIntoRange();

  Value level, uCount, vCount, resolutionMode, fineFaceting, curveBit;
};

class zolObjectResDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kLevelGroup = 101;
  static constexpr std::int32_t kLevel4 = 102, kLevel5 = 103, kLevel3 = 104, kLevel2 = 105, kLevel1 = 106;
  static constexpr std::int32_t kIsolineGroup = 111, kULabel = 112, kUField = 113, kVLabel = 114, kVField = 115;
  static constexpr std::int32_t kEqualUV = 116, kSilhouettes = 117, kFine = 118, kCurveOption = 119;

  // The values are not owned; the dialog edits them on OK.
  explicit zolObjectResDlgC(ObjectResValues* values);
  ~zolObjectResDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // What the dialog shows now (-1 undecided).
  int Level() const { return level_; }
  int U() const { return u_; }
  int V() const { return v_; }
  bool EqualUV() const { return equalUV_; }

 private:
  void Open();
  void Accept();
  void SetLevelRadios();
  void TypedCount(std::int32_t field);
  void ShowCount(std::int32_t field, int value);
  int BoxValue(std::int32_t id) const;
  bool Bodies() const;

  ObjectResValues* values_;
  int level_ = 2, u_ = 0, v_ = 0;
  bool equalUV_ = false;
  std::int32_t lastUVField_ = 0;
  ObjectResValues opening_;
};

// Runs the dialog over the values: 0 when cancelled (or when no dialog can
// be shown), non-zero when accepted; values are brought into range.
std::int16_t RunObjectResDlg(ObjectResValues& values);

// Runs without a user answer the dialog through this: it edits the values
// and answers as the dialog would; an empty function restores the dialog.
using ObjectResDlgAnswerer = std::function<std::int16_t(ObjectResValues& values)>;
void SetObjectResDlgAnswerer(ObjectResDlgAnswerer answerer);
