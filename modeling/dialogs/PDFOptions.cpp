#include "dialogs/PDFOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "base/FileSpec.h"
#include "base/EvalValueText.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/msglog.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolImportExportDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"
#include "ui/zolTree.h"
#include "ui/zolTreeControl.h"

namespace {

constexpr std::uint32_t kPagesGroupText = 5489, kAttachFileText = 5490, kAttachGroupText = 5492, kRemoveText = 5493,
                        kSizeGroupText = 5664, kPaperText = 5665, kCustomText = 5666, kFitText = 5667,
                        kCopyToAllText = 5668, kWidthText = 5669, kHeightText = 648, kMarginsText = 5685,
                        kVMargin1Text = 5686, kVMargin2Text = 5687, kHMargin1Text = 5688, kHMargin2Text = 5689,
                        kAllLayersText = 5690, kNoLayersText = 5691, kInvertText = 5692, kLastPageText = 5707,
                        kLastPageTitle = 5708, kAttachModelText = 5710, kKeepText = 5718, kMarginPageText = 5846,
                        kWidthMarginText = 5847, kHeightMarginText = 5848, kMarginReportText = 5849,
                        kSizeTitleText = 5850, kNameText = 5901, kPDFOptionsOkText = 128;
constexpr std::int32_t kMarginsGroup = 114;
constexpr short kEnvironFolder = 2;
constexpr short kPageSizesFile = 31;
constexpr short kAnyFileType = 0;
constexpr std::int16_t kPlaces = 4;
constexpr int kCheckColumn = 25;
constexpr const char* kUnitNames[] = {"Points", "Inches", "Millimeters"};
constexpr const char* kUnitSuffixes[] = {" (pt)", " (in)", " (mm)"};

bool ValidUnit(PdfUnit unit) { return unit >= kPdfUnitPoints && unit <= kPdfUnitMillimetres; }

double MillimetresPerInch() { return 0.0254 * 1000; }

void Diagnose(const char*) {}

// A number of the page size file: a number or expression; the default when
// the key is missing, 0 (refused) when its text is no number. A data file
// sets no variables: assignments are refused.
double PaperNumber(const IniFile& ini, const char* section, const char* key, double def) {
  const std::string text = ini.GetString(section, key, "");
  if (text.empty()) return def;
  if (text.find('$') != std::string::npos) return 0;
  double value = 0;
  const char* end = nullptr;
  if (EvalValueText(text.c_str(), &end, &value, 0) == 0) return 0;
  while (end && (*end == ' ' || *end == '\t' || *end == '\r')) ++end;
  if (!end || *end != '\0' || !std::isfinite(value)) return 0;
  return value;
}

template <class T>
T* ControlOf(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<T*>(dialog.FindControlById(id));
}


}  // namespace

// ---- Units, checks and paper sizes ----

double zolPDFOptionsDlgC::_UnitFactor(PdfUnit from, PdfUnit to) {
  if (!ValidUnit(from) || !ValidUnit(to)) return 1;
  const double mm = MillimetresPerInch();
  const double perInch[] = {72.0, 1.0, mm};
  return perInch[to] / perInch[from];
}

PdfPageCheck zolPDFOptionsDlgC::_CheckPageSizes(const std::vector<PdfPageSize>& sizes, PdfUnit unit) {
  PdfPageCheck check;
  check.report =
      "Some pages exceed allowed PDF page size (from 0.04167x0.04167 inches, 1.05833x1.05833 millimeters or "
      "3x3 points to 200x200 inches, 5080x5080 millimeters or 14400x14400 points):\n";
  double p = 1;
  if (ValidUnit(unit))
    p = _UnitFactor(unit, kPdfUnitPoints);
  else
    AssertFailed("Incorrect param, no such Unit", __FILE__, __LINE__);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].flagB) continue;
    // Rounding of a converted limit (200 in, 5080 mm) must not refuse it.
    const double w = std::round(p * sizes[i].values[kPdfWidth] * 1e9) / 1e9;
    const double h = std::round(p * sizes[i].values[kPdfHeight] * 1e9) / 1e9;
    const char* fault = nullptr;
    bool wide = false;
    if (!(w >= kPdfMinPageSide) || !(h >= kPdfMinPageSide)) {
      fault = " - increase custom page size";
      wide = !(w >= kPdfMinPageSide);
    } else if (!(w <= kPdfMaxPageSide) || !(h <= kPdfMaxPageSide)) {
      fault = " - reduce custom page size";
      wide = !(w <= kPdfMaxPageSide);
    }
    if (!fault) continue;
    check.report += "Page " + std::to_string(i) + fault + "\n";
    if (check.passes) {
      check.page = static_cast<int>(i);
      check.widthAtFault = wide;
    }
    check.passes = false;
  }
  return check;
}

PdfPageCheck zolPDFOptionsDlgC::_CheckMargins(const std::vector<PdfPageSize>& sizes) {
  PdfPageCheck check;
  check.report = LanguageText(kMarginReportText) + "\n";
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const double* v = sizes[i].values;
    const double b = v[kPdfWidth] - v[kPdfHMargin1] - v[kPdfHMargin2];
    const double c = v[kPdfHeight] - v[kPdfVMargin1] - v[kPdfVMargin2];
    if (b > 0 && c > 0) continue;
    check.report += LanguageText(kMarginPageText) + " " + std::to_string(i) + " " +
                    LanguageText(b > 0 ? kHeightMarginText : kWidthMarginText) + "\n";
    if (check.passes) {
      check.page = static_cast<int>(i);
      check.widthAtFault = !(b > 0);
    }
    check.passes = false;
  }
  return check;
}

PdfPageSize zolPDFOptionsDlgC::DefaultPageSize() {
  PdfPageSize size;
  size.values[kPdfWidth] = size.values[kPdfHeight] = 195;
  size.flagA = false;
  size.flagB = true;
  size.number = 0;
  return size;
}

PdfLayerSet zolPDFOptionsDlgC::AllLayers() {
  PdfLayerSet set;
  if (!gLayers) return set;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kRootLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kRootLayer))
    set.insert(static_cast<std::int16_t>(id));
  return set;
}

PdfLayerSet zolPDFOptionsDlgC::ShownLayers() {
  PdfLayerSet set = AllLayers();
  for (auto it = set.begin(); it != set.end();)
    it = gLayers->IsLayerShown(static_cast<LayerId>(*it)) ? std::next(it) : set.erase(it);
  return set;
}

PdfLayerSet zolPDFOptionsDlgC::ExistingLayers(const PdfLayerSet& set) {
  const PdfLayerSet all = AllLayers();
  PdfLayerSet kept;
  for (std::int16_t id : set)
    if (all.count(id)) kept.insert(id);
  return kept;
}

const std::string& PdfPageSizesFile() {
  static const std::string path = FILE_GetFilePath(kEnvironFolder, kPageSizesFile);
  return path;
}

std::vector<std::string> PdfPaperNames(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty()) return names;
  const IniFile ini(path, false);
  ini.GetSectionNames(names);
  return names;
}

void PdfPaperSize(const std::string& path, const std::string& paper, double* width, double* height) {
  const IniFile ini(path, false);
  *width = PaperNumber(ini, paper.c_str(), "width", 210);
  *height = PaperNumber(ini, paper.c_str(), "height", 297);
}

// ---- The dialog ----

zolPDFOptionsDlgC::zolPDFOptionsDlgC(zolUserObj* owner, const char* title, std::uint32_t style,
                                     std::uint32_t userFlags)
    : zolDialog(owner, kIdDialog, title, DialogRect(300, 131, 1001, 575),
                style | ((userFlags & 1) ? kDlgModal : 0) | (owner ? 0 : DialogOwnerFlag()), nullptr,
                LanguageText(kNameText).c_str()) {
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  AddGroupBox(this, kPageGroup, DialogRect(8, 4, 346, 250), text(kPagesGroupText).c_str());
  pages_ = new zolListControl(this, kPageList, 0, DialogRect(16, 22, 110, 210));
  tree_ = new zolTreeControl(this, kLayerTree, 0, DialogRect(116, 22, 338, 210));
  tree_->SetLeftMargin(kCheckColumn);
  new zolPushBtnControl(this, kAddPage, 0, "+", DialogRect(16, 216, 44, 240));
  new zolPushBtnControl(this, kDeletePage, 0, "-", DialogRect(48, 216, 76, 240));
  new zolPushBtnControl(this, kAllLayers, 0, text(kAllLayersText).c_str(), DialogRect(116, 216, 186, 240));
  new zolPushBtnControl(this, kNoLayers, 0, text(kNoLayersText).c_str(), DialogRect(190, 216, 260, 240));
  new zolPushBtnControl(this, kInvertLayers, 0, text(kInvertText).c_str(), DialogRect(264, 216, 338, 240));

  AddGroupBox(this, kSizeGroup, DialogRect(354, 4, 692, 120), text(kSizeGroupText).c_str());
  new zolRadioBtnControl(this, kFitMode, 0, text(kFitText).c_str(), DialogRect(362, 22, 684, 40));
  new zolRadioBtnControl(this, kPaperMode, 0, text(kPaperText).c_str(), DialogRect(362, 44, 470, 62));
  papers_ = new zolDropDownControl(this, kPaperList, 0, DialogRect(474, 42, 684, 64));
  new zolRadioBtnControl(this, kCustomMode, 0, text(kCustomText).c_str(), DialogRect(362, 68, 684, 86));
  AddStaticText(this, kWidthLabel, DialogRect(362, 94, 440, 110), "");
  new zolFloatControl(this, kWidth, 0, 800.0, DialogRect(442, 90, 510, 112));
  AddStaticText(this, kHeightLabel, DialogRect(520, 94, 600, 110), "");
  new zolFloatControl(this, kHeight, 0, 600.0, DialogRect(604, 90, 684, 112));

  // The second frame of this id: found first, as controls are searched from
  // the last created.
  AddGroupBox(this, kMarginsGroup, DialogRect(354, 124, 692, 192), "");
  const struct {
    std::int32_t label, field;
    std::uint32_t text;
    int left, top;
  } margins[] = {{kVMargin1Label, kVMargin1, kVMargin1Text, 362, 140},
                 {kVMargin2Label, kVMargin2, kVMargin2Text, 520, 140},
                 {kHMargin1Label, kHMargin1, kHMargin1Text, 362, 164},
                 {kHMargin2Label, kHMargin2, kHMargin2Text, 520, 164}};
  for (const auto& m : margins) {
    AddStaticText(this, m.label, DialogRect(m.left, m.top + 4, m.left + 78, m.top + 20), text(m.text).c_str(), 0x4);
    new zolFloatControl(this, m.field, 0, 0.0, DialogRect(m.left + 82, m.top, m.left + 164, m.top + 22));
  }
  new zolPushBtnControl(this, kCopyToAll, 0, text(kCopyToAllText).c_str(), DialogRect(354, 198, 520, 222));
  units_ = new zolDropDownControl(this, kUnitList, 0, DialogRect(530, 198, 692, 220));
  new zolCheckBtnControl(this, kSaveWithDocument, 0, text(kKeepText).c_str(), DialogRect(354, 226, 692, 246),
                         nullptr);

  AddGroupBox(this, kAttachGroup, DialogRect(8, 254, 692, 400), text(kAttachGroupText).c_str());
  attachList_ = new zolListControl(this, kAttachList, 0, DialogRect(16, 272, 560, 392));
  new zolPushBtnControl(this, kAttachFile, 0, text(kAttachFileText).c_str(), DialogRect(568, 272, 684, 296));
  new zolPushBtnControl(this, kRemoveAttachment, 0, text(kRemoveText).c_str(), DialogRect(568, 302, 684, 326));
  new zolPushBtnControl(this, kAttachModel, 0, text(kAttachModelText).c_str(), DialogRect(568, 332, 684, 356));
  new zolPushBtnControl(this, kIdOk, 1, text(kPDFOptionsOkText).c_str(), DialogRect(500, 408, 590, 434));
  new zolPushBtnControl(this, kIdCancel, 0, text(kCancelText).c_str(), DialogRect(600, 408, 690, 434));

  _AddPage();
  pages_->SetSelection(0);
  _FillPaperSizes();
  for (const char* name : kUnitNames) units_->AddItem(name);
  units_->SetSelection(kPdfUnitPoints);
  if (zolControl* fit = FindControlById(kFitMode)) fit->SetRadioCheck(1);
  if (auto* keep = ControlOf<zolCheckBtnControl>(*this, kSaveWithDocument)) keep->SetChecked(1);
  for (std::int32_t id : {kPaperList, kWidth, kHeight}) DisableControl(id);
  BuildTree();
  _UpdateUnitLabels();
  _UpdatePageSizes();
}

zolPDFOptionsDlgC::~zolPDFOptionsDlgC() {
  if (sysObj) SaveLayout();
}

// ---- Pages ----

void zolPDFOptionsDlgC::_AddPage() {
  layerSets_.push_back(AllLayers());
  pageSizes_.push_back(DefaultPageSize());
  if (pages_) pages_->AddItem(("Page " + std::to_string(pageCounter_)).c_str());
  ++pageCounter_;
}

int zolPDFOptionsDlgC::SelectedPage() const {
  std::int32_t index = -1;
  if (!pages_ || !pages_->GetSelection(&index, nullptr, 0)) return -1;
  return index;
}

std::vector<std::string> zolPDFOptionsDlgC::PageNames() const {
  std::vector<std::string> names;
  std::int32_t count = 0;
  if (!pages_ || !pages_->GetCount(&count)) return names;
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    pages_->GetItemText(i, text, sizeof text);
    names.emplace_back(text);
  }
  return names;
}

// The selected page for the record operations; -1 (reported) when it cannot
// be read or has no record, so that an edit never lands on another page.
int zolPDFOptionsDlgC::_GetCurSel() const {
  const int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(pageSizes_.size())) {
    AssertFailed("zolPDFOptionsDlgC::_GetCurSel: no selected page record", __FILE__, __LINE__);
    return -1;
  }
  return page;
}

void zolPDFOptionsDlgC::_DelPage() {
  const int page = SelectedPage();
  std::int32_t count = 0;
  pages_->GetCount(&count);
  if (page < 0 || page >= count || page >= static_cast<int>(layerSets_.size()) ||
      page >= static_cast<int>(pageSizes_.size())) {
    Diagnose("zolPDFOptionsDlgC::_DelPage: no selected page");
    return;
  }
  pages_->DeleteItem(page);
  layerSets_.erase(layerSets_.begin() + page);
  pageSizes_.erase(pageSizes_.begin() + page);
  // The page that followed takes the selection, else the one before.
  pages_->SetSelection(page < count - 1 ? page : page - 1);
  _UpdateTree();
  _UpdatePageSizes();
}

void zolPDFOptionsDlgC::PressedPageButton(std::int32_t id) {
  if (id == kAddPage) {
    _AddPage();
    std::int32_t count = 0;
    pages_->GetCount(&count);
    pages_->SetSelection(count - 1);
    _UpdateTree();
    _UpdatePageSizes();
    return;
  }
  std::int32_t count = 0;
  pages_->GetCount(&count);
  if (count <= 1) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kLastPageText).c_str(), LanguageText(kLastPageTitle).c_str());
    return;
  }
  _DelPage();
}

void zolPDFOptionsDlgC::evtLST_Pages(zolEvent* event) {
  if (event->reason != LIST_SELCHANGE) return;
  _UpdateTree();
  _UpdatePageSizes();
  event->handled = 1;
}

void zolPDFOptionsDlgC::SetLayerSets(const std::vector<PdfLayerSet>& sets) {
  if (sets.empty()) return;
  pages_->Clear();
  layerSets_.clear();
  for (std::size_t i = 0; i < sets.size(); ++i) {
    layerSets_.push_back(sets[i]);
    pages_->AddItem(("Page " + std::to_string(i)).c_str());
  }
  // Every page keeps a size record.
  pageSizes_.resize(layerSets_.size(), DefaultPageSize());
  pageCounter_ = static_cast<std::int32_t>(sets.size());
  pages_->SetSelection(0);
  _UpdateTree();
  _UpdatePageSizes();
}

void zolPDFOptionsDlgC::SetPageSizes(const std::vector<PdfPageSize>& sizes) {
  if (sizes.empty()) return;
  pageSizes_ = sizes;
  pageSizes_.resize(layerSets_.size(), DefaultPageSize());
  _UpdatePageSizes();
}

void zolPDFOptionsDlgC::SetUnits(PdfUnit unit) {
  if (!ValidUnit(unit)) return;
  unit_ = unit;
  units_->SetSelection(unit);
  _UpdateUnitLabels();
}

void zolPDFOptionsDlgC::SetSaveWithDocument(bool on) {
  if (auto* keep = ControlOf<zolCheckBtnControl>(*this, kSaveWithDocument)) keep->SetChecked(on ? 1 : 0);
}

bool zolPDFOptionsDlgC::IsSaveWithDocument() const {
  const auto* keep = ControlOf<zolCheckBtnControl>(*this, kSaveWithDocument);
  return keep && keep->IsChecked() == 1;
}

// ---- Layer tree ----

void zolPDFOptionsDlgC::_AddLayerItem(zolTreeItem* item, std::uint16_t layer, zolTreeItem* parent) {
  zolTreeItem* added = parent ? parent->AddChild(item, true) : tree_->AddItem(item, true);
  if (!added || !gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kRootLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kRootLayer)) {
    if (gLayers->GetParentLayer(id) != layer) continue;
    char name[256] = {};
    gLayers->GetLayerName(id, name, sizeof name);
    _AddLayerItem(new zolTreeItemChecked(name, id, true), id, added);
  }
}

void zolPDFOptionsDlgC::BuildTree() {
  if (!gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kRootLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kRootLayer)) {
    if (gLayers->GetParentLayer(id) != kRootLayer) continue;
    char path[512] = {};
    gLayers->GetLayerPath(id, path, sizeof path, '\\');
    _AddLayerItem(new zolTreeItemChecked(path, id, true), id, nullptr);
  }
}

namespace {

void ShowSetIn(zolTree* tree, const PdfLayerSet& set) {
  if (!tree) return;
  for (zolTreeItem* item : tree->Items()) {
    item->SetExpanded(true, false);
    if (auto* checked = dynamic_cast<zolTreeItemChecked*>(item))
      checked->SetChecked(set.count(static_cast<std::int16_t>(item->GetData())) != 0);
    ShowSetIn(item->ChildTree(), set);
  }
}

}  // namespace

void zolPDFOptionsDlgC::_UpdateTree() {
  const int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(layerSets_.size())) {
    Diagnose("zolPDFOptionsDlgC::_UpdateTree: no page layers");
    return;
  }
  ShowSetIn(&tree_->GetTree(), layerSets_[page]);
  tree_->GetTree().LayoutChanged();
  tree_->Repaint(1);
}

void zolPDFOptionsDlgC::_ApplyItemToLayers(const zolTreeItem* item, PdfLayerSet& set) const {
  const auto* checked = dynamic_cast<const zolTreeItemChecked*>(item);
  if (!checked) return;
  const auto id = static_cast<std::int16_t>(item->GetData());
  if (checked->IsChecked())
    set.insert(id);
  else
    set.erase(id);
  if (const zolTree* children = item->ChildTree())
    for (const zolTreeItem* child : children->Items()) _ApplyItemToLayers(child, set);
}

void zolPDFOptionsDlgC::evtTREE_Layers(zolEvent* event) {
  if (event->reason != MOUSEBTN || !(event->modifiers & kModPrimaryDown)) return;
  const int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(layerSets_.size())) {
    Diagnose("zolPDFOptionsDlgC::evtTREE_Layers: no page layers");
    return;
  }
  zolTreeItem* item = tree_->ItemFromXY(event->cursorX, event->cursorY, nullptr, true);
  if (!item) return;
  _ApplyItemToLayers(item, layerSets_[page]);
  event->handled = 1;
}

void zolPDFOptionsDlgC::ChangeLayerSet(std::int32_t id) {
  const int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(layerSets_.size())) {
    AssertFailed("zolPDFOptionsDlgC: no selected page layers", __FILE__, __LINE__);
    return;
  }
  PdfLayerSet& set = layerSets_[page];
  if (id == kAllLayers) {
    set = AllLayers();
  } else if (id == kNoLayers) {
    set.clear();
  } else {
    PdfLayerSet inverted;
    for (std::int16_t layer : AllLayers())
      if (!set.count(layer)) inverted.insert(layer);
    set = std::move(inverted);
  }
  _UpdateTree();
}

// ---- Page sizes and units ----

namespace {

constexpr std::int32_t kSizeFields[] = {zolPDFOptionsDlgC::kWidth,    zolPDFOptionsDlgC::kHeight,
                                        zolPDFOptionsDlgC::kVMargin1, zolPDFOptionsDlgC::kVMargin2,
                                        zolPDFOptionsDlgC::kHMargin1, zolPDFOptionsDlgC::kHMargin2};

int FieldIndex(std::int32_t id) {
  for (int i = 0; i < 6; ++i)
    if (kSizeFields[i] == id) return i;
  return -1;
}

}  // namespace

void zolPDFOptionsDlgC::_FillPaperSizes() {
  papers_->Clear();
  for (const std::string& name : PdfPaperNames(PdfPageSizesFile())) papers_->AddItem(name.c_str());
  papers_->SetSelection(0);
}

void zolPDFOptionsDlgC::_UpdateUnitLabels() {
  std::string suffix;
  if (ValidUnit(unit_))
    suffix = kUnitSuffixes[unit_];
  else
    AssertFailed("Unknown unit type", __FILE__, __LINE__);
  SetControlText(kWidthLabel, (LanguageText(kWidthText) + suffix).c_str());
  SetControlText(kHeightLabel, (LanguageText(kHeightText) + suffix).c_str());
  SetControlText(kMarginsGroup, (LanguageText(kMarginsText) + suffix).c_str());
}

void zolPDFOptionsDlgC::_UpdatePageSizes() {
  const int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(pageSizes_.size())) {
    Diagnose("zolPDFOptionsDlgC::_UpdatePageSizes: no page record");
    return;
  }
  const PdfPageSize& size = pageSizes_[page];
  papers_->SetSelection(size.number);
  for (int i = 0; i < 6; ++i) {
    SetControlNumber(kSizeFields[i], size.values[i], kPlaces);
    char text[64] = {};
    GetControlText(kSizeFields[i], text, sizeof text);
    shownTexts_[i] = text;
  }
  const std::int32_t mode = size.flagB ? kFitMode : size.flagA ? kPaperMode : kCustomMode;
  for (std::int32_t id : {kFitMode, kPaperMode, kCustomMode})
    if (zolControl* radio = FindControlById(id)) radio->SetRadioCheck(id == mode ? 1 : 0);
  EnableControl(kPaperList, mode == kPaperMode ? 1 : 0);
  EnableControl(kWidth, mode == kCustomMode ? 1 : 0);
  EnableControl(kHeight, mode == kCustomMode ? 1 : 0);
}

bool zolPDFOptionsDlgC::_IsSizeValid() {
  double width = 0, height = 0;
  return ParseControlValue(kWidth, &width) && ParseControlValue(kHeight, &height) && std::isfinite(width) &&
         std::isfinite(height) && width > 0 && height > 0;
}

void zolPDFOptionsDlgC::Typed(std::int32_t id) {
  const int field = FieldIndex(id);
  if (field < 0) return;
  EnableControl(kIdOk, _IsSizeValid() ? 1 : 0);
  char text[64] = {};
  GetControlText(id, text, sizeof text);
  // The echo of a value the dialog wrote itself: the record keeps its
  // unrounded value.
  if (shownTexts_[field] == text) return;
  double value = 0;
  if (!ParseControlValue(id, &value) || !std::isfinite(value) || value < 0) return;
  const int page = _GetCurSel();
  if (page < 0) return;
  pageSizes_[page].values[field] = value;
  shownTexts_[field] = text;
}

void zolPDFOptionsDlgC::ChooseMode(std::int32_t id) {
  const int page = _GetCurSel();
  if (page < 0) return;
  PdfPageSize& size = pageSizes_[page];
  if (id == kFitMode) {
    size.flagB = true;
    _UpdatePageSizes();
  } else if (id == kCustomMode) {
    size.flagB = size.flagA = false;
    EnableControl(kWidth, 1);
    EnableControl(kHeight, 1);
    DisableControl(kPaperList);
  } else {
    size.flagB = false;
    size.flagA = true;
    EnableControl(kPaperList, 1);
    DisableControl(kWidth);
    DisableControl(kHeight);
    ChoosePaper();
  }
}

void zolPDFOptionsDlgC::ChoosePaper() {
  std::int32_t index = -1;
  char name[255] = {};
  if (!papers_->GetSelection(&index, name, sizeof name) || index < 0) return;
  double width = 0, height = 0;
  PdfPaperSize(PdfPageSizesFile(), name, &width, &height);
  if (!(width > 0) || !(height > 0)) return;
  const int page = _GetCurSel();
  if (page < 0) return;
  const double f = _UnitFactor(kPdfUnitMillimetres, unit_);
  pageSizes_[page].values[kPdfWidth] = width * f;
  pageSizes_[page].values[kPdfHeight] = height * f;
  pageSizes_[page].number = index;
  _UpdatePageSizes();
}

void zolPDFOptionsDlgC::ChangeUnit() {
  std::int32_t unit = -1;
  if (!units_->GetSelection(&unit, nullptr, 0) || !ValidUnit(unit)) return;
  const double f = unit == unit_ ? 1 : _UnitFactor(unit_, unit);
  for (PdfPageSize& size : pageSizes_)
    for (double& v : size.values) v *= f;
  unit_ = unit;
  _UpdatePageSizes();
  _UpdateUnitLabels();
}

void zolPDFOptionsDlgC::Refuse(const PdfPageCheck& check, std::uint32_t title, std::int32_t widthField,
                               std::int32_t heightField) {
  RunMessageBoxDlg(check.report.c_str(), LanguageText(title).c_str(), 1);
  if (check.page >= 0) pages_->SetSelection(check.page);
  _UpdatePageSizes();
  _UpdateTree();
  focusField_ = check.widthAtFault ? widthField : heightField;
  if (zolControl* field = FindControlById(focusField_)) field->SetFocus(1);
}

void zolPDFOptionsDlgC::Confirm() {
  std::int32_t unit = -1;
  if (units_->GetSelection(&unit, nullptr, 0) && ValidUnit(unit))
    unit_ = unit;
  else
    AssertFailed("Cannot get current item(Units combo)", __FILE__, __LINE__);
  const PdfPageCheck sizes = _CheckPageSizes(pageSizes_, unit_);
  if (!sizes.passes) return Refuse(sizes, kSizeTitleText, kWidth, kHeight);
  const PdfPageCheck margins = _CheckMargins(pageSizes_);
  if (!margins.passes) return Refuse(margins, kSizeTitleText, kHMargin1, kVMargin1);
  EndDialog(1);
}

// ---- Attachments ----

void zolPDFOptionsDlgC::_UpdateAttachList() {
  attachList_->Clear();
  for (const PdfAttachment& attachment : attachments_) attachList_->AddItem(attachment.path.c_str());
  if (!attachments_.empty()) attachList_->SetSelection(static_cast<int>(attachments_.size()) - 1);
}

void zolPDFOptionsDlgC::SetAttachments(const std::vector<PdfAttachment>& attachments) {
  attachments_ = attachments;
  _UpdateAttachList();
}

void zolPDFOptionsDlgC::AttachFile() {
  FileSpec spec;
  if (!FileDialog::Open(spec, kAnyFileType)) return;
  const char* path = spec.GetFullPath();
  if (!path || !*path) return;
  attachments_.push_back({path, {}});
  _UpdateAttachList();
}

// The user chooses the attachment's format and its options; the chosen
// dialog writes the file when the PDF is written.
void zolPDFOptionsDlgC::AttachModel() {
  SetShown(0);
  std::shared_ptr<zolImportExportDlgC> chooser = ChooseAttachmentFormat(this);
  SetShown(1);
  if (!chooser) return;
  attachments_.push_back({chooser->GetAttachFileName(),
                          [chooser](const std::string& target) { return chooser->ExportToFile(target.c_str()); }});
  _UpdateAttachList();
}

// By the selected position: two attachments of one name are two entries.
void zolPDFOptionsDlgC::RemoveAttachment() {
  std::int32_t index = -1;
  if (!attachList_->GetSelection(&index, nullptr, 0) || index < 0 ||
      index >= static_cast<std::int32_t>(attachments_.size())) {
    Diagnose("zolPDFOptionsDlgC::RemoveAttachment: no selected attachment");
    return;
  }
  attachments_.erase(attachments_.begin() + index);
  _UpdateAttachList();
}

// ---- Events ----

void zolPDFOptionsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || !sysObj) return;
  if (controlId == kIdDialog) {
    if (event->reason == DLG_OPENED) {
      units_->SetSelection(unit_);
      _UpdateUnitLabels();
      // The fields showed their initial values when they opened.
      _UpdatePageSizes();
      tree_->Repaint(1);
    }
    return;
  }
  if (controlId == kPageList) return evtLST_Pages(event);
  if (controlId == kLayerTree) return evtTREE_Layers(event);
  if (event->reason == LIST_SELCHANGE) {
    if (controlId == kPaperList) ChoosePaper();
    if (controlId == kUnitList) ChangeUnit();
    event->handled = controlId == kPaperList || controlId == kUnitList;
  } else if (event->reason == RADIO_CLICKED) {
    ChooseMode(controlId);
    event->handled = 1;
  } else if (event->reason == EDIT_TEXTCHANGE) {
    Typed(controlId);
  } else if (event->reason == BTN_CLICKED) {
    event->handled = 1;
    switch (controlId) {
      case kAddPage:
      case kDeletePage:
        return PressedPageButton(controlId);
      case kAllLayers:
      case kNoLayers:
      case kInvertLayers:
        return ChangeLayerSet(controlId);
      case kCopyToAll:
        if (const int page = _GetCurSel(); page >= 0)
          std::fill(pageSizes_.begin(), pageSizes_.end(), PdfPageSize(pageSizes_[page]));
        return;
      case kAttachFile:
        return AttachFile();
      case kAttachModel:
        return AttachModel();
      case kRemoveAttachment:
        return RemoveAttachment();
      case kIdOk:
        return Confirm();
      case kIdCancel:
        return EndDialog(0);
      default:
        event->handled = 0;
    }
  }
}

// ---- The filter's setup dialog ----

namespace {

// The modal dialog that runs now (the export dialog whose options page asks
// for the set-up): the set-up dialog's owner, so that ending it gives the
// input back to that dialog and not to the frame behind it.
zolDialog* RunningModalDialog() {
  const std::vector<zolDialog*>& dialogs = zolDialog::AllDialogs();
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if (*it && (*it)->IsOpened() && !(*it)->IsDone() && (*it)->TestFlags(kDlgModal)) return *it;
  return nullptr;
}

}  // namespace

bool RunPdfOptionsDialog(PdfPageSetup& setup) {
  zolPDFOptionsDlgC dialog(RunningModalDialog(), LanguageText(kNameText).c_str(), 0, 1);
  if (!dialog.GetSysObj()) return false;
  dialog.SetAttachments(setup.attachments);
  dialog.SetLayerSets(setup.layers);
  dialog.SetPageSizes(setup.sizes);
  dialog.SetUnits(setup.unit);
  if (dialog.RunLoop() != 1) return false;
  setup.attachments = dialog.GetAttachments();
  setup.layers = dialog.GetLayerSets();
  setup.sizes = dialog.GetPageSizes();
  setup.unit = dialog.GetUnits();
  setup.storeWithWindow = dialog.IsSaveWithDocument();
  return true;
}

void InstallPdfOptionsDialog() { SetPdfSetupDialog(RunPdfOptionsDialog); }
