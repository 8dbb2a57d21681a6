#include "ui/commands/StrokeSample.h"

#include <algorithm>
#include <filesystem>

#include "base/FileTables.h"
#include "base/Log.h"
#include "base/winfutls.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr FolderID kStrokesFolder = 39;

std::uint16_t RegionBits(StrokePoint p, int minX, int maxX, int minY, int maxY) {
  std::uint16_t bits = 0;
  if (p.x < minX) bits |= 0x1;
  if (p.y < minY) bits |= 0x10;
  if (p.x > maxX) bits |= 0x100;
  if (p.y > maxY) bits |= 0x1000;
  return bits;
}

}  // namespace

std::uint32_t StrokeSignature(int count, const StrokePoint* points) {
  if (count < 1 || !points) return 0;
  if (count > kMaxStrokePoints + 1) count = kMaxStrokePoints + 1;
  const int boxCount = count < 2 ? 1 : count;
  int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < boxCount; ++i) {
    minX = std::min<int>(minX, points[i].x);
    maxX = std::max<int>(maxX, points[i].x);
    minY = std::min<int>(minY, points[i].y);
    maxY = std::max<int>(maxY, points[i].y);
  }
  const int w = maxX - minX, h = maxY - minY;
  // The box shrinks to its middle third along each side that is not much
  // shorter than the other.
  if (w < 3 * h && h > 12) {
    minY += h / 3;
    maxY -= h / 3;
  }
  if (h < 3 * w && w > 12) {
    minX += w / 3;
    maxX -= w / 3;
  }
  const StrokePoint start = points[0];
  const int column = start.x < minX ? 0 : start.x > maxX ? 2 : 1;
  const int row = start.y < minY ? 0 : start.y > maxY ? 2 : 1;
  std::uint32_t result = static_cast<std::uint32_t>(1 + column + 3 * row) * 65536u;
  for (int i = 1; i < count; ++i)
    result += static_cast<std::uint32_t>(RegionBits(points[i - 1], minX, maxX, minY, maxY) ^
                                         RegionBits(points[i], minX, maxX, minY, maxY));
  return result;
}

std::string StrokeSamplePath(std::uint32_t code) { return FILE_GetFolderPath(kStrokesFolder, std::to_string(code)); }

bool SaveStrokeSample(std::uint32_t code, int count, const StrokePoint* points) {
  if (count < 0 || (count > 0 && !points)) return false;
  const std::filesystem::path path = StrokeSamplePath(code);
  if (path.empty() || !path.has_parent_path()) return false;
  // The samples show how the user moves: they stay the user's own.
  if (!CreateOwnerOnlyFolder(path.parent_path().string())) return false;
  ModelStream* out = ModelFileOpen(1, kModelFileWrite, path.c_str(), nullptr, 1);
  if (!out) {
    Log::Warning("The stroke sample " + path.string() + " could not be written");
    return false;
  }
  bool ok = ModelWriteInt(out, 1, count) != 0;
  for (int i = 0; ok && i < count; ++i)
    ok = ModelWriteShort(out, 1, points[i].x) != 0 && ModelWriteShort(out, 1, points[i].y) != 0;
  ModelFileClose(out, 1);
  return ok;
}

bool LoadStrokeSample(std::uint32_t code, std::vector<StrokePoint>* points) {
  if (!points) return false;
  points->clear();
  const std::string path = StrokeSamplePath(code);
  if (path.empty()) return false;
  ModelStream* in = ModelFileOpen(1, kModelFileRead, path.c_str(), nullptr, 1);
  if (!in) return false;
  const std::int32_t count = ModelReadInt(in, 1);
  for (std::int32_t i = 0; i < count && i <= kMaxStrokePoints; ++i) {
    StrokePoint p;
    p.x = ModelReadShort(in, 1);
    p.y = ModelReadShort(in, 1);
    if (ModelReadPastEnd(in, 1)) break;
    points->push_back(p);
  }
  ModelFileClose(in, 1);
  return !points->empty();
}

std::vector<StrokePoint> StrokePicturePixels(const std::vector<StrokePoint>& points, int left, int top, int right,
                                             int bottom) {
  std::vector<StrokePoint> pixels;
  left += 3, right -= 3, top += 2, bottom -= 2;
  if (points.empty() || right < left || bottom < top) return pixels;
  int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const StrokePoint& p : points) {
    minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
    minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
  }
  const double scale = std::max(static_cast<double>(maxX - minX) / (right - left + 1),
                                static_cast<double>(maxY - minY) / (bottom - top + 1));
  const int boxX = (left + right) / 2, boxY = (top + bottom) / 2;
  const int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  for (const StrokePoint& p : points) {
    const int dx = scale > 0 ? static_cast<int>((p.x - midX) / scale) : 0;
    const int dy = scale > 0 ? static_cast<int>((p.y - midY) / scale) : 0;
    pixels.push_back({static_cast<std::int16_t>(std::clamp(boxX + dx, left, right)),
                      static_cast<std::int16_t>(std::clamp(boxY + dy, top, bottom))});
  }
  return pixels;
}
