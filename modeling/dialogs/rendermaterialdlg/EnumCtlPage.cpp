/*
 * Lets the user choose the value of an enumerated shader argument from a drop-down list. Binding
 * reads the choice values into values_, fills the list with their display names and puts the
 * joined names on the help line. A selection change runs Apply, which uses the list position as an
 * index into values_ and writes the value found there.
 */
#include <algorithm>

#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::size_t kChoicesSize = 255;
constexpr int kShownNameSize = 256, kListedNameSize = 64;
constexpr char kNoDomain[] = "<NIL domain error>";

}  // namespace

// Joins whole names with commas up to 255 characters; the first name that does not fit ends the
// text with a mark. With 250 characters used, ", Gold" would make 256, so "..." is added for 253.
// With 2 or 3 characters left the mark is "<", and with fewer it replaces the last character.
std::string FormatEnumChoices(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    const std::string next = (out.empty() ? "" : ", ") + name;
    if (out.size() + next.size() <= kChoicesSize) {
      out += next;
      continue;
    }
    const std::size_t left = kChoicesSize - out.size();
    if (left >= 4)
      out += "...";
    else if (left >= 2)
      out += "<";
    else if (!out.empty())
      out.back() = '<';
    break;
  }
  return out;
}

EnumCtlPage::EnumCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 0, "Enum", userValue) {
  if (!HasWindow()) return;
  // A drop-down's rectangle holds its open list too.
  list_ = new zolDropDownControl(host, kList, 0, RowRect(0, 160));
  AddControl(list_, 0);
}

void EnumCtlPage::Bind(zolShaderInfo& shader) {
  // Emptied first, so an argument without choices cannot be written from the previous argument's
  // values.
  values_.clear();
  const bool defined = shader.FindArgDefinition(ArgName(), false) != 0;
  if (defined) {
    // The first call passes no buffer and only asks for the count; the second fills the array.
    const int count = shader.GetEnumChoiceList(ArgName(), false, nullptr, 0);
    if (count > 0) {
      values_.assign(static_cast<std::size_t>(count), 0);
      const int read = shader.GetEnumChoiceList(ArgName(), false, values_.data(), count);
      // The second call may report another count; clamping keeps a negative or larger one from
      // resizing wrongly.
      values_.resize(static_cast<std::size_t>(std::clamp(read, 0, count)));
    }
  }
  if (list_) list_->SetEnabled(defined ? 1 : 0);
  if (values_.empty()) {
    Host()->SetHelpText(kNoDomain);
    return;
  }
  std::vector<std::string> names;
  char name[kShownNameSize] = {};
  // Names for the help line are read with the 64-byte limit, those for the list below with the
  // full 256.
  for (std::uint32_t v : values_)
    if (shader.GetArgDisplayName(ArgName(), v, true, name, kListedNameSize)) names.emplace_back(name);
  if (list_) list_->Clear();
  Host()->SetArgHelp(FormatEnumChoices(names).c_str(), "");
  std::uint32_t current = 0;
  const bool known = shader.GetEnum(ArgName(), current) != 0;
  if (!list_) return;
  // Redrawing stays off while items are added and has to be turned on again after the loop.
  list_->SetRedraw(0);
  int position = 0, selected = -1;
  for (std::uint32_t v : values_) {
    if (!shader.GetArgDisplayName(ArgName(), v, true, name, sizeof name)) continue;
    list_->AddItem(name);
    if (known && v == current) selected = position;
    ++position;
  }
  list_->SetRedraw(1);
  // A current value that is unreadable or not among the choices leaves selected at -1, and no item
  // is selected.
  if (selected >= 0) list_->SetSelection(selected);
}

void EnumCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId == kList && event && event->reason == LIST_SELCHANGE) Apply();
}

void EnumCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || !list_) return;
  std::int32_t at = -1;
  list_->GetSelection(&at, nullptr, 0);
  // Covers both no selection, where at stays -1, and a position beyond the values read by Bind.
  if (at < 0 || static_cast<std::size_t>(at) >= values_.size()) return;
  std::uint32_t current = 0;
  // Choosing the value already set is not a change, so the host is not notified.
  if (!shader->GetEnum(ArgName(), current) || current == values_[static_cast<std::size_t>(at)]) return;
  shader->SetEnum(ArgName(), values_[static_cast<std::size_t>(at)]);
  ArgumentChanged();
}
