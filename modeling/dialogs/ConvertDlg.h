#pragma once
// The Change Type dialog: the selected visible objects of one category are
// gathered, the targets that fit the category offered as radio buttons, and
// on OK one conversion run turns them into objects of the chosen kind, in
// one undo step. The last choice is remembered by its button text.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

class EntData;

// Categories: 1 curves, else the kind gathered (3, 4, 5, 7, 15, 21, 33).
namespace ConvertCategory {
constexpr int kNone = 0;
constexpr int kCurves = 1;
}  // namespace ConvertCategory

// The selected visible objects of the first convertible category in list
// order; the category, 0 when none was found.
int GatherConvertible(std::vector<EntData*>* out);
// The group box text for count objects of the category.
std::string ConvertGroupCaption(int category, long count);
// The text ids of the shown radio buttons 102 onwards.
std::vector<std::uint32_t> ConvertTargets(int category);
// The button (0 for 102) whose text equals the stored one without regard to
// case; 0 when none does.
int ConvertButtonForStored(int category, const std::string& stored);
// Runs the conversion of the category's button on the list.
void RunConvertTarget(int category, int button, const std::vector<EntData*>& list, std::int16_t deleteFlag);

class zolConvertDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstTarget = 102, kLastTarget = 106, kDeleteBox = 107,
                                kCurrentLayerBox = 108;

  zolConvertDlgC(std::int32_t userValue, std::uint32_t flags);
  ~zolConvertDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  int Category() const { return category_; }
  const std::vector<EntData*>& Gathered() const { return gathered_; }

  // The ten conversion runs, each one undo group over the list.
  static void ConvertToLines(const std::vector<EntData*>& list, std::int16_t deleteFlag, short mode);
  static void ConvertToSplines(const std::vector<EntData*>& list, std::int16_t deleteFlag, short mode);
  static void ConvertToVectorSplines(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ExplodeDimensions(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ConvertToCurves(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ConvertToSurfaces(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ConvertToMeshes(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ConvertToSolids(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ConvertToPolygons(const std::vector<EntData*>& list, std::int16_t deleteFlag);
  static void ExplodeSymbols(const std::vector<EntData*>& list, std::int16_t deleteFlag);

 private:
  void Open();
  void Ok();

  int category_ = ConvertCategory::kNone;
  std::vector<EntData*> gathered_;
};

// The command: status text 696 without a selection, 2939 when nothing of it
// can be converted.
void ConvertDlgCommand();

// What a user answers in place of the dialog: the button chosen (0 for 102;
// -1 cancels) and the two boxes.
struct ConvertDlgAnswer {
  int button = 0;
  bool deleteSources = true;
  bool currentLayer = true;
};
// Answers in place of the user, given the category and the shown targets.
using ConvertDlgAnswerer = std::function<ConvertDlgAnswer(int category, const std::vector<std::uint32_t>& targets)>;
void SetConvertDlgAnswerer(ConvertDlgAnswerer answerer);
