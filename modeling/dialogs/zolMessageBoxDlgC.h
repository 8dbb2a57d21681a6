#pragma once
// The program's one message and question box, drawn with the toolkit and sized
// from its text (base/MessageBoxLayout.h).
#include <cstdint>

#include "base/MessageBoxLayout.h"
#include "ui/zolDialog.h"

class zolMessageBoxDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kTextId = 101, kDoNotShowId = 102;

  zolMessageBoxDlgC(zolUserObj* parent, const char* text, const char* title, int style, bool showDoNotShow,
                    void* clientData, std::uint32_t flags);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool IsDoNotShowChecked() const;

 private:
  zolMessageBoxDlgC(zolUserObj* parent, const char* text, const char* title, int style, bool showDoNotShow,
                    void* clientData, std::uint32_t flags, const MessageBoxLayout& layout);

  MessageBoxLayout layout_;
  const char* title_;
  const char* text_;
  int style_;
  bool showDoNotShow_;
};

// Shows the box modally: 1 for OK or Yes, 0 for Cancel, No or the close box.
// With doNotShow the box carries the check box and *doNotShow tells whether it
// was ticked.
int RunMessageBoxDialog(const char* text, const char* title, int style, bool* doNotShow);
// Installs the box as the program's shower of RunMessageBoxDlg and
// RunMessageBoxDlgOnce.
void InstallMessageBoxDialog();
