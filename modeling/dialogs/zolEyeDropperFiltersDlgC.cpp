#include "dialogs/zolEyeDropperFiltersDlgC.h"

#include <utility>

#include "base/Log.h"

namespace {

EyeDropperFiltersAnswerer gAnswerer;

}  // namespace

void SetEyeDropperFiltersAnswerer(EyeDropperFiltersAnswerer answerer) { gAnswerer = std::move(answerer); }

void zolEyeDropperFiltersDlgC::Show() {
  shown_ = true;
  if (gAnswerer && switches_) {
    gAnswerer(*switches_);
    return;
  }
  Log::Warning("The eye dropper filter dialog is not available.");
}

void zolEyeDropperFiltersDlgC::MessageBox(const std::string& first, const std::string& second) {
  message_ = first + "\n" + second;
  Log::Info(message_);
}
