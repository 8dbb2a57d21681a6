#include "ui/commands/ToolPictures.h"

#include <map>

#include "ui/commands/MenuPictures.h"

namespace {

std::map<int, plat::Bitmap>& Decoded() {
  static std::map<int, plat::Bitmap> decoded;
  return decoded;
}

const ToolPictureData* Lookup(int id) {
  for (int i = 0; i < kToolPictureCount; ++i)
    if (kToolPictures[i].id == id) return &kToolPictures[i];
  return nullptr;
}

}  // namespace

plat::Bitmap ToolPicture(int id) {
  auto it = Decoded().find(id);
  if (it != Decoded().end()) return it->second;
  const ToolPictureData* data = Lookup(id);
  if (!data) return 0;
  const plat::Bitmap bitmap = plat::CreateBitmapFromImageData(data->png, data->size);
  if (bitmap) Decoded().emplace(id, bitmap);
  return bitmap;
}

plat::Bitmap NewToolPictureBitmap(int id) {
  const plat::Bitmap kept = ToolPicture(id);
  int w = 0, h = 0;
  if (kept && plat::GetBitmapSize(kept, &w, &h)) return plat::CopyBitmap(kept, w, h);
  // Pictures drawn at their own size (the symbols of small entities) are
  // resources too.
  const MenuPictureData* picture = FindMenuPicture(id);
  return picture ? plat::CreateBitmapFromImageData(picture->png, picture->size) : 0;
}

void FreeToolPictures() {
  for (const auto& [id, bitmap] : Decoded()) plat::DeleteBitmap(bitmap);
  Decoded().clear();
}
