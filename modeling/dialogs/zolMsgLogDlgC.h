#pragma once
// The message log window: a modeless, resizable list with one row per log
// record, at most a set number of rows, and a button that clears it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/zolDialog.h"

class zolListControl;

class zolMsgLogDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 102, kClear = 105;
  // A row holds at most this many bytes of its record: a huge record stays
  // one row the list can show.
  static constexpr std::size_t kLongestRow = 2000;

  explicit zolMsgLogDlgC(std::uint32_t style);
  ~zolMsgLogDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The record's text as one row (tabs as blanks, no line breaks), the oldest
  // rows dropped first to keep within the limit.
  void AddMessage(const std::string& text);
  // 0: no limit. Rows beyond the limit go from the top.
  void SetMaxItems(std::uint32_t count);
  std::uint32_t MaxItems() const { return maxItems_; }
  void Clear();
  int RowCount() const;

  // The list's and the button's places for a client area of the size.
  static zolRect ListRect(int width, int height);
  static zolRect ButtonRect(int width, int height);

 private:
  class ScrollTimer;
  void Layout();
  void EnableClear();
  // The newest row into view, at most once in a few ticks.
  void ScrollToNewest();
  void ScrollNow();

  std::uint32_t maxItems_ = 100;
  zolListControl* list_ = nullptr;
  std::unique_ptr<ScrollTimer> scroll_;
};

// One row of a record's text: tabs become blanks, carriage returns and line
// feeds go, and the row is cut to the longest a row may be.
std::string MessageLogRow(const std::string& text);
