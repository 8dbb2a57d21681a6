/*
 * Writes the drawing to a PDF with one page per set of layers, optionally with the native model
 * and other files attached. PdfExportRun settles the pages and their settings, checks the sizes,
 * then has RunDocument fill the document: attachments first, then the images of all pages, then
 * the pages one by one. Measuring and drawing a page both work by changing which layers are shown
 * in the live document, so a LayerRestore must be alive around them. Box sizes and the layout are
 * in points, and user settings reach that unit through one factor from PdfUnitFactor.
 */
#include "files/filters/PdfExport.h"

#include <cmath>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/ShellOpen.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/ListExtents.h"
#include "drafting/SheetLayers.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/ZolPdfDocument.h"
#include "files/filters/zolPDFFilterC.h"

namespace {

constexpr std::uint32_t kExportingText = 5587;
constexpr std::uint32_t kAttachingText = 5588;
constexpr std::uint32_t kImagesText = 5589;
constexpr std::uint32_t kPageText = 5590;
constexpr const char* kAttachedFileKey = "Attached file";
constexpr const char* kNativeExtension = ".pn";
constexpr const char* kSourceModule = "modeling/files/PDFExport";

// The one slot behind SetPdfSetupDialog and GetPdfSetupDialog; it holds null until a dialog is
// set.
PdfSetupDialog& Dialog() {
  static PdfSetupDialog dialog = nullptr;
  return dialog;
}

// flagB marks an autofitted page, whose size comes from its geometry instead of values[0] and
// values[1].
PlacementRecord DefaultSettings() {
  PlacementRecord record;
  record.flagB = true;
  return record;
}

// Extents in inches. Width and Height turn them into points, so a box 2 inches wide gives 144.
struct Box {
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  // The test is negated so that a NaN bound also counts as empty. A box of zero width or height is
  // not empty, so a single horizontal line keeps its width.
  bool Empty() const { return !(minX <= maxX && minY <= maxY); }
  double Width() const { return Empty() ? 0 : (maxX - minX) * 72; }
  double Height() const { return Empty() ? 0 : (maxY - minY) * 72; }
};

// Measures what is shown at the moment of the call, so a page's layers must be shown first.
Box ShownViewBox() {
  Box b;
  GetEntityListExtents(2, &b.minX, &b.minY, &b.minZ, &b.maxX, &b.maxY, &b.maxZ, 0);
  return b;
}

// Empty when there are no layers or none is shown; callers take an empty set as nothing to put
// back or to export.
ShortSet PdfSnapshotShownLayers() {
  ShortSet set;
  if (!gLayers) return set;
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer))
    if (gLayers->IsLayerShown(id)) set.insert(static_cast<std::int16_t>(id));
  return set;
}

// Each notice of shown layers works out every shown entity's box again:
// one for the layers that change, none when the page shows what is shown.
void PdfShowPageLayers(const ShortSet& set) {
  // An empty set does not hide everything: it leaves the layers as they are.
  if (!gLayers || set.empty()) return;
  bool changed = false;
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
    const bool shown = set.count(static_cast<std::int16_t>(id)) != 0;
    // With layers 1 and 2 shown and a page of 2 and 3, layer 1 is hidden, 3 is shown, 2 is
    // skipped, and one notice follows.
    if (gLayers->TestLayerState(id, LAYER_SHOWN) == shown) continue;
    gLayers->SetLayerState(id, shown, LAYER_SHOWN);
    changed = true;
  }
  if (changed) NotifyLayerChange(kLayerShownChanged, false);
  GetLayerHost().LeaveDrawingViewEditing();
  // The first layer of the set becomes current even when no layer changed, so a caller that cares
  // about the current layer has to set it again afterwards.
  gLayers->SetCurrentLayer(static_cast<LayerId>(*set.begin()));
}

// The shown layers and the current layer as they were, back on every road
// out of the export.
// The pages' layers are passing changes: the document is not changed by
// them, and the window's layer controls show the current layer again once
// it is back.
class LayerRestore {
 public:
  LayerRestore() : current_(gLayers ? gLayers->CurrentLayerId() : kNoLayer), shown_(PdfSnapshotShownLayers()) {
    passing_.emplace();
  }
  ~LayerRestore() {
    if (!shown_.empty()) PdfShowPageLayers(shown_);
    // Must come after PdfShowPageLayers, which makes the first shown layer current.
    if (gLayers && current_ != kNoLayer) gLayers->SetCurrentLayer(current_);
    // Ended only now, so that putting the layers back still counts as a passing change, and before
    // the refresh notice, which is meant to be seen as an ordinary one.
    passing_.reset();
    NotifyLayerChange(kLayerManagerRefresh, false);
  }
  LayerRestore(const LayerRestore&) = delete;
  LayerRestore& operator=(const LayerRestore&) = delete;
  const ShortSet& Shown() const { return shown_; }

 private:
  LayerId current_;
  ShortSet shown_;
  std::optional<PassingLayerChanges> passing_;
};

// Entities come out layer by layer in the order of the set, and within a layer in the order of the
// entity list; this is also the drawing order. Mode 3 limits the list to selected entities.
std::vector<EntData*> PdfBuildPageList(const ShortSet& set, short mode) {
  std::vector<EntData*> list;
  if (!gEntList) return list;
  for (std::int16_t layer : set)
    for (EntListElement* el = gEntList->Head(); el; el = el->Next())
      if (EntData* e = el->GetEnt(); e && e->GetLayer() == layer && PdfIsExportable(e, mode)) list.push_back(e);
  return list;
}

// Weights are cut to whole numbers but never below 1 once positive: 0.4 gives 1, 2.7 gives 2, and
// zero or less gives 0.
double PdfEntityLineWeight(const EntData* e) {
  const double weight = e->Header.Pen.GetWeight();
  if (weight > 0) return std::max(1.0, std::trunc(weight));
  return 0;
}

// Text is left out, so a heavy pen on a text does not widen the page. An empty list gives 0.
double PdfMaxLineWeight(const std::vector<EntData*>& list) {
  double widest = 0;
  for (const EntData* e : list)
    if (e->Header.Kind != EntKind::kText) widest = std::max(widest, PdfEntityLineWeight(e));
  return widest;
}

// Null means the page has no settings and is autofitted. The pointer goes into the vector, so it
// lasts only until that is resized.
const PlacementRecord* SettingsOf(const std::vector<PlacementRecord>& sizes, std::size_t page) {
  return page < sizes.size() ? &sizes[page] : nullptr;
}

// Every value a page uses must be a finite length, and a fixed page must
// fit the PDF limits with room left between its margins.
std::string PageSettingsFault(const std::vector<PlacementRecord>& sizes, double factor) {
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const PlacementRecord& r = sizes[i];
    bool bad = false;
    // Finiteness is tested by itself because a NaN would pass both comparisons. The size values of
    // an autofitted page are checked too, though its layout does not use them.
    for (double v : r.values) bad = bad || !std::isfinite(v) || v < 0 || v * factor > kPdfMaxPageSide;
    if (!bad && !r.flagB) {
      // In values, 0 and 1 are width and height, then come the top, bottom, left and right
      // margins. At 8.5 inches wide, w is 612 points, and side margins of 4 and 4.5 inches are
      // refused because they leave no room.
      const double w = r.values[0] * factor, h = r.values[1] * factor;
      bad = w < kPdfMinPageSide || h < kPdfMinPageSide ||
            (r.values[4] + r.values[5]) * factor >= w || (r.values[2] + r.values[3]) * factor >= h;
    }
    if (bad)
      return "The size or the margins of page " + std::to_string(i + 1) +
             " cannot be used: a PDF page is 3 to 14400 points (0.04167 to 200 inches) on each side, with room "
             "between its margins.";
  }
  return {};
}

// The two warnings about autofitted pages out of limits; false when the
// user cancelled at either.
bool PdfCheckAutofitLimits(const std::vector<PlacementRecord>& sizes, const std::vector<ShortSet>& pages,
                           double factor) {
  std::string tooLarge, tooSmall;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PlacementRecord* settings = SettingsOf(sizes, i);
    if (settings && !settings->flagB) continue;
    // The size of an autofitted page is known only by showing its layers and measuring, so this
    // check changes the shown layers and relies on the caller's LayerRestore.
    PdfShowPageLayers(pages[i]);
    const Box box = ShownViewBox();
    const PlacementRecord none = DefaultSettings();
    const PlacementRecord& s = settings ? *settings : none;
    const double w = box.Width() + factor * (s.values[4] + s.values[5]);
    const double h = box.Height() + factor * (s.values[2] + s.values[3]);
    const std::string line = "Page " + std::to_string(i) + "\n";
    // One page can land in both lists, for example when it is far too wide and also almost flat.
    if (w > kPdfMaxPageSide || h > kPdfMaxPageSide) tooLarge += line;
    if (w < kPdfMinPageSide || h < kPdfMinPageSide) tooSmall += line;
  }
  if (!tooLarge.empty()) {
    const std::string text =
        "Some autofitted pages exceed maximum allowed PDF page size (200x200 inches, 5080x5080 millimeters or "
        "14400x14400 points):\n" +
        tooLarge +
        "\nScale geometry to inscribe it in PDF page with maximum allowed size or cancel export operation? To "
        "scale geometry press OK.";
    // OK only gives consent; the scaling itself is done later by PdfClampAutofitPage, as is the
    // padding of small pages.
    if (!RunMessageBoxDlg(text.c_str(), "Warning!", 2)) return false;
  }
  if (!tooSmall.empty()) {
    const std::string text =
        "Some autofitted pages exceed minimum allowed PDF page size (0.04167x0.04167 inches, 1.05833x1.05833 "
        "millimeters or 3x3 points):\n" +
        tooSmall +
        "\nDo you want to add margins to meet PDF page limits or cancel export operation? To add margins press "
        "OK.";
    if (!RunMessageBoxDlg(text.c_str(), "Warning!", 2)) return false;
  }
  return true;
}

void FitView() {
  if (const auto fit = FILE_DocumentHooks().fitView) fit();
}

void PdfLayoutPage(ZolPdfDocument& document, const std::vector<ShortSet>& pages,
                   const std::vector<PlacementRecord>& sizes, double factor, bool selectionOnly, std::size_t i) {
  // Uses the same mode as the image pass in RunDocument, so that the images loaded there match the
  // entities drawn here.
  const std::vector<EntData*> list = PdfBuildPageList(pages[i], selectionOnly ? 3 : 0);
  PdfShowPageLayers(pages[i]);
  // The order matters: the view is fitted to the layers just shown, and the origin is then taken
  // from that fitted view.
  FitView();
  document.SetOriginFromView();
  const Box box = ShownViewBox();
  const PlacementRecord* settings = SettingsOf(sizes, i);
  const bool autofit = !settings || settings->flagB;
  const PdfPageLayout page =
      PdfLayoutFor(box.Width(), box.Height(), settings, factor, autofit ? PdfMaxLineWeight(list) : 0);
  // Half the widest line sticks out past the geometry on each side, so the page grows by a full
  // line weight and the content moves in by half. With weight 2, a 100 point page becomes 102 and
  // is offset by 1.
  document.BeginPage(page.width + page.lineWeight, page.height + page.lineWeight, page.scale,
                     page.offsetX + page.lineWeight / 2, page.offsetY + page.lineWeight / 2, page.top, page.bottom,
                     page.left, page.right);
  for (EntData* e : list) document.DrawEntity(e);
  document.EndPage();
}

// Attaches a fresh copy of the model under the window's name. Returns false on failure, which
// RunDocument reports without stopping the export.
bool PdfAttachModel(ZolPdfDocument& document) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  FileSpec* window = hooks.windowFile ? hooks.windowFile() : nullptr;
  if (!window) {
    AssertFailed("Cannot get current window", kSourceModule, __LINE__);
    return false;
  }
  std::string name = window->Name();
  if (name.empty() && hooks.documentName) name = hooks.documentName();
  if (name.empty()) name = "Untitled";
  // An untitled window's name may lack the extension, so "Untitled" is attached as "Untitled.pn".
  if (window->Untitled && !name.ends_with(kNativeExtension)) name += kNativeExtension;
  const std::string copy = PdfWriteModelCopy();
  if (copy.empty()) return false;
  const bool attached = document.AttachFile(copy, kAttachedFileKey, name);
  // The temporary copy belongs to this function and is removed whether or not it was attached.
  std::remove(copy.c_str());
  return attached;
}

// The name part of a text that names a file of the temporary folder, so that
// it cannot lead out of the folder.
std::string TempFileName(const std::string& text) {
  const std::size_t at = text.find_last_of("/\\:");
  // "a/b.txt" gives "b.txt", while "a/" and ".." leave no usable name and give "attachment".
  std::string name = at == std::string::npos ? text : text.substr(at + 1);
  if (name.empty() || name == "." || name == "..") name = "attachment";
  return name;
}

void PdfAttachFiles(ZolPdfDocument& document, const std::vector<PdfAttachmentItem>& items) {
  const std::string text = LanguageText(kAttachingText);
  // One step of 10 per item and 10 spare: three items give a range of 40 with steps at 10, 20 and
  // 30, so the bar does not fill before the work ends.
  const int total = static_cast<int>(items.size()) * 10 + 10;
  ReportProgress(kProgressDialog, text.c_str(), total, 1, 0);
  for (std::size_t k = 0; k < items.size(); ++k) {
    ReportProgress(kProgressDialog, text.c_str(), total, 1, static_cast<int>(k) * 10 + 10);
    const PdfAttachmentItem& item = items[k];
    bool attached = false;
    if (item.exporter) {
      const std::string path = FILE_GetTempFilePath(TempFileName(item.path));
      // An item with an exporter is first written to the temporary folder; each step runs only if
      // the one before it succeeded. A failed item is reported and the loop goes on to the next.
      attached = !path.empty() && item.exporter(path) && document.AttachFile(path, kAttachedFileKey, "");
    } else {
      attached = document.AttachFile(item.path, kAttachedFileKey, "");
    }
    if (!attached) AssertFailed("Error in file attaching", kSourceModule, __LINE__);
  }
}

// Returns 1 when the file was completely written, 0 when it could not be begun or ended. Failed
// attachments do not change the result.
std::int16_t RunDocument(const std::string& path, zolPDFFilterC& filter, const std::vector<ShortSet>& pages,
                         const std::vector<PlacementRecord>& sizes, double factor, bool selectionOnly) {
  ZolPdfDocument document;
  if (!document.BeginDocument(path)) return 0;
  const std::string exporting = LanguageText(kExportingText);
  ReportProgress(kProgressDialog, exporting.c_str(), 10, 1, 0);
  ReportProgress(kProgressDialog, exporting.c_str(), 10, 1, 2);
  if (filter.AttachItself() && !PdfAttachModel(document))
    AssertFailed("Cannot attach source file", kSourceModule, __LINE__);
  if (!filter.Setup().attachments.empty()) PdfAttachFiles(document, filter.Setup().attachments);
  ReportProgress(kProgressDialog, exporting.c_str(), 10, 1, 4);
  FitView();
  document.SetOriginFromView();
  const int range = static_cast<int>(pages.size() + 1) * 10;
  const std::string images = LanguageText(kImagesText);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    ReportProgress(kProgressDialog, images.c_str(), range, 1, static_cast<int>(i + 1) * 10);
    // Images of all the pages are loaded before the first page is begun.
    document.LoadImagesOf(PdfBuildPageList(pages[i], selectionOnly ? 3 : 0));
  }
  ReportProgress(kProgressDialog, exporting.c_str(), 10, 1, 6);
  // Reached when no layers were chosen and none are shown; a single blank page is written so that
  // the document still has one.
  if (pages.empty()) {
    document.BeginPage(1000, 1000, 1, 0, 0, 0, 0, 0, 0);
    document.EndPage();
  }
  const std::string pageText = LanguageText(kPageText);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string progress = pageText + std::to_string(i + 1) + "...";
    ReportProgress(kProgressDialog, progress.c_str(), range, 1, static_cast<int>(i + 1) * 10);
    PdfLayoutPage(document, pages, sizes, factor, selectionOnly, i);
  }
  ReportProgress(kProgressDialog, exporting.c_str(), 10, 1, 8);
  if (!document.EndDocument()) {
    const std::string why = PdfWriteFailure();
    ShowMessageBox(kMessageBoxInformation,
                   ("The PDF file could not be written: " + path + (why.empty() ? "" : "\n" + why)).c_str(),
                   "Error creating PDF file");
    return 0;
  }
  return 1;
}

}  // namespace

// Picks the layers of the default page. If a shown layer is a sheet, the shown user layers that
// are not sheets are dropped: with 1, 2 and 5 shown and 5 a sheet, only 5 stays. Without a shown
// sheet the set comes back unchanged.
ShortSet PdfSheetOrShownLayers(ShortSet shown) {
  if (!gLayers) return shown;
  std::vector<std::int16_t> model;
  bool sheet = false;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer)) {
    if (!shown.count(static_cast<std::int16_t>(id))) continue;
    if (IsSheetLayer(*gLayers, id))
      sheet = true;
    else
      model.push_back(static_cast<std::int16_t>(id));
  }
  // Erased after the walk, because a sheet may turn up after model layers have already been
  // passed.
  if (sheet)
    for (std::int16_t id : model) shown.erase(id);
  return shown;
}

// The entity must not be null. Mode 3 asks for selected entities; other modes ignore the
// selection.
bool PdfIsExportable(const EntData* e, short mode) {
  const EntHeader& h = e->Header;
  if (mode == 3 && !h.Selected) return false;
  // Entities that are members of, or owned by, something else are not listed in their own right.
  if (!h.Shown || h.Deleted || h.Member || h.Owner != 0) return false;
  switch (h.Kind) {
    case EntKind::kLine:
    case EntKind::kGroup:
    case EntKind::kDimension:
    case EntKind::kPolygon:
    case EntKind::kKernelSurface:
    case EntKind::kMesh:
    case EntKind::kSolid:
    case EntKind::kText:
    case EntKind::kHatch:
    case EntKind::kAuxView:
    case EntKind::kPicture:
    case EntKind::kSymbol: return true;
    // Kinds not named above are exported only if they report a curve block.
    default: return e->HasCurveBlock() == 1;
  }
}

void SetPdfSetupDialog(PdfSetupDialog dialog) { Dialog() = dialog; }
PdfSetupDialog GetPdfSetupDialog() { return Dialog(); }

// Imperial units map to inches and metric ones to millimetres; anything else falls back to points.
std::int32_t PdfUnitForLengthUnit(std::int16_t unit) {
  switch (unit) {
    case kUnitInch:
    case kUnitFoot:
    case kUnitFeetInches:
    case kUnitYard: return kPdfUnitInches;
    case kUnitMillimetre:
    case kUnitCentimetre:
    case kUnitMetre:
    case kUnitDecimetre: return kPdfUnitMillimetres;
    default: return kPdfUnitPoints;
  }
}

// Points per unit: 210 millimetres times 72 / 25.4 is about 595.28 points. An unknown unit is
// reported and its values are then taken as points.
double PdfUnitFactor(std::int32_t unit) {
  switch (unit) {
    case kPdfUnitPoints: return 1;
    case kPdfUnitInches: return 72;
    case kPdfUnitMillimetres: return 72 / 25.4;
    default: AssertFailed("Unknown unit type in PDF export", kSourceModule, __LINE__); return 1;
  }
}

// Brings an autofitted page within the limits, the line weight counted at the upper one. The
// offsets are written only when a side is padded, so the caller must set them to zero first.
void PdfClampAutofitPage(double& width, double& height, double& offsetX, double& offsetY, double lineWeight,
                         double& scale) {
  scale = 1;
  // With a limit of 14400, width 28798, height 7199 and line weight 2, the factor is 0.5: width
  // becomes 14398 and height 3599.5.
  if (lineWeight + width > kPdfMaxPageSide) {
    const double s = kPdfMaxPageSide / (lineWeight + width);
    width = kPdfMaxPageSide - lineWeight;
    height *= s;
    scale = s;
  }
  // Tested after the width step, on the height already reduced there. The factors multiply, and
  // shrinking the width again cannot push it back over the limit.
  if (lineWeight + height > kPdfMaxPageSide) {
    const double s = kPdfMaxPageSide / (lineWeight + height);
    width *= s;
    height = kPdfMaxPageSide - lineWeight;
    scale *= s;
  }
  // Done last because the scaling above can make the other side too small. With a minimum of 3, a
  // width of 1 becomes 3 and the content is centred by an offset of 1.
  if (width < kPdfMinPageSide) {
    offsetX = (kPdfMinPageSide - width) / 2;
    width = kPdfMinPageSide;
  }
  if (height < kPdfMinPageSide) {
    offsetY = (kPdfMinPageSide - height) / 2;
    height = kPdfMinPageSide;
  }
}

// Takes the geometry size w and h in points and the settings in user units, with f converting
// them. Null settings mean autofit.
PdfPageLayout PdfLayoutFor(double w, double h, const PlacementRecord* settings, double f, double lineWeight) {
  // Both sizes are divisors below, so an empty or flat drawing is given a side of 1 point.
  if (w < 1e-6) {
    Log::Trace("Exceptional: page width is equal to zero");
    w = 1;
  }
  if (h < 1e-6) {
    Log::Trace("Exceptional: page height is equal to zero");
    h = 1;
  }
  PdfPageLayout page;
  const bool autofit = !settings || settings->flagB;
  page.width = autofit ? w : f * settings->values[0];
  page.height = autofit ? h : f * settings->values[1];
  if (settings) {
    page.top = f * settings->values[2];
    page.bottom = f * settings->values[3];
    page.left = f * settings->values[4];
    page.right = f * settings->values[5];
  }
  const double sx = (page.width - page.left - page.right) / w;
  const double sy = (page.height - page.top - page.bottom) / h;
  // The smaller ratio keeps proportions and fits both ways; the slack on the other axis is halved
  // to centre the drawing. Geometry of 306 by 792 on a 612 by 792 page without margins gives scale
  // 1 and offsetX 153.
  page.scale = sx < sy ? sx : sy;
  if (std::fabs(sx - sy) >= 1e-8) {
    if (sx < sy) page.offsetY = ((page.height - page.top - page.bottom) - sx * h) / 2;
    else page.offsetX = ((page.width - page.left - page.right) - sy * w) / 2;
  }
  // The fit worked out above is for fixed pages and is replaced here: geometry keeps its true size
  // and the margins are added around it, until the clamp has to scale or pad.
  if (autofit) {
    page.lineWeight = lineWeight;
    page.scale = 1;
    page.offsetX = page.offsetY = 0;
    page.width = w + page.left + page.right;
    page.height = h + page.top + page.bottom;
    PdfClampAutofitPage(page.width, page.height, page.offsetX, page.offsetY, lineWeight, page.scale);
  }
  return page;
}

std::int16_t PdfExportRun(FileSpec& file, zolPDFFilterC& filter) {
  const PdfPageSetup& setup = filter.Setup();
  // Copies, so that filling in a default page and missing settings leaves the filter's setup
  // untouched.
  std::vector<ShortSet> pages = setup.layers;
  std::vector<PlacementRecord> sizes = setup.sizes;
  const bool selectionOnly = filter.modeFlag != 0;
  const double factor = PdfUnitFactor(setup.unit);
  // Built before anything changes the shown layers, so it captures the user's state, and its
  // destructor puts that back at every return below.
  const LayerRestore restore;
  if (pages.empty() && !restore.Shown().empty()) pages.push_back(PdfSheetOrShownLayers(restore.Shown()));
  // A page without settings of its own is autofitted without margins.
  if (!pages.empty() && sizes.size() < pages.size()) sizes.resize(pages.size(), DefaultSettings());

  if (const std::string fault = PageSettingsFault(sizes, factor); !fault.empty()) {
    ShowMessageBox(kMessageBoxInformation, fault.c_str(), "Error creating PDF file");
    return 0;
  }
  if (!PdfCheckAutofitLimits(sizes, pages, factor)) return 0;

  char buffer[1024];
  const std::string path = file.GetFullPath(buffer, sizeof buffer);
  std::int16_t result = 0;
  // A thrown text becomes a result of 0, so the progress dialog is still closed below and the file
  // is not opened.
  try {
    result = RunDocument(path, filter, pages, sizes, factor, selectionOnly);
  } catch (const char* text) {
    AssertFailed(text, "Exception while creating PDF document", -1);
    result = 0;
  }
  EndProgress(kProgressDialog);
  if (result && filter.OpenResult()) ShellOpen(path);
  return result;
}

// Returns the path of the saved copy, which the caller must remove, or an empty string on failure.
std::string PdfWriteModelCopy() {
  const std::string path = PdfMakeTempFile("PdfAttachment", kNativeExtension);
  if (path.empty()) return {};
  // Splits "/tmp/x.pn" into "/tmp/" and "x.pn". Without a slash, rfind gives npos, and adding 1
  // wraps to 0, so the folder is empty and the whole path is the name.
  const std::size_t slash = path.rfind('/');
  const FileSpec copy(path.substr(0, slash + 1).c_str(), path.substr(slash + 1).c_str());
  if (!FILE_SaveFile(copy, kFileTypeNative, kSaveBackupCopy)) {
    // Whatever a failed save left under the temporary name is removed here, since the caller gets
    // no path to clean up.
    std::remove(path.c_str());
    Log::Warning("Cannot attach source file");
    return {};
  }
  return path;
}
