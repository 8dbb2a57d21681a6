/*
 * Edits one boolean or enumerated argument of a render style through a single check box or
 * drop-down. Activate loads the shader's value into the control; a user's change arrives in
 * HandleEvent, and Commit passes the page itself to the dialog before running the base class's
 * commit. Without a window no control is made, and the code tests for that before touching one.
 */
#include <algorithm>

#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/zolShader.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {
constexpr std::int32_t kBooleanType = 6, kEnumType = 5;
constexpr int kChoiceNameSize = 64;
}  // namespace

BoolCtlRSPage::BoolCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, const char* caption,
                             std::int32_t flags)
    : RenderStyleParamCtlPage(dialog, pageId, "Boolean", flags) {
  PlacePage(origin, 141, 17);
  if (!HasWindow()) return;
  check_ = new zolCheckBtnControl(dialog, ControlId(1), 0, caption ? caption : "", Inside(0, 141, 17), nullptr);
  AddControl(check_, 0);
}

// The value is reloaded on hiding as well as on showing. The type test comes first, so the shader
// is used only for an argument defined as boolean; if the read fails, the earlier value stays.
void BoolCtlRSPage::Activate(std::int16_t show, std::int16_t focus) {
  std::int16_t value = 0;
  zolShaderInfo* shader = Shader();
  if (DefinedArgType() == kBooleanType && shader->GetBoolean(GetArgName().c_str(), value)) {
    value_ = value ? 1 : 0;
    if (check_) check_->SetChecked(value_);
  }
  zolCtlPage::Activate(show, focus);
}

void BoolCtlRSPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != ControlId(1) || !event || event->reason != CHK_CLICKED) return;
  if (check_) value_ = check_->IsChecked() ? 1 : 0;
  Commit();
  event->handled = 1;
}

// The check box has precedence; value_ answers only when no control was made.
std::int16_t BoolCtlRSPage::GetValue() const { return check_ ? (check_->IsChecked() ? 1 : 0) : value_; }

void BoolCtlRSPage::Commit() {
  if (!Shader()) return;
  RenderDialog()->SetBoolArg(*this);
  RenderStyleParamCtlPage::Commit();
}

EnumCtlRSPage::EnumCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, std::int32_t flags)
    : RenderStyleParamCtlPage(dialog, pageId, "Enum", flags) {
  PlacePage(origin, 141, 23);
  if (!HasWindow()) return;
  // A drop-down's rectangle holds its open list too.
  list_ = new zolDropDownControl(dialog, ControlId(1), 0, Inside(0, 141, 160));
  AddControl(list_, 0);
}

// Rebuilds values_ and the list together, so that a position in the list is also an index into
// values_. GetValue depends on this.
void EnumCtlRSPage::Activate(std::int16_t show, std::int16_t focus) {
  zolShaderInfo* shader = Shader();
  if (DefinedArgType() == kEnumType) {
    const std::string name = GetArgName();
    values_.clear();
    // The first call, with no buffer, only asks for the number of choices; the second fills a
    // buffer of that size.
    const int count = shader->GetEnumChoiceList(name.c_str(), false, nullptr, 0);
    if (count > 0) {
      values_.assign(static_cast<std::size_t>(count), 0);
      const int read = shader->GetEnumChoiceList(name.c_str(), false, values_.data(), count);
      // With count 5, a read of 3 trims the vector to 3 and a read of -1 empties it.
      values_.resize(static_cast<std::size_t>(std::clamp(read, 0, count)));
    }
    std::uint32_t current = 0;
    const bool known = shader->GetEnum(name.c_str(), current) != 0;
    if (list_) {
      // Redrawing is off while the list is refilled, so the partial states are not drawn.
      list_->SetRedraw(0);
      list_->Clear();
      int selected = -1;
      char text[kChoiceNameSize] = {};
      for (std::size_t i = 0; i < values_.size(); ++i) {
        const char* shown = shader->GetArgDisplayName(name.c_str(), values_[i], true, text, sizeof text);
        // A choice without a display name is shown as its number. The temporary string lives until
        // the AddItem call has returned.
        list_->AddItem(shown && *shown ? shown : std::to_string(values_[i]).c_str());
        // With values 2, 5, 9 and a current value of 5, position 1 is selected. An unknown or
        // unlisted value selects nothing.
        if (known && values_[i] == current) selected = static_cast<int>(i);
      }
      list_->SetRedraw(1);
      if (selected >= 0) list_->SetSelection(selected);
    }
  }
  zolCtlPage::Activate(show, focus);
}

void EnumCtlRSPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != ControlId(1) || !event || event->reason != LIST_SELCHANGE) return;
  Commit();
  event->handled = 1;
}

// Translates the selected position back into the argument's value. Answers false, leaving value
// untouched, without a list or a selection within values_.
bool EnumCtlRSPage::GetValue(std::uint32_t& value) {
  if (!list_) return false;
  std::int32_t at = -1;
  list_->GetSelection(&at, nullptr, 0);
  if (at < 0 || static_cast<std::size_t>(at) >= values_.size()) return false;
  value = values_[static_cast<std::size_t>(at)];
  return true;
}

// Does nothing without a shader, so SetEnumArg is reached only when there is one to change.
void EnumCtlRSPage::Commit() {
  if (!Shader()) return;
  RenderDialog()->SetEnumArg(*this);
  RenderStyleParamCtlPage::Commit();
}
