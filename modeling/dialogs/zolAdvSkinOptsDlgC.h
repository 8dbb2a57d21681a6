#pragma once
// The "Advanced Skin Options" dialog: seven switches of the skinned-solid
// tool as check boxes and its two draft angles as number fields, OK and
// Cancel.
#include <array>
#include <cstdint>
#include <functional>

struct AdvSkinOptions {
  // Arc length, no twist, align, simplify, closed, angles on, options form.
  std::array<std::int16_t, 7> switches{};
  double angle1 = 0, angle2 = 0;  // degrees
};

// Runs the dialog on the options (mode 1: the tool also takes guides); true
// on OK with the options as edited, false (the options unchanged) on Cancel
// or when no dialog can run. OK with a field that is no finite number beeps
// and keeps the dialog open.
bool RunAdvSkinOptionsDialog(AdvSkinOptions& options, int mode);

// Answers in place of the user; an empty function restores the dialog.
using AdvSkinOptionsAnswerer = std::function<bool(AdvSkinOptions& options, int mode)>;
void SetAdvSkinOptionsAnswerer(AdvSkinOptionsAnswerer answerer);
