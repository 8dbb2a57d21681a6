#pragma once
// The eye dropper's filter dialog: four switches (pen, colour, render
// properties, layer) that it edits in place while it is shown. Its window is
// not built yet: showing it hands the switches to a scripted answerer when
// one is set, and otherwise reports that it is not available.
#include <array>
#include <functional>
#include <string>

class zolEyeDropperFiltersDlgC {
 public:
  explicit zolEyeDropperFiltersDlgC(std::array<short, 4>* switches) : switches_(switches) {}

  void Show();
  void Close() { shown_ = false; }
  bool IsShown() const { return shown_; }
  // An information box inside the dialog with two lines of text.
  void MessageBox(const std::string& first, const std::string& second);
  const std::string& LastMessage() const { return message_; }

 private:
  std::array<short, 4>* switches_;
  bool shown_ = false;
  std::string message_;
};

// Runs without a user edit the switches through this when the dialog is
// shown; an empty function restores the dialog.
using EyeDropperFiltersAnswerer = std::function<void(std::array<short, 4>& switches)>;
void SetEyeDropperFiltersAnswerer(EyeDropperFiltersAnswerer answerer);
