#pragma once
// The render library window: a resizable palette of preview thumbnails of
// one library type at a time (backgrounds, decals, foregrounds, materials,
// environment maps), filtered by category. Thumbnails are dragged onto
// objects and faces, and a right click offers assigning, new entries,
// imports, deletions and fresh previews. The window owns the program's
// spec libraries; other dialogs reach them through its accessors.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/RenderLibraryGrid.h"
#include "math/pt3d.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "ui/zolDialog.h"

class EntData;
class zolBoxControl;
class zolDropDownControl;
class zolDecalSpec;
class zolRenderDecal;

// A pick of the drawing window as the library's drags receive it.
struct LibraryPickHit {
  EntData* entity = nullptr;
  std::int32_t faceId = -1;
  double u = 0, v = 0;
  Pt3D point, direction;
};

// What the window needs of the layers above it; the shell installs them.
// Without them a drag picks nothing and the drawing target stays.
struct RenderLibraryHooks {
  // Kind 1 an entity, 3 a face tracked under the cursor; the callback gets
  // 1 or 2 while tracking and 3 for the final pick.
  bool (*requestPick)(std::int32_t kind, void (*callback)(std::int16_t code)) = nullptr;
  void (*cancelPick)() = nullptr;
  std::int32_t (*pickState)() = nullptr;
  // The current pick of the request being served; false when none.
  bool (*currentHit)(LibraryPickHit* hit) = nullptr;
  void (*selectMainTool)() = nullptr;
  void (*drawingTarget)() = nullptr;
  // Whether the deep selection tool (faces of solids) is current.
  bool (*deepSelection)() = nullptr;
  void (*drawBeveledRect)(short left, short top, short right, short bottom, std::uint32_t style) = nullptr;
  void (*drainEventQueue)() = nullptr;
  // The selection's marks drawn again after an assignment.
  void (*redrawSelection)() = nullptr;
  // Whether a specification without a stored preview gets one rendered
  // when it is first shown (the program; tests that count renders do not).
  bool renderMissingPreviews = false;
};
void SetRenderLibraryHooks(const RenderLibraryHooks& hooks);
const RenderLibraryHooks& GetRenderLibraryHooks();

class zolRenderLibraryDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGridBox = 101, kTypeList = 102, kCategoryList = 103, kVerticalBar = 104,
                                kHorizontalBar = 105;
  static constexpr std::uint32_t kStyle = 0x8000008;
  static constexpr int kTypeCount = 5;

  zolRenderLibraryDlgC();
  ~zolRenderLibraryDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // 1 when added (0 refused, or already held: then its preview is rendered
  // anew). The window takes an added spec.
  std::int16_t AddSpec(zolRenderSpec* spec);
  // Removes the spec's file and then the entry; 1 when both went (the spec
  // object is deleted), 0 when anything stayed.
  std::int16_t DeleteSpec(zolRenderSpec* spec);

  void LayoutControls(int height, int width);
  void UpdateScrollBar();
  void Paint();
  // The spec of a client point of the grid; null outside it or past the end.
  zolRenderSpec* HitTest(zolPoint point) const;
  bool UpdateHover(zolPoint screen);
  // Selects the type's drop-down entry and makes it current.
  void SelectType(bool forced);
  void SelectCategory(bool forced);
  void FillCategories();
  void RebuildVisibleList();
  // Builds, shows and carries out the context menu; true when an item was
  // carried out.
  bool ContextMenu(std::int32_t typeCode, zolPoint screen, bool extended);
  // Renders the previews of the entries that pass the filter, with a
  // progress window that Cancel and Escape stop.
  void UpdateAllPreviews();

  zolRenderSpecDB* Library(int type);
  zolRenderSpecDB* CurrentLibrary();
  // The library of the spec's kind; null for a kind the window holds none of.
  zolRenderSpecDB* LibraryOf(const zolRenderSpec* spec);
  std::int32_t Layout() const { return layout_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int CurrentType() const { return currentType_; }
  int CurrentCategory() const { return currentCategory_; }
  const std::string& TypeCategory(int type) const { return types_[type].category; }
  int VisibleCount() const { return static_cast<int>(visible_.size()); }
  zolRenderSpec* VisibleSpec(int index);
  int FirstVisible() const;
  zolRenderSpec* HoveredSpec() const { return hovered_; }
  void SetHoveredSpec(zolRenderSpec* spec) { hovered_ = spec; }
  const zolRect& GridRect() const { return grid_; }

  // The drag of a thumbnail: the spec being applied and the decal tracked
  // over the faces (held until it is attached or discarded).
  zolRenderSpec* DraggedSpec() const { return dragged_; }
  zolRenderDecal* TrackedDecal() const { return decal_.get(); }
  void StartDrag(zolRenderSpec* spec);
  void AssignSpecPick(std::int16_t code);
  void PlaceDecalPick(std::int16_t code);

 private:
  struct TypeEntry {
    zolRenderSpecDB* library = nullptr;
    std::string category;
  };
  struct VisibleEntry {
    std::string name;
    int index = 0;
  };

  void Opened();
  void MouseMove(zolEvent* event);
  void MouseButton(zolEvent* event);
  void Tooltip(zolEvent* event);
  void ShowGridTip(zolPoint screen);
  void CreateControls();
  void RepaintGrid();
  void ForgetBitmap(const zolRenderSpec* spec);
  std::intptr_t BitmapOf(zolRenderSpec* spec);
  void DrawCellName(const zolRenderSpec* spec, int left, int top, int right, int bottom);
  void RenderPreview(zolRenderSpec* spec);
  void SelectCategoryText(const char* text);
  bool CarryOut(int item, std::int32_t typeCode, bool deep);
  void NewMaterial();
  void NewDecal();
  void AssignToSelection(std::int32_t typeCode, bool deep);
  std::string UndoName(const zolRenderSpec* spec) const;
  // The spec as it assigns itself: a material entry of the library is a
  // plain item of the materials folder, assigned as the material it names.
  static std::unique_ptr<zolRenderSpec> AssignableCopy(const zolRenderSpec& spec);

  zolBackgroundSpecDB backgrounds_{1};
  zolDecalSpecDB decals_{1};
  zolForegroundSpecDB foregrounds_{1};
  zolRenderMaterialDB materials_{1};
  zolEnvMapSpecDB envMaps_{1};
  zolRenderSpecDB posts_;
  TypeEntry types_[kTypeCount];
  zolRect grid_;
  zolPoint lastPoint_{-1, -1};
  std::int32_t layout_ = renderlib::kHorizontal;
  int rows_ = 0, columns_ = 0;
  zolBoxControl* box_ = nullptr;
  zolDropDownControl* typeList_ = nullptr;
  zolDropDownControl* categoryList_ = nullptr;
  int currentType_ = -1;
  int currentCategory_ = -1;
  int laidRows_ = 0, laidColumns_ = 0;
  std::int32_t laidLayout_ = -1;
  std::vector<VisibleEntry> visible_;
  zolRenderSpec* hovered_ = nullptr;
  bool setCursorPending_ = false;
  zolRenderSpec* dragged_ = nullptr;
  std::unique_ptr<zolRenderDecal> decal_;
  bool decalPlaced_ = false;
  // Thumbnails made from the previews, until a preview changes.
  std::map<const zolRenderSpec*, std::intptr_t> bitmaps_;
};

// What the New Decal dialog chose.
struct DecalChoices {
  std::string name, category;
  int kind = 0;  // 0 image, 1 factor, 2 stencil
  int mask = 0;
  double factor = 1.0;
  std::string imageFile, maskFile;
};
// The decal the choices describe, written as a decal file of the user's
// decals folder (category and name as a plain file name) and read back as
// its spec; null (nothing written) when the stencil cannot be made from its
// picture (the user is told) or the file cannot be written.
std::unique_ptr<zolDecalSpec> BuildDecalSpec(const DecalChoices& choices);

// The controller: 0 creates the window (hidden with keepHidden) and shows or
// hides it, 99 reopens it at start-up when it was open at the last exit,
// 100 remembers whether it is open.
short RenderLibraryDlgCommand(short code, short keepHidden);
short RenderLibraryDlgShutdown(short flag);
void ReshowRenderLibraryDlg(short flag);
zolRenderLibraryDlgC* GetRenderLibraryDlg();
zolRenderSpecDB* GetLibraryMaterials();
zolRenderSpecDB* GetLibraryBackgrounds();
zolRenderSpecDB* GetLibraryForegrounds();
zolRenderSpecDB* GetLibraryDecals();
zolRenderSpecDB* GetLibraryEnvMaps();
std::int16_t RenderLibraryAddMaterialFile(const char* path);
