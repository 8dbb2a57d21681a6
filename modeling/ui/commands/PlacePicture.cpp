/*
 * Places an image file as a picture entity in the drawing. PlacePicture first decodes the file for
 * its pixel size, then asks for a corner, builds the entity and works out its four model corners
 * from a screen rectangle, and last appends, draws and records it for undo. A failure before the
 * append leaves the entity list as it was. PictureToolCommand only selects the palette item.
 */
#include "ui/commands/PlacePicture.h"

#include <memory>
#include <string>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "files/filters/FilterImport.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kPickCornerPrompt = 642;
constexpr int kLoadingPrompt = 643;
constexpr int kPlacePictureUndo = 6920;

Pt3D ModelAt(int sx, int sy) {
  Pt3D p{};
  ViewClass::ScreenToModel(gCurView, sx, sy, &p.x, &p.y, &p.z);
  return p;
}

}  // namespace

bool PlacePicture(short mode, const FileSpec& file) {
  if (!gCurView || !gEntList) return false;
  // The picture is read before the corner is asked for: a file that holds
  // none is refused with a box instead of a question that places nothing.
  if (mode == kPlacePictureAsIcon && !IsPictureFileAvailable(file)) return false;
  ShowStatusText(1, kLoadingPrompt);
  BmpPicture bitmap;
  int width = 0, height = 0;
  // The bitmap gives the size in pixels and is kept as the fallback source for the entity.
  if (LoadImageToBitmap(file, bitmap, &width, &height) <= 0) {
    ShowStatusText(1, 0);
    ReportFilterFailure(file, "It holds no picture the program can read: it may be cut short or damaged.", true);
    return false;
  }
  ShowStatusText(1, kPickCornerPrompt);
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  // A tool change can end the input with a point already stored, so both are tested.
  const bool picked = ToolChanged == 0 && event.count >= 1;
  const Pt3D corner = picked ? event.GetPt(0) : Pt3D{};
  event.Destroy();
  if (!picked) return false;
  short x = 0, y = 0;
  // The corner goes back to screen pixels because the size is added in pixels.
  ViewClass::ModelToScreen(gCurView, corner, &x, &y);
  // The picture is made from the file itself, not from the opaque bitmap, so
  // that it keeps the file's transparency.
  char buffer[1024];
  const char* path = file.GetFullPath(buffer, sizeof buffer);
  std::unique_ptr<PictClass> picture;
  if (path) picture = std::make_unique<PictClass>(path, 0);
  // When the file has no full path or cannot be loaded through it, the picture is built from the
  // decoded bitmap.
  if (!picture || picture->Failed())
    picture = std::make_unique<PictClass>(&bitmap, PictClass::kSubtypeImage, &file);
  if (picture->Failed()) return false;
  picture->FileName = file.Name();
  picture->FileFolder = file.Folder();
  picture->FileAttrA = file.volumeCode;
  picture->FileAttrB = file.folderCode;
  picture->DisplayStyle = mode == kPlacePictureAsIcon ? PictClass::kStyleIcon : PictClass::kStyleImage;
  const double f = gCurView->GetZoomPercent() / 100.0;
  const int w = static_cast<int>(width * f), h = static_cast<int>(height * f);
  // A 400 by 300 image at 50 percent zoom takes 200 by 150 pixels; picked at (100, 80) it spans
  // (100, 80) to (300, 230). The order is the two ends of one diagonal, then the two of the other.
  const Pt3D corners[4] = {ModelAt(x, y), ModelAt(x + w, y + h), ModelAt(x, y + h), ModelAt(x + w, y)};
  // From here the entity list holds the picture, so the smart pointer must give it up.
  PictClass* placed = picture.release();
  gEntList->Append(placed);
  placed->AssignPoints(corners, 4);
  placed->Draw(1);
  placed->Regenerate();
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kPlacePictureUndo).c_str(), 1);
  placed->UndoAction(3, 0);
  // A group is closed only if it was opened here; without an undo manager the entity still records
  // its action.
  if (grouped) gUndo->CloseGroup();
  return true;
}

void PictureToolCommand() {
  PostToolCommand(kMainPaletteGroup, kTextPaletteGroup);
  PopUpClass* palette = nullptr;
  // The item can be selected only while the text palette is registered; otherwise just the posted
  // command remains.
  if (PopUpClass::Find(kTextPaletteGroup, &palette) && palette) palette->Select(kTextPicturePaletteItem, 0);
}
