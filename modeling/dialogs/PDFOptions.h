#pragma once
// The PDF page setup dialog: the pages of a PDF export, the layers each page
// shows, each page's size record (fit to the drawing, a paper from
// "PageSizes.ini" or a custom size, and its margins) in one unit for all
// pages, the files the PDF carries, and whether the setup is kept with the
// drawing window. It edits copies; the caller reads them back after OK.
#include <cstdint>
#include <string>
#include <vector>

#include "files/filters/PdfExport.h"
#include "ui/zolDialog.h"

class zolDropDownControl;
class zolListControl;
class zolTreeControl;
class zolTreeItem;
class zolTreeItemChecked;

using PdfLayerSet = ShortSet;
using PdfPageSize = PlacementRecord;
using PdfAttachment = PdfAttachmentItem;
using PdfUnit = std::int32_t;

// Fields of a size record.
enum PdfPageField { kPdfWidth = 0, kPdfHeight, kPdfVMargin1, kPdfVMargin2, kPdfHMargin1, kPdfHMargin2 };

// The outcome of a check of every page: the report names every failing page
// by its position; page and widthAtFault describe the first one.
struct PdfPageCheck {
  bool passes = true;
  std::string report;
  int page = -1;
  bool widthAtFault = false;
};

class zolPDFOptionsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAttachGroup = 101, kPageGroup = 102, kAttachList = 103, kPageList = 104,
                                kAttachFile = 105, kAddPage = 106, kRemoveAttachment = 107, kAttachModel = 108,
                                kDeletePage = 109, kAllLayers = 110, kNoLayers = 111, kInvertLayers = 112,
                                kLayerTree = 113, kSizeGroup = 114, kPaperMode = 115, kCustomMode = 116,
                                kPaperList = 117, kUnitList = 118, kWidthLabel = 119, kHeightLabel = 120,
                                kWidth = 121, kHeight = 122, kFitMode = 123, kVMargin1Label = 125,
                                kHMargin1Label = 126, kVMargin2Label = 127, kHMargin2Label = 128, kVMargin1 = 129,
                                kHMargin1 = 130, kVMargin2 = 131, kHMargin2 = 132, kCopyToAll = 133,
                                kSaveWithDocument = 134;

  zolPDFOptionsDlgC(zolUserObj* owner, const char* title, std::uint32_t style, std::uint32_t userFlags);
  ~zolPDFOptionsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  void SetAttachments(const std::vector<PdfAttachment>& attachments);
  void SetLayerSets(const std::vector<PdfLayerSet>& sets);
  void SetPageSizes(const std::vector<PdfPageSize>& sizes);
  void SetUnits(PdfUnit unit);
  void SetSaveWithDocument(bool on);
  const std::vector<PdfAttachment>& GetAttachments() const { return attachments_; }
  const std::vector<PdfLayerSet>& GetLayerSets() const { return layerSets_; }
  const std::vector<PdfPageSize>& GetPageSizes() const { return pageSizes_; }
  PdfUnit GetUnits() const { return unit_; }
  bool IsSaveWithDocument() const;

  // The texts of the page list, in order.
  std::vector<std::string> PageNames() const;
  int SelectedPage() const;
  // The field the last refused OK gave the focus to; 0 before.
  std::int32_t FocusedField() const { return focusField_; }

  // The factor that turns a length in one unit into the other; 1 for an
  // unknown code on either side.
  static double _UnitFactor(PdfUnit from, PdfUnit to);
  // Pages that do not fit the drawing must lie within the PDF page limits,
  // bounds included.
  static PdfPageCheck _CheckPageSizes(const std::vector<PdfPageSize>& sizes, PdfUnit unit);
  // Every page, fitted ones included, must keep some width and height
  // between its margins.
  static PdfPageCheck _CheckMargins(const std::vector<PdfPageSize>& sizes);
  static PdfPageSize DefaultPageSize();
  // Every layer of the document, in the order of the layer walk.
  static PdfLayerSet AllLayers();
  // The layers of the document shown now.
  static PdfLayerSet ShownLayers();
  // The set without the layers the document no longer has.
  static PdfLayerSet ExistingLayers(const PdfLayerSet& set);

 private:
  void _AddPage();
  void _DelPage();
  void _UpdateTree();
  void _UpdatePageSizes();
  void _UpdateAttachList();
  void _UpdateUnitLabels();
  void _FillPaperSizes();
  void _AddLayerItem(zolTreeItem* item, std::uint16_t layer, zolTreeItem* parent);
  void _ApplyItemToLayers(const zolTreeItem* item, PdfLayerSet& set) const;
  bool _IsSizeValid();
  int _GetCurSel() const;
  void BuildTree();
  void evtLST_Pages(zolEvent* event);
  void evtTREE_Layers(zolEvent* event);
  void PressedPageButton(std::int32_t id);
  void ChangeLayerSet(std::int32_t id);
  void ChooseMode(std::int32_t id);
  void ChoosePaper();
  void ChangeUnit();
  void Typed(std::int32_t id);
  void AttachFile();
  void AttachModel();
  void RemoveAttachment();
  void Confirm();
  void Refuse(const PdfPageCheck& check, std::uint32_t title, std::int32_t widthField, std::int32_t heightField);

  std::vector<PdfAttachment> attachments_;
  std::vector<PdfLayerSet> layerSets_;
  std::vector<PdfPageSize> pageSizes_;
  PdfUnit unit_ = kPdfUnitPoints;
  zolListControl* pages_ = nullptr;
  zolListControl* attachList_ = nullptr;
  zolTreeControl* tree_ = nullptr;
  zolDropDownControl* papers_ = nullptr;
  zolDropDownControl* units_ = nullptr;
  std::int32_t pageCounter_ = 0;
  std::int32_t focusField_ = 0;
  // The texts the dialog last wrote into the six size fields.
  std::string shownTexts_[6];
};

// The paper sizes of the page size file, in millimetres: the section names
// in file order, and one paper's size (210 by 297 for missing keys).
std::vector<std::string> PdfPaperNames(const std::string& path);
void PdfPaperSize(const std::string& path, const std::string& paper, double* width, double* height);
// The installed "PageSizes.ini".
const std::string& PdfPageSizesFile();

// Runs the dialog over a setup; true after OK, the setup then holding the
// dialog's results.
bool RunPdfOptionsDialog(PdfPageSetup& setup);
void InstallPdfOptionsDialog();
