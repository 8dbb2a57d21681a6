/*
 * Translates between the list items of an edit page and the values entities store, keeps a list of
 * line weights without duplicates, and records names for undo. A weight's sign and size decide
 * whether it is a width or a pixel count, and matching, adding and sorting all rest on that split.
 * For a rename, the recorder gets the present name with one callback that puts a name back and one
 * that captures the name for redo.
 */
#include "cad_entities/core/EntEditValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/UndoRecorder.h"
#include "base/Memory.h"

namespace {

// Indexed by item; EditLevelItem is the inverse and has to change with it.
constexpr int kLevelOfItem[] = {4, 5, 3, 2, 1};
// Arrow values by item; item 0 writes 4, the value that shows no head.
constexpr std::uint8_t kArrowValueOfItem[] = {4, 1, 2, 3, 5, 6, 7, 8};
constexpr float kWidthLimit = -1e-6f;

constexpr int kNameBytes = 81;

void RestoreName(EntData* entity, void* data, int length) {
  if (!entity || !data || length <= 0) return;
  // The length counts the closing zero, so a length of 1 restores an empty name.
  entity->SetName(std::string(static_cast<const char*>(data), static_cast<std::size_t>(length - 1)).c_str());
}

// The name now, in a block the undo manager frees, so that a redo can put
// it back.
bool CaptureName(EntData* entity, void** data, int* length) {
  if (!entity || !data || !length) return false;
  char name[kNameBytes] = {};
  entity->GetName(name, sizeof name);
  const int size = static_cast<int>(std::strlen(name)) + 1;
  void* block = MemAlloc(size, kMemTagGeneral);
  // The outputs are written only once the block exists, so a failure leaves them untouched.
  if (!block) return false;
  std::memcpy(block, name, static_cast<std::size_t>(size));
  *data = block;
  *length = size;
  return true;
}

bool IsWidth(float weight) { return weight < kWidthLimit; }
bool IsPixels(float weight) { return weight >= 1.0f; }

}  // namespace

int EditLevelItem(int level) {
  switch (level) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 5: return 1;
    default: return 0;
  }
}

int EditLevelOfItem(int item) { return item >= 0 && item <= 4 ? kLevelOfItem[item] : 4; }

// Value 4 has no item of its own, so 5 to 8 move down by one: value 5 shows item 4, which
// ArrowEndValueOfItem turns back into 5. A clear flag wins over any value.
int ArrowEndItem(bool flag, int value) {
  if (!flag) return 0;
  switch (value) {
    case 1:
    case 2:
    case 3: return value;
    case 5:
    case 6:
    case 7:
    case 8: return value - 1;
    default: return 0;
  }
}

std::uint8_t ArrowEndValueOfItem(int item) { return item >= 0 && item <= 7 ? kArrowValueOfItem[item] : 4; }

bool HasLinePen(const EntData* entity) { return IsCurveOrPolygon(entity); }

bool ScalesWithDrawing(const EntData* entity) {
  if (!entity || !entity->Header.Owner) return false;
  if (HasLinePen(entity)) return true;
  switch (entity->Header.Kind) {
    case EntKind::kText:
    case 6:
    case EntKind::kDimension:
    case EntKind::kAuxView:
    case EntKind::kHatch: return true;
    default: return false;
  }
}

bool FollowsDrawingScale(const EntData* entity) {
  return entity && !entity->Header.TestBits(EntBits::kNotSheetScaled, 0);
}

bool PenWeightsMatch(float a, float b) {
  // A width and a pixel weight never match. Pixel weights 1.2 and 1.9 do, both being 1 when
  // truncated, while 1.9 and 2.0 don't.
  if (IsWidth(a) && IsWidth(b)) return std::fabs(a - b) < 1e-6f;
  if (IsPixels(a) && IsPixels(b)) return std::trunc(a) == std::trunc(b);
  return false;
}

bool AddPenWeightChoice(std::vector<PenWeightChoice>& list, std::int16_t places, float weight) {
  // Refuses values from -1e-6 up to but not including 1, such as 0 or 0.5.
  if (!IsWidth(weight) && !IsPixels(weight)) return false;
  // A weight already listed keeps the places it was first added with.
  if (FindPenWeightChoice(list, weight) >= 0) return false;
  list.push_back({places, weight});
  return true;
}

void SortPenWeightChoices(std::vector<PenWeightChoice>& list) {
  std::stable_sort(list.begin(), list.end(), [](const PenWeightChoice& a, const PenWeightChoice& b) {
    // The sign alone tells the kinds apart here, as adding refuses the values between them. The
    // order runs, for example, -0.01, -0.03, 1, 2.
    const bool aw = a.weight < 0, bw = b.weight < 0;
    if (aw != bw) return aw;
    // Widths are stored negative: the thinnest is the largest value.
    return aw ? a.weight > b.weight : a.weight < b.weight;
  });
}

int FindPenWeightChoice(const std::vector<PenWeightChoice>& list, float weight) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (PenWeightsMatch(list[i].weight, weight)) return static_cast<int>(i);
  return -1;
}

// Has to run before the rename, since it reads the name the entity holds now.
void RecordNameForUndo(EntData* entity) {
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || !entity) return;
  char name[kNameBytes] = {};
  entity->GetName(name, sizeof name);
  undo->RecordCustom(entity, name, static_cast<int>(std::strlen(name)) + 1, RestoreName, nullptr, CaptureName);
}
