// Emission sets and projector slides.
#include "renderkit/LiLightPatterns.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "renderkit/LiInternal.h"
#include "renderkit/LiPhotometry.h"
#include "renderkit/LiRegistry.h"

namespace {

// Built on first use. Entries are shared pointers to const tables, so destroying a handle drops
// only the registry's share and a table LiFindEmission gave out lives on with its holder.
LiRegistry<LiEmissionSetTag, std::shared_ptr<const LiEmissionTable>>& Sets() {
  static LiRegistry<LiEmissionSetTag, std::shared_ptr<const LiEmissionTable>> r;
  return r;
}

// Equal neighbours are refused as well as falling ones, because Between divides by the difference
// of two neighbours. NaN needs the explicit isfinite test, since it passes every comparison here.
bool Ascending(const float* angles, std::int32_t count, float last) {
  for (std::int32_t i = 0; i < count; ++i)
    if (!std::isfinite(angles[i]) || angles[i] < 0 || angles[i] > last || (i > 0 && angles[i] <= angles[i - 1]))
      return false;
  return true;
}

// The index below the angle and the share of the next, for interpolation.
void Between(const std::vector<float>& angles, float a, std::size_t& i, float& share) {
  // Angles outside the table take its nearest end, without wrapping past 360: with horizontal
  // angles 0, 90, 180 and 270, 300 degrees reads the 270 entry. A single angle serves every
  // direction.
  if (angles.size() == 1 || a <= angles.front()) {
    i = 0;
    share = 0;
    return;
  }
  // Share 0 tells LiEmissionAt not to read entry i + 1, which does not exist here.
  if (a >= angles.back()) {
    i = angles.size() - 1;
    share = 0;
    return;
  }
  // With angles 0, 30, 90 and a = 45, upper_bound finds index 2, so i is 1 and share is 15 / 60 =
  // 0.25.
  i = static_cast<std::size_t>(std::upper_bound(angles.begin(), angles.end(), a) - angles.begin()) - 1;
  share = (a - angles[i]) / (angles[i + 1] - angles[i]);
}

}  // namespace

LiEmissionSet LiEmissionSetCreate(std::int32_t horizontalCount, const float* horizontalAngles,
                                  std::int32_t verticalCount, const float* verticalAngles, const float* values) {
  if (horizontalCount < 1 || verticalCount < 1 || !horizontalAngles || !verticalAngles || !values ||
      horizontalCount > 4096 || verticalCount > 4096)
    return nullptr;
  if (!Ascending(horizontalAngles, horizontalCount, 360) || !Ascending(verticalAngles, verticalCount, 180))
    return nullptr;
  auto table = std::make_shared<LiEmissionTable>();
  table->horizontal.assign(horizontalAngles, horizontalAngles + horizontalCount);
  table->vertical.assign(verticalAngles, verticalAngles + verticalCount);
  table->values.assign(values, values + static_cast<std::size_t>(horizontalCount) * static_cast<std::size_t>(verticalCount));
  for (float v : table->values)
    if (!std::isfinite(v) || v < 0) return nullptr;
  return Sets().Add(std::make_unique<std::shared_ptr<const LiEmissionTable>>(std::move(table)));
}

namespace {

// Answers LI_ERR_FILE even when there is no room for the message, so callers can return it
// directly.
LiStatus Refuse(const std::string& reason, char* message, std::int32_t size) {
  if (message && size > 0) std::snprintf(message, static_cast<std::size_t>(size), "%s", reason.c_str());
  return LI_ERR_FILE;
}

}  // namespace

LiStatus LiEmissionSetRead(const char* fileName, LiEmissionSet* set, char* message, std::int32_t messageSize) {
  // Both outputs are cleared before any check, so a failure cannot leave an old handle or text
  // behind.
  if (set) *set = nullptr;
  if (message && messageSize > 0) *message = 0;
  if (!set) return LI_ERR_STATE;
  if (!fileName || !*fileName) return Refuse("no photometric file is named", message, messageSize);
  FILE* file = std::fopen(fileName, "rb");
  if (!file) return Refuse(std::string("the photometric file cannot be opened: ") + std::strerror(errno), message, messageSize);
  std::string text;
  char block[65536];
  std::size_t got = 0;
  // The size is tested before each append, so the text can pass the limit by up to one block
  // before reading stops.
  while ((got = std::fread(block, 1, sizeof block, file)) > 0 && text.size() <= kLiPhotometryMaxBytes)
    text.append(block, got);
  // A read error and the end of the file both end the loop with 0; only ferror tells them apart,
  // and it needs the file still open.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return Refuse("the photometric file cannot be read", message, messageSize);
  LiPhotometricTable table;
  std::string reason;
  if (!LiReadPhotometricText(text, table, reason)) return Refuse(reason, message, messageSize);
  *set = LiEmissionSetCreate(static_cast<std::int32_t>(table.horizontal.size()), table.horizontal.data(),
                             static_cast<std::int32_t>(table.vertical.size()), table.vertical.data(), table.values.data());
  return *set ? LI_OK : Refuse("the photometric file's table is more than the kit holds", message, messageSize);
}

LiStatus LiEmissionSetDestroy(LiEmissionSet set) { return Sets().Remove(set) ? LI_OK : LI_ERR_HANDLE; }

std::int32_t LiEmissionObjectCount() { return static_cast<std::int32_t>(Sets().Size()); }

std::shared_ptr<const LiEmissionTable> LiFindEmission(LiEmissionSet set) {
  const std::shared_ptr<const LiEmissionTable>* t = Sets().Find(set);
  return t ? *t : nullptr;
}

// The direction is in the light's own frame, z along its axis, and need not be of unit length. For
// (0, 1, 1) the vertical angle is 45 and the horizontal 90.
float LiEmissionAt(const LiEmissionTable& t, const float d[3]) {
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!(length > 0)) return 0;
  // Rounding can take the ratio just past 1, where acos gives NaN.
  const float vertical = static_cast<float>(std::acos(std::clamp(d[2] / length, -1.0, 1.0)) * 180 / std::numbers::pi);
  double h = std::atan2(d[1], d[0]) * 180 / std::numbers::pi;
  // atan2 answers -180 to 180 while the table runs from 0 to 360: -90 becomes 270.
  if (h < 0) h += 360;
  std::size_t hi = 0, vi = 0;
  float hs = 0, vs = 0;
  Between(t.horizontal, static_cast<float>(h), hi, hs);
  Between(t.vertical, vertical, vi, vs);
  const std::size_t columns = t.vertical.size();
  auto at = [&](std::size_t a, std::size_t b) { return t.values[a * columns + b]; };
  // Blends along the vertical angles first, then between two such rows: rows of 2 and 4 with hs
  // 0.25 give 2.5.
  auto row = [&](std::size_t a) { return vs > 0 ? at(a, vi) * (1 - vs) + at(a, vi + 1) * vs : at(a, vi); };
  return hs > 0 ? row(hi) * (1 - hs) + row(hi + 1) * hs : row(hi);
}

LiRgb LiSlideColour(const LiSlide& s, const float d[3]) {
  // Depth is the distance along the slide's forward direction; directions sideways or behind get
  // no light.
  const float depth = d[0] * s.forward[0] + d[1] * s.forward[1] + d[2] * s.forward[2];
  if (!(depth > 0) || s.picture.width <= 0 || s.picture.height <= 0) return {0, 0, 0};
  // Dividing by depth makes halfWidth the picture's half width at depth 1. With halfWidth 0.5 and
  // a 400 x 200 picture, the half height is 0.25.
  const float x = (d[0] * s.right[0] + d[1] * s.right[1] + d[2] * s.right[2]) / depth / s.halfWidth;
  const float aspect = static_cast<float>(s.picture.height) / static_cast<float>(s.picture.width);
  const float y = (d[0] * s.up[0] + d[1] * s.up[1] + d[2] * s.up[2]) / depth / (s.halfWidth * aspect);
  if (x < -1 || x > 1 || y < -1 || y > 1) return {0, 0, 0};
  // Maps -1 to 1 onto 0 to 1, with the vertical turned over so that the edge towards up is 0.
  return LiPictureTexel(s.picture, (x + 1) / 2, (1 - y) / 2);
}
