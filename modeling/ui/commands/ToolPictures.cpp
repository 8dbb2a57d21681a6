#include "ui/commands/ToolPictures.h"

#include <map>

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
  return kept && plat::GetBitmapSize(kept, &w, &h) ? plat::CopyBitmap(kept, w, h) : 0;
}

void FreeToolPictures() {
  for (const auto& [id, bitmap] : Decoded()) plat::DeleteBitmap(bitmap);
  Decoded().clear();
}
