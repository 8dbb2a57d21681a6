#pragma once
// The pick object dialog: a small pop-up list beside the cursor, one row per
// candidate of an ambiguous click. Hovering a row highlights its candidate
// in the drawing; a click on a row chooses it; a click outside the list or
// closing it chooses nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/PickObjectChoice.h"
#include "ui/zolDialog.h"

class zolPickObjDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 101;

  zolPickObjDlgC(const PickRecord* candidates, int count, const SelectRequest* request, std::uint32_t value,
                 std::uint32_t flags);
  // The label, when not empty, is a first row standing for the extras.
  zolPickObjDlgC(const PickRecord* candidates, int count, const SelectRequest* request,
                 std::vector<EntData*> extras, const std::string& label);
  ~zolPickObjDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // After the run: the candidate index chosen, -1 for none.
  int Chosen() const { return chosen_; }
  // Highlights the row under the cursor when it is another than before.
  void TrackHover();

 private:
  void Build();
  bool FillList();
  void SizeAndPlace();
  int CurrentRow();
  int RowUnderCursor();
  void Finish(bool commit);

  std::unique_ptr<PickObjectChoice> choice_;
  std::int16_t tracking_ = 1;
  int hoverRow_ = -1;
  int chosen_ = -1;
  bool finished_ = false;
};

// Where the list's top-left corner goes for a cursor at (x, y): beside the
// cursor past the pick box, mirrored to its left when the list would pass
// the work area's right edge, and moved up by what would pass its bottom.
struct PickListPlace {
  int left = 0, top = 0;
};
PickListPlace PlacePickList(int x, int y, int width, int height, int pickBoxSize, int workRight, int workBottom);

// The chooser of the click pick: the candidate index chosen, -1 when none.
// The title, when given, is shown as the list's first row.
int ChoosePickObject(const PickRecord* candidates, int count, const SelectRequest* request, const char* title);

// Answers in place of the user: it sees the opened rows, may hover them
// (Highlight) and returns the row clicked, or -1 for a click outside.
using PickObjectAnswerer = std::function<int(PickObjectChoice& choice)>;
void SetPickObjectAnswerer(PickObjectAnswerer answerer);
