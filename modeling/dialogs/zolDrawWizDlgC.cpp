#include "dialogs/zolDrawWizDlgC.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "base/EvalValueText.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/PenStyles.h"

namespace {

constexpr const char* kSettingsName = "Drawing Wizard";
constexpr std::uint32_t kCaptionText = 9313, kFirstLabelText = 9314, kOkText = 128, kCancelText = 129;
constexpr FolderID kLayoutsFolder = 1;
constexpr double kSmallestScale = 1e-6;
constexpr std::int32_t kDefaultMethod = 7, kDefaultShaded = 5, kDefaultWireframe = 7;

void CopyText(char (&to)[255], std::string_view from) {
  const std::size_t n = std::min(from.size(), sizeof to - 1);
  std::memcpy(to, from.data(), n);
  std::fill(to + n, std::end(to), '\0');
}

}  // namespace

namespace {

constexpr std::uint32_t kDrawingPenText = 4782;
// The edge class's own style, as the view stores it.
constexpr std::int32_t kClassStyle = 1;

struct LineStyleKey {
  const char* key;
  std::int32_t SheetSetup::*field;
  bool drawnByDefault;
};

// The visible edges' key is spelt as the settings files have always spelt it.
constexpr LineStyleKey kLineStyleKeys[] = {{"VisbileStyle", &SheetSetup::VisibleStyle, true},
                                           {"HiddenStyle", &SheetSetup::HiddenStyle, false},
                                           {"HolesStyle", &SheetSetup::HolesStyle, false},
                                           {"TangentStyle", &SheetSetup::TangentStyle, true},
                                           {"OutlineStyle", &SheetSetup::OutlineStyle, false}};

}  // namespace

void LoadSheetLineStyles(SheetSetup& setup, const std::string& settingsPath) {
  const IniFile settings(settingsPath, false);
  const std::string drawingPen = LanguageText(kDrawingPenText);
  for (const LineStyleKey& k : kLineStyleKeys) {
    const std::string name = settings.GetString(kSettingsName, k.key, k.drawnByDefault ? drawingPen.c_str() : "");
    const int found = name.empty() || !gPenStyles ? 0 : gPenStyles->FindByName(name.c_str());
    setup.*k.field = found > 0 ? found : (k.drawnByDefault && !name.empty() ? kClassStyle : 0);
  }
}

std::vector<std::string> SheetLayoutNames() {
  std::vector<std::string> names;
  const zolFolder folder(kLayoutsFolder, "", "*.pn", 1, kSearchAll);
  for (int i = 0; i < folder.Count(); ++i) {
    std::string name;
    if (folder.GetName(i, name) && !name.empty()) names.push_back(name);
  }
  return names;
}

zolDrawWizDlgC::zolDrawWizDlgC(SheetSetup* setup, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kCaptionText).c_str(), DialogRect(0, 0, 420, 236), style | DialogOwnerFlag(),
                nullptr, kSettingsName),
      setup_(setup) {
  (void)value;
  if (!sysObj || !setup_) return;
  LoadLayout(0, 0);
  const IniFile settings(DialogSettingsFilePath(), false);
  const char* texts[4] = {setup_->CompanyName, setup_->UserName, setup_->DrawingTitle, setup_->DrawingDate};
  for (int i = 0; i < 6; ++i) {
    const int top = 8 + 26 * i;
    const std::int32_t field = kCompany + 2 * i;
    AddStaticText(this, field - 1, DialogRect(8, top + 3, 110, top + 21),
                  LanguageText(kFirstLabelText + static_cast<std::uint32_t>(i)).c_str());
    if (i < 4) {
      new zolEditControl(this, field, 0, texts[i], DialogRect(114, top, 300, top + 22));
    } else if (i == 4) {
      auto* list = new zolDropDownControl(this, kLayout, 0, DialogRect(114, top, 300, top + 22));
      for (const std::string& name : SheetLayoutNames()) list->AddItem(name.c_str());
      const std::string stored = settings.GetString(kSettingsName, "Layout");
      if (!stored.empty()) list->SelectText(stored.c_str());
    } else {
      const double scale = settings.GetDFLOAT(kSettingsName, "Scale", setup_->Scale);
      auto* field = new zolFloatControl(this, kScale, 0, 0.0, DialogRect(114, top, 200, top + 22));
      field->SetInitialValue(scale);
    }
  }
  auto* useLayout = new zolCheckBtnControl(this, kUseLayout, 0, LanguageText(kFirstLabelText + 6).c_str(),
                                           DialogRect(114, 166, 410, 184), nullptr);
  useLayout->SetChecked(settings.GetBool(kSettingsName, "UseLayoutSettings", false) ? 1 : 0);
  auto* zoom = new zolCheckBtnControl(this, kZoomExtents, 0, LanguageText(kFirstLabelText + 7).c_str(),
                                      DialogRect(114, 188, 410, 206), nullptr);
  zoom->SetChecked(settings.GetBool(kSettingsName, "ZoomExtents", false) ? 1 : 0);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(316, 8, 412, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(316, 36, 412, 58));
}

zolDrawWizDlgC::~zolDrawWizDlgC() {
  if (sysObj) SaveLayout();
}

bool zolDrawWizDlgC::Accept() {
  if (!setup_) return false;
  char text[256] = {};
  GetControlText(kScale, text, sizeof text);
  double scale = 0;
  const char* end = nullptr;
  if (!EvalValueText(text, &end, &scale, 0) || !(scale >= kSmallestScale)) {
    Beep(0);
    return false;
  }
  // A layout name the record cannot hold whole is refused, not cut to
  // the name of another file.
  std::string layout;
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kLayout))) {
    std::int32_t at = -1;
    if (list->GetSelection(&at, nullptr, 0) && at >= 0) {
      char name[1024] = {};
      if (!list->GetItemText(at, name, sizeof name) || std::strlen(name) >= sizeof setup_->Layout) {
        Beep(0);
        return false;
      }
      layout = name;
    }
  }
  char (*fields[4])[255] = {&setup_->CompanyName, &setup_->UserName, &setup_->DrawingTitle, &setup_->DrawingDate};
  for (int i = 0; i < 4; ++i) {
    GetControlText(kCompany + 2 * i, text, sizeof text);
    CopyText(*fields[i], text);
  }
  CopyText(setup_->Layout, layout);
  setup_->Scale = scale;
  const auto checked = [this](std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
    return box && box->IsChecked() ? 1 : 0;
  };
  IniFile settings(DialogSettingsFilePath());
  setup_->UseLayoutSettings = static_cast<std::int16_t>(checked(kUseLayout));
  setup_->ZoomExtents = static_cast<std::int16_t>(checked(kZoomExtents));
  setup_->ApplySettings = setup_->UseLayoutSettings ? 0 : 1;
  setup_->Method = static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "Method", std::uint32_t{kDefaultMethod}));
  setup_->ShadedMode =
      static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "ShadedMode", std::uint32_t{kDefaultShaded}));
  setup_->WireframeMode =
      static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "WireframeMode", std::uint32_t{kDefaultWireframe}));
  setup_->ViewFlag = 1;
  LoadSheetLineStyles(*setup_, DialogSettingsFilePath());
  settings.SetString(kSettingsName, "Layout", setup_->Layout);
  settings.SetDFLOAT(kSettingsName, "Scale", scale);
  settings.SetBool(kSettingsName, "UseLayoutSettings", setup_->UseLayoutSettings != 0);
  settings.SetBool(kSettingsName, "ZoomExtents", setup_->ZoomExtents != 0);
  return true;
}

void zolDrawWizDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (Accept()) EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  }
}

bool RunDrawingWizard(SheetSetup& setup) {
  zolDrawWizDlgC dialog(&setup, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The drawing wizard is not available.");
    return false;
  }
  return dialog.RunLoop() == 1;
}
