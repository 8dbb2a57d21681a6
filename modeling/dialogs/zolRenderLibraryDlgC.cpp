/*
 * Runs a resizable library window that shows the render specifications of one library at a time as
 * a grid of named thumbnails, narrowed by a type list and a category list. A change of type
 * refills the categories, a change of category rebuilds visible_, and that in turn resets the
 * scroll bars. Painting and hit testing then share one path from cell to specification:
 * FirstVisible plus CellIndex gives a position in visible_, which holds the index in the library.
 * The controls are made by the first LayoutControls, so the methods that can run earlier test
 * their pointers. Thumbnails are cached by specification address in bitmaps_, and adding or
 * deleting a specification has to keep that cache, the lists and visible_ in step.
 */
#include "dialogs/zolRenderLibraryDlgC.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

// Names both the window's saved layout and the settings section, which holds "Layout", "CurType"
// and one key per library name with the category last chosen for that library.
constexpr const char* kLibraryWindowSection = "Render Library";
constexpr std::uint32_t kRenderLibraryDlgTitleText = 2680, kAllText = 2688, kRenderLibraryDlgSystemText = 2689,
                        kRenderLibraryDlgUserText = 2690;
constexpr std::int32_t kEmptyThumbnail = 4503;
constexpr short kRenderLibraryDlgWindowMenu = 138, kLibraryItem = 15;
constexpr short kBitmapStretched = 2, kFillFrame = 5;
constexpr std::uint32_t kBevelStyle = 18;
constexpr int kRenderLibraryDlgDropHeight = 20;
constexpr int kNameBand = 12;

// Shared by every instance of the dialog. The drawing hook may be unset, so Paint tests it before
// the call.
RenderLibraryHooks gRenderLibraryDlgHooks;

zolRect RenderLibraryDlgRect(int l, int t, int r, int b) {
  zolRect rect;
  rect.Set(l, t, r, b);
  return rect;
}

// Packs each pixel as 0x00RRGGBB, so red 255, green 128, blue 0 becomes 0xFF8000, in rows of w * 4
// bytes without padding. An invalid image gives 0, which the callers take as "no picture". The
// caller owns the returned handle.
plat::Bitmap BitmapFromImage(const BmpImage& image) {
  if (!image.IsValid()) return 0;
  const int w = image.GetWidth(), h = image.GetHeight();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t r = 0, g = 0, b = 0;
      image.GetPixel(x, y, r, g, b);
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
  plat::ImageView view;
  view.width = w;
  view.height = h;
  view.stride = w * 4;
  view.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
  return plat::CreateBitmapFromPixels(view);
}

}  // namespace

void SetRenderLibraryHooks(const RenderLibraryHooks& hooks) { gRenderLibraryDlgHooks = hooks; }
const RenderLibraryHooks& GetRenderLibraryHooks() { return gRenderLibraryDlgHooks; }

// The order of the libraries array is the order of the type list, and its index is what
// currentType_ holds; a new type needs its place here and in kTypeCount. posts_ is built but is
// not among the types shown. grid_ gets only a placeholder until LayoutControls computes it.
zolRenderLibraryDlgC::zolRenderLibraryDlgC()
    : zolDialog(kIdDialog, LanguageText(kRenderLibraryDlgTitleText).c_str(), RenderLibraryDlgRect(0, 0, 439, 110),
                kStyle | DialogOwnerFlag(), nullptr, kLibraryWindowSection),
      posts_(RenderSpecFolder::kPosts, kPostEffectsLibrary, kPostEffectsTargets, 1) {
  zolRenderSpecDB* libraries[kTypeCount] = {&backgrounds_, &decals_, &foregrounds_, &materials_, &envMaps_};
  for (int i = 0; i < kTypeCount; ++i) types_[i].library = libraries[i];
  grid_ = RenderLibraryDlgRect(0, 0, 100, 100);
  const IniFile settings(DialogSettingsFilePath());
  layout_ = renderlib::LayoutFromSetting(settings.GetString(kLibraryWindowSection, "Layout"));
  SetMenuItem(kRenderLibraryDlgWindowMenu, kLibraryItem);
  if (sysObj) LoadLayout(0x10000000, 0);
}

// The inner block ends the life of the settings object before SaveLayout runs. The cached bitmaps
// belong to the dialog and are released here.
zolRenderLibraryDlgC::~zolRenderLibraryDlgC() {
  {
    IniFile settings(DialogSettingsFilePath());
    settings.SetString(kLibraryWindowSection, "Layout", layout_ == renderlib::kHorizontal ? "Horizontal" : "Vertical");
  }
  if (sysObj) SaveLayout();
  for (auto& [spec, bitmap] : bitmaps_) plat::DeleteBitmap(static_cast<plat::Bitmap>(bitmap));
}

// Any index outside the table gives null, including the -1 that currentType_ holds before a type
// is chosen, so callers test the result instead of the index.
zolRenderSpecDB* zolRenderLibraryDlgC::Library(int type) {
  return type >= 0 && type < kTypeCount ? types_[type].library : nullptr;
}

zolRenderSpecDB* zolRenderLibraryDlgC::CurrentLibrary() { return Library(currentType_); }

// Tells the library from the class of the specification, and for materials from the folder, as
// they have no class test of their own here. Environment maps give null although they have a
// library and can be browsed, so AddSpec and DeleteSpec refuse them with 0. A null spec gives null
// too, which lets those two methods test only the library.
zolRenderSpecDB* zolRenderLibraryDlgC::LibraryOf(const zolRenderSpec* spec) {
  if (!spec) return nullptr;
  if (dynamic_cast<const zolDecalSpec*>(spec)) return &decals_;
  if (dynamic_cast<const zolBackgroundSpec*>(spec)) return &backgrounds_;
  if (dynamic_cast<const zolForegroundSpec*>(spec)) return &foregrounds_;
  if (dynamic_cast<const zolEnvMapSpec*>(spec)) return nullptr;
  // Materials are plain items of the materials folder.
  if (spec->GetFolderID() == RenderSpecFolder::kMaterials) return &materials_;
  return nullptr;
}

// Translates a position in the filtered list into the library's own index. Positions past the end
// give null, which is how Paint and HitTest recognise the empty cells after the last
// specification.
zolRenderSpec* zolRenderLibraryDlgC::VisibleSpec(int index) {
  zolRenderSpecDB* library = CurrentLibrary();
  if (!library || index < 0 || index >= VisibleCount()) return nullptr;
  return library->GetSpec(visible_[static_cast<std::size_t>(index)].index);
}

// The layout value itself is used as the control id, so the two layout constants must equal the
// ids of their scroll bars. Without a bar the grid starts at the first specification.
int zolRenderLibraryDlgC::FirstVisible() const {
  auto* bar = dynamic_cast<zolSliderControl*>(FindControlById(layout_));
  std::int32_t position = 0;
  if (bar) bar->GetPosition(&position);
  return std::max(position, 0);
}

// Called once, by the first LayoutControls, after rows_ and columns_ are set: filling the lists
// ends in UpdateScrollBar, which needs both.
void zolRenderLibraryDlgC::CreateControls() {
  box_ = new zolBoxControl(this, kGridBox, 2, RenderLibraryDlgRect(0, 0, 10, 10));
  box_->SetShown(0);
  typeList_ = new zolDropDownControl(this, kTypeList, 0, RenderLibraryDlgRect(0, 0, 100, kRenderLibraryDlgDropHeight));
  categoryList_ =
      new zolDropDownControl(this, kCategoryList, 0, RenderLibraryDlgRect(0, 0, 100, kRenderLibraryDlgDropHeight));
  new zolSliderControl(this, kVerticalBar, 3, RenderLibraryDlgRect(0, 0, 16, 100));
  new zolSliderControl(this, kHorizontalBar, 1, RenderLibraryDlgRect(0, 0, 100, 16));
  const IniFile settings(DialogSettingsFilePath());
  // Falls back to the first library's name when nothing is stored; a stored name that matches no
  // library leaves chosen at 0, with the same effect.
  std::string current = settings.GetString(kLibraryWindowSection, "CurType", types_[0].library->GetName());
  if (current.size() > 32) current.resize(32);
  int chosen = 0;
  for (int i = 0; i < kTypeCount; ++i) {
    const char* name = types_[i].library->GetName();
    typeList_->AddItem(name);
    std::string category = settings.GetString(kLibraryWindowSection, name, "");
    // 63 characters and the terminator fill the 64-byte buffer through which SelectCategory reads
    // a category back.
    if (category.size() > 63) category.resize(63);
    types_[i].category = category;
    if (AsciiEqualNoCase(name, current)) chosen = i;
  }
  currentType_ = -1;
  typeList_->SetSelection(chosen);
  SelectType(true);
  RebuildVisibleList();
}

// Takes the height before the width. With a cell size of s, 3 columns give a frame from 5 to 3s +
// 15 and a grid from 10 to 3s + 10, so the grid is exactly 3 cells wide inside a 5-pixel margin.
void zolRenderLibraryDlgC::LayoutControls(int height, int width) {
  const renderlib::GridCells cells = renderlib::FitLayout(&layout_, height, width);
  rows_ = cells.rows;
  columns_ = cells.columns;
  // The comparison uses laidLayout_, not an earlier copy of layout_, because FitLayout can change
  // layout_ during DLG_SIZING already; the controls would then stay in their old places when the
  // size is settled.
  if (box_ && rows_ == laidRows_ && columns_ == laidColumns_ && layout_ == laidLayout_) return;
  const int frameRight = columns_ * renderlib::kCellSize + 15, frameBottom = rows_ * renderlib::kCellSize + 15;
  const zolRect frame = RenderLibraryDlgRect(5, 5, frameRight, frameBottom);
  grid_ = RenderLibraryDlgRect(10, 10, frameRight - 5, frameBottom - 5);
  const bool first = box_ == nullptr;
  if (first) CreateControls();
  SetControlRect(kGridBox, frame);
  if (layout_ == renderlib::kVertical) {
    // The two lists stand one under the other below the frame, at 5 to 25 and 26 to 46 pixels from
    // its bottom, and the bar runs along its right side.
    SetControlRect(kTypeList,
                   RenderLibraryDlgRect(5, frameBottom + 5, width - 5, frameBottom + 5 + kRenderLibraryDlgDropHeight));
    SetControlRect(kCategoryList, RenderLibraryDlgRect(5, frameBottom + 26, width - 5,
                                                       frameBottom + 26 + kRenderLibraryDlgDropHeight));
    SetControlRect(kVerticalBar, RenderLibraryDlgRect(frameRight + 5, 5, frameRight + 21, frameBottom));
  } else {
    // Each list takes about a quarter of the width and the bar the rest. A frameRight of 415 gives
    // n = 10: the type list spans 5 to 105, the category list 110 to 210 and the bar 215 to 415.
    const int n = (frameRight - 14) / 40;
    SetControlRect(kTypeList,
                   RenderLibraryDlgRect(5, frameBottom + 5, n * 10 + 5, frameBottom + 5 + kRenderLibraryDlgDropHeight));
    SetControlRect(kCategoryList, RenderLibraryDlgRect(n * 10 + 10, frameBottom + 5, n * 20 + 10,
                                                       frameBottom + 5 + kRenderLibraryDlgDropHeight));
    SetControlRect(kHorizontalBar, RenderLibraryDlgRect(n * 20 + 15, frameBottom + 5, frameRight, height - 5));
  }
  ShowControl(kVerticalBar, layout_ == renderlib::kVertical ? 1 : 0);
  ShowControl(kHorizontalBar, layout_ == renderlib::kHorizontal ? 1 : 0);
  UpdateScrollBar();
  laidRows_ = rows_;
  laidColumns_ = columns_;
  laidLayout_ = layout_;
  // The cells and frame of the last layout lie outside the new one (beside
  // and under the moved bar and lists): Paint draws only what is there now,
  // so the whole window is erased first.
  if (sysObj) plat::InvalidateRectNow(sysObj, nullptr, true);
}

// Sets both bars, the hidden one as well, and puts them back to 0. Every change of filter or grid
// shape therefore shows the list from its start, and no old position can lie beyond a shorter
// list.
void zolRenderLibraryDlgC::UpdateScrollBar() {
  const renderlib::ScrollSetup setup = renderlib::ScrollFor(layout_, rows_, columns_, VisibleCount());
  for (std::int32_t id : {kVerticalBar, kHorizontalBar}) {
    auto* bar = dynamic_cast<zolSliderControl*>(FindControlById(id));
    if (!bar) continue;
    // The slider takes 16-bit ends, so a larger last position is cut to 65535 rather than wrapping
    // round to a small one.
    bar->SetStepRange(static_cast<std::uint16_t>(setup.first), static_cast<std::uint16_t>(std::min(setup.last, 65535)));
    bar->SetPageSize(static_cast<std::uint16_t>(setup.page));
    bar->SetLineSize(static_cast<std::uint16_t>(setup.line));
    bar->SetPosition(0, nullptr);
    EnableControl(id, setup.enabled ? 1 : 0);
  }
}

// A result of 0 is cached like a real handle, so a specification without a picture is not read
// again at each paint until ForgetBitmap drops its entry. The key is the address: the entry must
// go before the specification is deleted, or a new one at the same address would show the old
// picture.
std::intptr_t zolRenderLibraryDlgC::BitmapOf(zolRenderSpec* spec) {
  const auto found = bitmaps_.find(spec);
  if (found != bitmaps_.end()) return found->second;
  std::intptr_t bitmap = BitmapFromImage(spec->ReadPreviewRenderImage(nullptr, 0));
  // A specification without a stored preview gets one rendered the first
  // time it is shown (tried once: a failure keeps the empty thumbnail).
  if (!bitmap && gRenderLibraryDlgHooks.renderMissingPreviews)
    bitmap = BitmapFromImage(spec->ReadPreviewRenderImage(nullptr, 1));
  bitmaps_[spec] = bitmap;
  return bitmap;
}

void zolRenderLibraryDlgC::ForgetBitmap(const zolRenderSpec* spec) {
  const auto found = bitmaps_.find(spec);
  if (found == bitmaps_.end()) return;
  plat::DeleteBitmap(static_cast<plat::Bitmap>(found->second));
  bitmaps_.erase(found);
}

// The cached bitmap is dropped so that the next paint reads the picture anew through BitmapOf; the
// image returned here is not kept.
void zolRenderLibraryDlgC::RenderPreview(zolRenderSpec* spec) {
  if (!spec) return;
  ForgetBitmap(spec);
  spec->ReadPreviewRenderImage(nullptr, 1);
}

// Draws straight to the window through the shared current DC. The previous DC is put back before
// this one is released, so that later drawing does not go to a released DC.
void zolRenderLibraryDlgC::Paint() {
  if (!sysObj) return;
  const plat::Dc dc = plat::GetDC(sysObj);
  if (!dc) return;
  const plat::Dc previous = SetCurrentDC(dc);
  plat::SetDcBkColor(dc, plat::Rgb(255, 255, 255));
  if (gRenderLibraryDlgHooks.drawBeveledRect)
    gRenderLibraryDlgHooks.drawBeveledRect(static_cast<short>(grid_.left - 5), static_cast<short>(grid_.top - 5),
                                           static_cast<short>(grid_.right + 5), static_cast<short>(grid_.bottom + 5),
                                           kBevelStyle);
  const int first = FirstVisible();
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      const int index = first + renderlib::CellIndex(layout_, rows_, columns_, row, column);
      zolRenderSpec* spec = VisibleSpec(index);
      // An empty cell is not drawn at all; its old content goes only because the invalidation
      // asked for the background to be erased.
      if (!spec) continue;
      const int left = grid_.left + column * renderlib::kCellSize, top = grid_.top + row * renderlib::kCellSize;
      const int right = left + renderlib::kCellSize - 2, bottom = top + renderlib::kCellSize - 2;
      SetCurrentDC(dc);
      SetPenColor(RGBColor{0, 0, 0});
      FillRectStyle(kFillFrame, left + 1, top + 1, right - 1, bottom - 1, 0);
      if (const std::intptr_t bitmap = BitmapOf(spec))
        DrawBitmapInRect(kBitmapStretched, left + 3, top + 3, right - 3, bottom - 3, bitmap, false);
      else
        DrawBitmapResource(1, left + 3, top + 3, right - 3, bottom - 3, kEmptyThumbnail, 0);
      // Drawn after the thumbnail, since the band covers the lowest kNameBand pixels of the
      // picture's area.
      DrawCellName(spec, left + 3, bottom - 3 - kNameBand, right - 3, bottom - 3);
    }
  SetCurrentDC(previous);
  plat::ReleaseDC(sysObj, dc);
}

// The name on a white band at the foot of the cell, cut with "..." to fit.
void zolRenderLibraryDlgC::DrawCellName(const zolRenderSpec* spec, int left, int top, int right, int bottom) {
  const plat::Dc dc = CurrentDC();
  plat::FillRect(dc, {left, top, right, bottom}, {plat::FillKind::Solid, plat::Rgb(255, 255, 255), 0});
  SelectFont(FindFontIndex("Arial"), 9, 0);
  std::string name = spec->GetName() ? spec->GetName() : "";
  const int room = right - left - 2;
  // The dots are measured together with the shortened name, so the result fits as a whole. If not
  // even the dots fit, the loop ends at the empty name and "..." remains.
  if (TextWidth(name.c_str()) > room) {
    while (!name.empty() && TextWidth((name + "...").c_str()) > room) name.pop_back();
    name += "...";
  }
  const int oldMode = plat::SetDcBkMode(dc, plat::TRANSPARENT);
  const std::uint32_t oldColor = plat::SetDcTextColor(dc, plat::Rgb(0, 0, 0));
  // Centres the text: 40 pixels of text in a band of 70 start 15 from the left. Text as wide as
  // the band or wider starts 1 pixel in.
  DrawTextAt(left + std::max(1, (right - left - TextWidth(name.c_str())) / 2), bottom - 2, name.c_str());
  plat::SetDcTextColor(dc, oldColor);
  plat::SetDcBkMode(dc, oldMode);
}

// Erases as well as repaints, because a narrower filter leaves cells that Paint no longer touches.
// The added 1 takes in the right and bottom edges, which HitTest also counts as part of the grid.
void zolRenderLibraryDlgC::RepaintGrid() {
  if (!sysObj) return;
  const plat::Rect r{grid_.left, grid_.top, grid_.right + 1, grid_.bottom + 1};
  plat::InvalidateRect(sysObj, &r, true);
}

// Gives null outside the grid and over empty cells.
zolRenderSpec* zolRenderLibraryDlgC::HitTest(zolPoint p) const {
  if (p.x < grid_.left || p.x > grid_.right || p.y < grid_.top || p.y > grid_.bottom) return nullptr;
  const int row = (p.y - grid_.top) / renderlib::kCellSize, column = (p.x - grid_.left) / renderlib::kCellSize;
  // Needed although the point is inside the grid: its right edge is exactly columns_ cells from
  // the left, so a point on it divides to column columns_, one past the last.
  if (row >= rows_ || column >= columns_) return nullptr;
  auto* self = const_cast<zolRenderLibraryDlgC*>(this);
  return self->VisibleSpec(FirstVisible() + renderlib::CellIndex(layout_, rows_, columns_, row, column));
}

// Makes the type list's choice current and restores the category remembered for that type. forced
// repeats the work for an unchanged type, which is needed when the library's contents may have
// changed.
void zolRenderLibraryDlgC::SelectType(bool forced) {
  if (!typeList_) return;
  std::int32_t selected = -1;
  typeList_->GetSelection(&selected, nullptr, 0);
  if (selected < 0 || selected >= kTypeCount) {
    selected = 0;
    typeList_->SetSelection(0);
    forced = true;
  }
  if (!forced && selected == currentType_) return;
  currentType_ = selected;
  // The hovered specification belongs to the library being left.
  hovered_ = nullptr;
  FillCategories();
  const std::string& text = types_[currentType_].category;
  std::int32_t found = -1;
  // A remembered category may be gone from the library; the list then falls back to its first
  // entry, and SelectCategory stores that entry's text as the new memory.
  if (text.empty() || !categoryList_->FindText(text.c_str(), &found) || found < 0) {
    currentCategory_ = 0;
    categoryList_->SetSelection(0);
  } else {
    categoryList_->SetSelection(found);
  }
  // Forced because the same position can mean another category in another library: entry 3 is the
  // first category of each library's own.
  SelectCategory(true);
}

// Keeps the choice both as an index, for the filter, and as text, which can be found again after
// the list has been refilled and positions have moved.
void zolRenderLibraryDlgC::SelectCategory(bool forced) {
  if (!categoryList_ || currentType_ < 0) return;
  std::int32_t selected = -1;
  categoryList_->GetSelection(&selected, nullptr, 0);
  if (selected < 0) {
    selected = 0;
    categoryList_->SetSelection(0);
    forced = true;
  }
  if (!forced && selected == currentCategory_) return;
  currentCategory_ = selected;
  char text[64] = {};
  categoryList_->GetItemText(selected, text, sizeof text);
  types_[currentType_].category = text;
  RebuildVisibleList();
  RepaintGrid();
}

// The three fixed entries hold positions 0 to 2 and the library's own categories follow from 3.
// The filter is given this position, so the order must stay. Clearing the list loses its
// selection, which is left to the caller to set.
void zolRenderLibraryDlgC::FillCategories() {
  if (!categoryList_) return;
  categoryList_->Clear();
  for (std::uint32_t text : {kAllText, kRenderLibraryDlgSystemText, kRenderLibraryDlgUserText})
    categoryList_->AddItem(LanguageText(text).c_str());
  zolRenderSpecDB* library = CurrentLibrary();
  if (!library) return;
  int position = -1;
  for (const char* c = library->FirstCategory(nullptr, 0, &position); c;
       c = library->NextCategory(nullptr, 0, &position))
    categoryList_->AddItem(c);
}

// Keeps the library's order. If only entries 1 and 3 of five pass, visible_ holds those two
// indices and VisibleSpec(1) gives entry 3. The indices go stale when the library loses an entry,
// so the list must be rebuilt before the next paint.
void zolRenderLibraryDlgC::RebuildVisibleList() {
  visible_.clear();
  zolRenderSpecDB* library = CurrentLibrary();
  if (library) {
    const std::string& category = types_[currentType_].category;
    visible_.reserve(static_cast<std::size_t>(library->Count()));
    for (int i = 0; i < library->Count(); ++i) {
      const zolRenderSpec* spec = library->GetSpec(i);
      if (spec && renderlib::PassesFilter(*spec, currentCategory_, category)) visible_.push_back({spec->NameText(), i});
    }
  }
  UpdateScrollBar();
}

// An unknown or null text leaves the present selection as it is.
void zolRenderLibraryDlgC::SelectCategoryText(const char* text) {
  std::int32_t found = -1;
  if (text && categoryList_ && categoryList_->FindText(text, &found) && found >= 0) categoryList_->SetSelection(found);
}

// Returns 1 only when the library has accepted the specification. A null, invalid or unsupported
// one gives 0, and so does a duplicate.
std::int16_t zolRenderLibraryDlgC::AddSpec(zolRenderSpec* spec) {
  zolRenderSpecDB* library = LibraryOf(spec);
  if (!library || !spec->IsValid()) return 0;
  // The library keeps the entry it already holds; only that entry's preview is rendered again, and
  // the one passed in is not stored.
  if (zolRenderSpec* held = library->FindDuplicate(spec)) {
    RenderPreview(held);
    if (IsShown()) RepaintGrid();
    return 0;
  }
  if (!library->AddSpec(spec)) return 0;
  const bool newCategory = !spec->IsNoneSpec() && library->AddCategory(spec->GetCategory());
  RenderPreview(spec);
  // With the window closed or hidden the user's selection is not moved. A library that is not
  // current needs nothing here, because SelectType reads it afresh when it is chosen.
  if (!IsOpened() || !IsShown() || !typeList_) {
    if (library == CurrentLibrary()) {
      if (newCategory) FillCategories();
      RebuildVisibleList();
    }
    return 1;
  }
  // The order matters: the type is switched first, then a new category is put into the list, and
  // only then can its text be found and selected. SelectCategory is forced because the position
  // may be unchanged while the library has grown.
  typeList_->SelectText(library->GetName());
  SelectType(false);
  if (newCategory) FillCategories();
  SelectCategoryText(spec->GetCategory());
  SelectCategory(true);
  return 1;
}

// Returns 1 when the specification has been removed and freed, after which the caller's pointer is
// invalid. With 0 the object still exists.
std::int16_t zolRenderLibraryDlgC::DeleteSpec(zolRenderSpec* spec) {
  zolRenderSpecDB* library = LibraryOf(spec);
  if (!library || !library->Find(spec, nullptr)) return 0;
  // The file goes first: a library that let go of an entry whose file stays
  // would show it again at the next start, and lose it now.
  std::error_code error;
  // A file that is already missing does not stop the deletion; only a removal that fails does.
  if (std::filesystem::exists(spec->GetFileName(), error) && !std::filesystem::remove(spec->GetFileName(), error))
    return 0;
  if (!library->RemoveSpec(spec)) return 0;
  // Everything that refers to the specification by name or address is cleared while the object
  // still exists.
  spec->DeletePreviewImage();
  ForgetBitmap(spec);
  if (hovered_ == spec) hovered_ = nullptr;
  char selected[64] = {};
  // Read before FillCategories empties the list and with it the selection.
  if (categoryList_) categoryList_->GetSelectedText(selected, sizeof selected);
  const std::string own = spec->GetCategory();
  if (library == CurrentLibrary() && categoryList_) {
    FillCategories();
    std::int32_t found = -1;
    // Tries the category shown until now, then the deleted specification's own, then the user
    // entry, and otherwise takes the first. The tests stop at the first hit, so found holds that
    // position.
    if ((selected[0] && categoryList_->FindText(selected, &found) && found >= 0) ||
        (categoryList_->FindText(own.c_str(), &found) && found >= 0) ||
        (categoryList_->FindText(LanguageText(kRenderLibraryDlgUserText).c_str(), &found) && found >= 0))
      categoryList_->SetSelection(found);
    else
      categoryList_->SetSelection(0);
    // Forced, since the position is often the same as before while the indices in visible_ have
    // shifted.
    SelectCategory(true);
  }
  SetTitle(LanguageText(kRenderLibraryDlgTitleText).c_str());
  delete spec;
  return 1;
}

// Warns about each empty library, then makes sure that the controls exist: if no DLG_SIZED came
// before, they are laid out from the client area, or from a fixed size when there is no window.
void zolRenderLibraryDlgC::Opened() {
  for (const TypeEntry& type : types_)
    if (type.library->Count() == 0)
      RunMessageBoxDlg(("No files found for [" + std::string(type.library->GetName()) + "]").c_str(), "Warning", 1);
  if (!box_) {
    plat::Rect client{};
    if (sysObj && plat::GetClientRect(sysObj, &client))
      LayoutControls(client.bottom - client.top, client.right - client.left);
    else
      LayoutControls(111, 440);
  }
  // Repeats the selection even for existing controls, so that changes made to the libraries while
  // the window was closed appear.
  SelectType(true);
  MenuCheckItem(kRenderLibraryDlgWindowMenu, kLibraryItem, true);
}

// Leads each event to its method and sets handled for those it has dealt with.
void zolRenderLibraryDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (controlId) {
    case kIdDialog:
      switch (event->reason) {
        case DLG_OPENED:
          Opened();
          event->handled = 1;
          return;
        case DLG_CLOSED:
          MenuCheckItem(kRenderLibraryDlgWindowMenu, kLibraryItem, false);
          return;
        case DLG_CLOSEREQ:
          Close();
          event->handled = 1;
          return;
        case DLG_PAINT:
          Paint();
          return;
        // Snaps the dragged rectangle to whole cells before the window takes that size; the
        // controls move only at DLG_SIZED.
        case DLG_SIZING:
          if (auto* dlg = dynamic_cast<zolEventDlg*>(event)) {
            const renderlib::GridCells cells =
                renderlib::FitLayout(&layout_, dlg->proposed.Height(), dlg->proposed.Width());
            dlg->proposed = renderlib::SnapSizingRect(dlg->proposed, dlg->edges, cells.width, cells.height);
            event->handled = 1;
          }
          return;
        case DLG_SIZED:
          if (auto* dlg = dynamic_cast<zolEventDlg*>(event)) LayoutControls(dlg->height, dlg->width);
          return;
        case MOUSEMOVE:
          MouseMove(event);
          return;
        case MOUSEBTN:
          MouseButton(event);
          return;
        default: return;
      }
    case kGridBox:
      if (event->reason == TIP_QUERY) Tooltip(event);
      return;
    case kTypeList:
      if (event->reason == LIST_SELCHANGE) {
        // Runs first so that currentType_ is already the new type when its name is stored for
        // CreateControls to read next time.
        SelectType(false);
        if (currentType_ >= 0) {
          IniFile settings(DialogSettingsFilePath());
          settings.SetString(kLibraryWindowSection, "CurType", types_[currentType_].library->GetName());
        }
        event->handled = 1;
      }
      return;
    case kCategoryList:
      if (event->reason == LIST_SELCHANGE) {
        SelectCategory(false);
        if (currentType_ >= 0) {
          IniFile settings(DialogSettingsFilePath());
          // Stored under the library's name, so each type keeps its own last category.
          settings.SetString(kLibraryWindowSection, types_[currentType_].library->GetName(),
                             types_[currentType_].category.c_str());
        }
        event->handled = 1;
      }
      return;
    case kVerticalBar:
    case kHorizontalBar:
      if (event->group != kGroupSlider) return;
      if (event->reason >= 0x900 && event->reason <= 0x905) {
        // No scroll offset is kept: the repaint reads the new position from the bar through
        // FirstVisible. Reason 0x901 is marked handled without a repaint.
        if (event->reason != 0x901 && sysObj) plat::InvalidateRect(sysObj, nullptr, true);
        event->handled = 1;
      }
      return;
    default: return;
  }
}
