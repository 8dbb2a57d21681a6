#pragma once
// The eye dropper's filter palette: a small modeless dialog of four check
// boxes (pen, colour, material, layer) that edit the tool's switches in
// place, so a change applies to the next copy at once. It has no OK or
// Cancel; its close box hides it. Scripted runs answer it through
// SetEyeDropperFiltersAnswerer instead of showing the window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

class zolEyeDropperFiltersDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kPenBox = 101;
  static constexpr std::int32_t kColorBox = 102;
  static constexpr std::int32_t kMaterialBox = 103;
  static constexpr std::int32_t kLayerBox = 104;

  // The switches are not owned and must outlive the dialog. The window is
  // made hidden, at its saved place.
  explicit zolEyeDropperFiltersDlgC(std::array<short, 4>* switches);
  // Keeps the dialog's place for the next one.
  ~zolEyeDropperFiltersDlgC() override;

  // Shows the palette with the switches as they are now; with an answerer
  // set the answerer edits them instead. Without a window it reports that
  // it is not available.
  void Show();
  // Hides the palette; the switches keep their values.
  void Hide();
  bool IsVisible() const { return shown_; }
  // An information box over the palette with two lines of text.
  void MessageBox(const std::string& first, const std::string& second);
  const std::string& LastMessage() const { return message_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::array<short, 4>* switches_;
  bool shown_ = false;
  std::string message_;
};

// Runs without a user edit the switches through this when the dialog is
// shown; an empty function restores the dialog.
using EyeDropperFiltersAnswerer = std::function<void(std::array<short, 4>& switches)>;
void SetEyeDropperFiltersAnswerer(EyeDropperFiltersAnswerer answerer);
