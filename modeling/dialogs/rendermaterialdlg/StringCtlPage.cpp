// The string argument page: picture files of the textures folder with an
// entry that brings in a new one, or the argument's named choices.
#include <algorithm>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/document/TextureFileImport.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kImportText = 5332, kImageArgText = 5523, kImageHelp = 2878, kChoiceHelp = 2879,
                        kLightFileHelp = 2880, kOtherHelp = 2881;
constexpr int kImageFile = 9, kChoices = 10, kLightFile = 11;
constexpr int kStringCtlPageValueSize = 256;
constexpr const char* kPictureExtensions[] = {"bmp", "jpe", "jpeg", "jpg", "lwi", "tif", "tiff", "tga"};

bool DefaultImporter(std::string& name) {
  return ImportTextureFile(name, StringCtlPage::kTextureFolder, kTextureImportType);
}
TextureImporter gImporter = DefaultImporter;

// The part of a stored path after its last folder separator.
std::string LastPart(const std::string& path) {
  // Both separators count: "a\b/wood.jpg" gives "wood.jpg", and a path without one comes back
  // whole.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Compares item texts byte for byte, letter case included, and takes the first match. Without a
// match the selection is cleared, so no entry passes for the stored value.
bool SelectExactly(zolDropDownControl& list, const std::string& text) {
  std::int32_t count = 0;
  list.GetCount(&count);
  char item[kStringCtlPageValueSize] = {};
  for (std::int32_t i = 0; i < count; ++i)
    if (list.GetItemText(i, item, sizeof item) && text == item) return list.SetSelection(i) != 0;
  list.SetSelection(-1);
  return false;
}

}  // namespace

// Null puts the default importer back, so gImporter can be called without a check.
void SetTextureImporter(TextureImporter importer) { gImporter = importer ? importer : DefaultImporter; }

bool StringCtlPage::ListsPicture(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A name without a dot or ending in one is refused, while "wood.old.TGA" passes on its last
  // part.
  if (dot == std::string::npos || dot + 1 >= name.size()) return false;
  const std::string_view extension(name.c_str() + dot + 1);
  return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                     [&extension](const char* known) { return AsciiEqualNoCase(extension, known); });
}

StringCtlPage::StringCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 8, "String", userValue) {
  if (!HasWindow()) return;
  list_ = new zolDropDownControl(host, kList, 0, RowRect(0, 160));
  AddControl(list_, 0);
}

void StringCtlPage::Bind(zolShaderInfo& shader) {
  if (!list_) return;
  // An argument whose name equals the kImageArgText word, letter case aside, counts as a picture
  // file unless the shader's sub-type says otherwise; the name serves only as a fallback.
  const int fallback = AsciiEqualNoCase(ArgName(), LanguageText(kImageArgText)) ? kImageFile : 0;
  kind_ = fallback;
  shader.GetArgSubType(ArgName(), kind_, fallback);
  list_->Clear();
  char value[kStringCtlPageValueSize] = {};
  if (kind_ == kImageFile) {
    zolFolder folder(kTextureFolder, "", "");
    folder.SortByName(1);
    list_->SetRedraw(0);
    std::string name;
    for (int i = 0; folder.GetName(i, name); ++i)
      if (ListsPicture(name)) list_->AddItem(name.c_str());
    // Added after the sorted pictures, so it stays last; Apply recognises it by its text, not its
    // position.
    list_->AddItem(LanguageText(kImportText).c_str());
    Host()->SetHelpText(LanguageText(kImageHelp).c_str());
    // The argument stores a path while the list holds bare names, so only the last part is looked
    // up.
    if (shader.GetString(ArgName(), value, sizeof value - 1))
      SelectExactly(*list_, LastPart(value));
    else
      list_->SetSelection(-1);
    list_->SetRedraw(1);
  } else if (kind_ == kChoices) {
    list_->SetRedraw(0);
    char name[kStringCtlPageValueSize] = {};
    // Asks for names from index 0 up and stops at the first refusal, so no count is needed.
    for (std::uint32_t n = 0; shader.GetArgDisplayName(ArgName(), n, false, name, sizeof name); ++n)
      list_->AddItem(name);
    Host()->SetHelpText(LanguageText(kChoiceHelp).c_str());
    if (shader.GetString(ArgName(), value, sizeof value))
      SelectExactly(*list_, value);
    else
      list_->SetSelection(-1);
    list_->SetRedraw(1);
  } else {
    Host()->SetHelpText(LanguageText(kind_ == kLightFile ? kLightFileHelp : kOtherHelp).c_str());
  }
}

void StringCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (event && controlId == kList && event->reason == LIST_SELCHANGE && ArgType()) Apply();
}

void StringCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || !list_ || ArgType() != ShArgType::kString) return;
  std::int32_t at = -1;
  char text[kStringCtlPageValueSize] = {};
  // An index below 0 counts as no selection, and then no string is written.
  const bool selected = list_->GetSelection(&at, text, sizeof text - 1) && at >= 0;
  if (kind_ == kImageFile && selected) {
    std::string name = text;
    bool known = true;
    if (name == LanguageText(kImportText)) {
      std::string brought;
      // The importer must report success and a bare name; an empty name or one holding a folder
      // separator is dropped and nothing is written.
      known = gImporter(brought) && !brought.empty() && brought.find_first_of("/\\") == std::string::npos;
      if (known) {
        name = brought;
        zolFolder(kTextureFolder, "", "").Refresh(true);
        // The new name is selected after activation, since Bind clears the list and with it any
        // earlier selection.
        Activate(1, 1);
        SelectExactly(*list_, name);
      }
    }
    std::string path;
    // The list shows bare names, so the full path is looked up again before it is stored; a file
    // not found leaves the argument as it was.
    if (known && ListsPicture(name) && zolFolder(kTextureFolder, "", "").Find(name, path))
      shader->SetString(ArgName(), path.c_str());
  } else if (kind_ == kChoices && selected) {
    shader->SetString(ArgName(), text);
  }
  ArgumentChanged();
}
