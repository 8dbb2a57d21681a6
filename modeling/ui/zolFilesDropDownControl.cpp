/*
 * Fills drop-downs with a folder's picture files behind two fixed entries and keeps them in step
 * through one registry. A list gets its items from the folder's shared listing or, at
 * construction, from an earlier list with the same folder and extensions. Events enter through
 * HandleEvent, which relists on opening and starts an import when the second entry is chosen.
 * FillList does not refresh the shared listing itself, so its callers here do that first.
 */
#include "ui/zolFilesDropDownControl.h"

#include <algorithm>
#include <vector>

#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/document/TextureFileImport.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kNoFileText = 3691;
constexpr std::uint32_t kOtherFileText = 5332;
// Longer than any file name, so that whole names are read.
constexpr int kNameBuffer = 1024;

// Shared by all live controls. The pointers do not own; handling is set while one control works on
// an event, and pressedIndex is the entry to return to when an import brings nothing.
struct Registry {
  std::vector<zolFilesDropDownControl*> controls;
  bool handling = false;
  std::int32_t pressedIndex = 0;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Changes only A to Z, whatever the locale; all other bytes stay as they are.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

bool zolFilesDropDownControl::Lists(const std::string& name, const std::string& extensions) {
  // Without extensions of its own the list offers every picture that
  // "Other..." brings in.
  if (extensions.empty()) return IsImportablePictureName(LowerAscii(name), kRasterImportType);
  // "bmp;tga;" gives "bmp" from 0 to 3 and "tga" from 4 to 7; then start is 8 and the loop ends. A
  // last item without ';' is taken too.
  std::size_t start = 0;
  while (start < extensions.size()) {
    std::size_t end = extensions.find(';', start);
    if (end == std::string::npos) end = extensions.size();
    const std::string item = extensions.substr(start, end - start);
    // An empty item, as in "bmp;;tga", is skipped: it would search for a lone dot, which almost
    // any file name contains.
    if (!item.empty() && name.find("." + item) != std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

zolFilesDropDownControl::zolFilesDropDownControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags,
                                                 const zolRect& rect, FolderID folder, const char* extensions,
                                                 const char* fontFace, std::int16_t fontSize, std::int16_t fontStyle)
    : zolDropDownControl(dialog, id, flags, rect), folder_(folder), extensions_(extensions ? extensions : "") {
  if (dialog && sysObj && fontFace) SetFont(fontFace, fontSize, fontStyle);
  Registry& registry = TheRegistry();
  // Searched before push_back, since this control would otherwise match itself and copy its own
  // empty list.
  const auto equal = std::find_if(registry.controls.begin(), registry.controls.end(), [this](auto* other) {
    return other->folder_ == folder_ && other->extensions_ == extensions_;
  });
  zolFilesDropDownControl* source = equal == registry.controls.end() ? nullptr : *equal;
  registry.controls.push_back(this);
  if (!source) {
    // The first list of the folder opened lists it anew: files copied there
    // since the program started (or the last list closed) are shown.
    zolFolder(folder_, "", "").Refresh(true);
    FillList();
    return;
  }
  std::int32_t count = 0;
  source->GetCount(&count);
  char text[kNameBuffer];
  for (int i = 0; i < count; ++i)
    if (source->GetItemText(i, text, sizeof text)) AddItem(text);
  SetSelection(0);
}

zolFilesDropDownControl::~zolFilesDropDownControl() {
  auto& controls = TheRegistry().controls;
  // Later refreshes call through the stored pointers, so a control has to leave the registry
  // before it is gone.
  controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
  if (controls.empty()) controls.shrink_to_fit();
}

void zolFilesDropDownControl::FillList() {
  Clear();
  zolFolder folder(folder_, "", "");
  folder.Sort(true);
  // Redrawing is off while the items go in and has to be turned on again at the end.
  SetRedraw(0);
  AddItem(LanguageText(kNoFileText).c_str());
  AddItem(LanguageText(kOtherFileText).c_str());
  std::string name;
  for (int i = 0; folder.GetName(i, name); ++i)
    if (Lists(name, extensions_)) AddItem(name.c_str());
  SetSelection(0);
  SetRedraw(1);
}

std::int16_t zolFilesDropDownControl::GetFileName(char* buffer, int length) {
  // Stays -1 unless a selection is read, so a failed read also ends in the return of 0.
  std::int32_t index = -1;
  // The first two entries are "None" and "Other...", neither a file.
  if (!GetSelection(&index, nullptr, 0) || index <= 1) return 0;
  return GetSelectedText(buffer, length);
}

std::string zolFilesDropDownControl::SelectedFileName() {
  char text[kNameBuffer] = {};
  return GetFileName(text, sizeof text) ? std::string(text) : std::string();
}

void zolFilesDropDownControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  Registry& registry = TheRegistry();
  // Events arriving while another is handled are dropped for every file drop-down, so refilling
  // lists in here cannot start a nested import. Each way out below has to clear the flag.
  if (registry.handling || !event) return;
  registry.handling = true;
  if (event->reason == MOUSEBTN) {
    std::int32_t index = 0;
    if (GetSelectionInfo(&index, nullptr, 0)) registry.pressedIndex = index;
  }
  // Opening the list lists the folder anew: files copied into it since the
  // list was filled are offered.
  if (event->reason == LIST_DROPDOWN) {
    RefreshFileDropDowns(folder_);
    registry.handling = false;
    return;
  }
  zolDropDownControl::HandleEvent(dialog, event);
  std::int32_t chosen = -1;
  // Index 1 is the second entry FillList adds, "Other...".
  if (event->reason == LIST_SELCHANGE && GetSelection(&chosen, nullptr, 0) && chosen == 1) {
    std::string picked;
    if (ImportTextureFile(picked, folder_, extensions_.empty() ? kRasterImportType : kCommonImageImportType)) {
      RefreshFileDropDowns(folder_);
      if (!SelectText(picked.c_str())) SetSelection(registry.pressedIndex);
    } else {
      SetSelection(registry.pressedIndex);
    }
  }
  registry.handling = false;
}

void RefreshFileDropDowns(FolderID folder) {
  // The folder's shared listing may predate the new file.
  zolFolder(folder, "", "").Refresh(true);
  // The loop walks the registry's own vector, so nothing called in it may create or destroy a file
  // drop-down.
  for (zolFilesDropDownControl* control : TheRegistry().controls) {
    if (control->Folder() != folder) continue;
    // Read before FillList, which clears the items and selects entry 0.
    const std::string name = control->SelectedFileName();
    control->FillList();
    if (!name.empty()) control->SelectText(name.c_str());
  }
}

void AddFileToDropDowns(const char* name, FolderID folder) {
  if (!name) return;
  for (zolFilesDropDownControl* control : TheRegistry().controls)
    if (control->Folder() == folder) control->AddItem(name);
}

int FileDropDownCount() { return static_cast<int>(TheRegistry().controls.size()); }
