/*
 * Saves, loads, copies, moves, picks and records for undo the sound markers of a drawing. The
 * fields peculiar to a sound travel as one block, Own: loading fills a local block and moves it in
 * after the whole record has been read, a copy assigns it, and undo keeps a heap copy reached
 * through a small block with one pointer. The points lie outside that block, so undo and copying
 * deal with them separately.
 */
#include "drafting/SoundClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/BmpStream.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "drafting/FileNameField.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "math/Xform3D.h"

namespace {

constexpr std::size_t kBmpFileHeader = 14;

// The undo block holds one pointer to a heap copy of the own fields, so
// that the picture it shares is released with the record.
SoundClass::OwnFields* SnapshotOf(void* block) {
  SoundClass::OwnFields* saved = nullptr;
  std::memcpy(&saved, block, sizeof saved);
  return saved;
}

// On success the caller owns two things, the block and the field copy its pointer leads to, and
// has to release both. On failure nothing is left allocated and the outputs keep their values.
bool SoundClassCaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* sound = dynamic_cast<SoundClass*>(entity);
  if (!sound || !data || !length) return false;
  auto* saved = new (std::nothrow) SoundClass::OwnFields(sound->Own);
  if (!saved) return false;
  void* block = MemAlloc(sizeof saved, kMemTagGeneral);
  if (!block) {
    delete saved;
    return false;
  }
  std::memcpy(block, &saved, sizeof saved);
  *data = block;
  *length = static_cast<int>(sizeof saved);
  return true;
}

// The fields are copied out and the snapshot stays whole, so the same record can be replayed
// again. A block of any length but one pointer's is ignored.
void SoundClassReplaySnapshot(EntData* entity, void* data, int length) {
  if (!data || length != static_cast<int>(sizeof(SoundClass::OwnFields*))) return;
  if (const SoundClass::OwnFields* saved = SnapshotOf(data)) SoundClass::RestoreSnapshot(entity, *saved);
}

void ReleaseSnapshot(void* data) {
  if (!data) return;
  // The fields go first, because the pointer to them is stored in the block freed next.
  delete SnapshotOf(data);
  MemFree(data);
}

// The BMP file image at the stream's position when one starts there and
// fits before `end`; the stream then stands after it. Otherwise nothing is
// taken and the stream is put back.
SoundClass::PictureBytes ReadPicture(ModelStream* stream, long end) {
  const long at = std::ftell(stream);
  if (at < 0 || end - at < static_cast<long>(kBmpFileHeader)) return nullptr;
  // The picture's size is known from its header alone, so all bytes up to the end are read and the
  // surplus is given back. With the stream at 100, an end of 1000 and a picture of 500 bytes, 900
  // bytes are read and the stream is left at 600.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - at));
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
  BmpLayout layout;
  if (got < kBmpFileHeader || bytes[0] != 'B' || bytes[1] != 'M' ||
      ParseBmpLayout(bytes.data(), got, got, layout) != BmpError::None || layout.totalBytes > got) {
    std::fseek(stream, at, SEEK_SET);
    return nullptr;
  }
  bytes.resize(static_cast<std::size_t>(layout.totalBytes));
  std::fseek(stream, at + static_cast<long>(layout.totalBytes), SEEK_SET);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace

SoundClass::SoundClass() { Header.SetKind(EntKind::kSound); }

SoundClass::SoundClass(PictureBytes picture, std::int32_t size) : SoundClass() {
  Own.Picture = std::move(picture);
  Own.PictureSize = size;
}

SoundClass::SoundClass(const FileSpec& file) : SoundClass() { Own.SoundFile = file; }

int SoundClass::SymbolPicture() const {
  return Header.SubType == 1 || Header.SubType == 3 ? kPictureSpeaker : kPictureNote;
}

short SoundClass::SaveData(ModelStream* stream, short mode, short) {
  // LoadData reads the fields in the order they are written here, so a field moved, added or
  // dropped needs the same change there. The begin and end calls enclose the record, and the
  // length they give lets a reader step over it.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  WriteFileNameField(stream, mode, Own.SoundFile.Name());
  WriteFileNameField(stream, mode, Own.SoundFile.Folder());
  ModelWriteShort(stream, mode, Own.SoundFile.volumeCode);
  ModelWriteLong(stream, mode, Own.SoundFile.folderCode);
  ModelWriteShort(stream, mode, Own.SoundFile.reserved);
  ModelWriteLong(stream, mode, Own.SoundFileWord);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.SoundFlag));
  ModelWriteLong(stream, mode, Own.PictureSize);
  const std::vector<std::uint8_t>* picture = Own.Picture.get();
  const int pictureBytes = picture ? static_cast<int>(picture->size()) : 0;
  // The binary form holds the BMP file image itself, which its header
  // measures; the text form gives its size first.
  if (ModelStreamIsText(mode)) ModelWriteLong(stream, mode, pictureBytes);
  if (pictureBytes > 0) ModelWriteBlock(stream, mode, picture->data(), pictureBytes);
  // A closing zero, which LoadData reads and drops.
  ModelWriteLong(stream, mode, 0);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short SoundClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  // Taken before the length is read, so the length counts its own field: a start of 200 and a
  // length of 80 put the end at 280.
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  const long end = start + length;
  // Every refusal goes through here. The stream moves on to the record's end when the length is
  // believable, so the next record can still be read; otherwise it stays where reading stopped.
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A sound of the model file is skipped: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, end, SEEK_SET);
    return kEntSkip;
  };
  if (start < 0 || length > available) return skip("the record is cut short");
  if (ModelReadShort(stream, mode) != kRecordVersion) return skip("unknown record version");
  const std::string name = ReadFileNameField(stream, mode);
  const std::string folder = ReadFileNameField(stream, mode);
  // A local block is filled, so a record refused halfway leaves the entity's own fields as they
  // were.
  OwnFields read;
  read.SoundFile = FileSpec(folder.c_str(), name.c_str());
  read.SoundFile.volumeCode = ModelReadShort(stream, mode);
  read.SoundFile.folderCode = ModelReadLong(stream, mode);
  read.SoundFile.reserved = ModelReadShort(stream, mode);
  read.SoundFileWord = ModelReadLong(stream, mode);
  read.SoundFlag = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.PictureSize = ModelReadLong(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  if (ModelStreamIsText(mode)) {
    const std::int32_t bytes = ModelReadLong(stream, mode);
    // Checked before the vector is made, so a damaged size cannot ask for more memory than the
    // stream has bytes left.
    if (bytes < 0 || bytes > ModelBytesLeft(stream)) return skip("the picture is larger than the record");
    if (bytes > 0) {
      std::vector<std::uint8_t> picture(static_cast<std::size_t>(bytes));
      if (ModelReadBlock(stream, mode, picture.data(), bytes) != bytes) return skip("the record is cut short");
      read.Picture = std::make_shared<const std::vector<std::uint8_t>>(std::move(picture));
    }
  } else {
    // No picture, or one whose header is damaged, leaves the rest of the
    // record to be read as it stands.
    read.Picture = ReadPicture(stream, length > 0 ? end : start + available);
  }
  ModelReadLong(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  // Bytes not understood, such as those of a damaged picture, are stepped over here. A length of
  // zero gives no end to go to.
  if (length > 0 && std::ftell(stream) != end) std::fseek(stream, end, SEEK_SET);
  Own = std::move(read);
  return kEntKeep;
}

int SoundClass::RestoreSnapshot(EntData* entity, const OwnFields& fields) {
  auto* sound = dynamic_cast<SoundClass*>(entity);
  if (!sound || entity->Header.Kind != EntKind::kSound) return 0;
  sound->Own = fields;
  return 1;
}

void SoundClass::UndoAction(int command, long data) {
  // Commands handled in common for all entities end here; of the rest, 6 alone records the own
  // fields and the points.
  if (RecordCommonUndo(this, command, data)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || command != 6) return;
  void* block = nullptr;
  int length = 0;
  if (SoundClassCaptureSnapshot(this, &block, &length)) {
    // The recorder copies the block; the snapshot it points to passes to the record.
    if (!undo->RecordCustom(this, block, length, SoundClassReplaySnapshot, ReleaseSnapshot, SoundClassCaptureSnapshot))
      delete SnapshotOf(block);
    MemFree(block);
  }
  // The snapshot holds no points, so they get a record of their own, even when the snapshot could
  // not be made.
  undo->RecordPoints(this);
}

void SoundClass::Transform(XformRequest request) {
  // With no points or no references there is nothing to move singly, so the request is treated as
  // one for all points.
  if (!Pts || NumDefPts <= 0 || NumPointRefs <= 0) {
    if (request.mode == kXformReferencedPoints) request.mode = kXformAllPoints;
  }
  if (request.mode == kXformReferencedPoints) {
    // The first reference alone is looked at, and its point takes just the translation row of the
    // matrix; a turn or scale in it has no effect here.
    const int index = PointRefs[0].index;
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    if (index >= 0 && index < NumDefPts) Pts[index] = Pts[index] + shift;
  } else if (Pts && NumDefPts > 0) {
    Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
  }
  BuildDisplayPoints(2, 0, 0);
  ComputeExtents(17);
  // Linked entities are told last, when the extents are already those of the new position.
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* SoundClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) SoundClass;
  if (!copy) return nullptr;
  if (Pts && NumDefPts > 0) {
    Pt3D points[2];
    // At most two points are carried over, as many as the local array holds.
    const int count = std::min<int>(NumDefPts, 2);
    for (int i = 0; i < count; ++i) Xform3D::TransformPoint(&points[i], Pts[i], xform);
    copy->AssignPoints(points, count);
  }
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.Selected = 0;
  copy->Own = Own;
  copy->ComputeExtents(17);
  return copy;
}

short SoundClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!rect || !record || !HasPoint()) return 0;
  // A request for points goes to the general point pick, and the symbol's square is not tried.
  if (request && request->PickPoints) return PickEntPoints(this, request, rect, record) ? 1 : 0;
  if (!gCurView) return 0;
  // The symbol's square: from the point's screen position 20 pixels right
  // and down, in the pick rectangle's plane coordinates.
  short x = 0, y = 0;
  // A point at screen position (100, 50) gets its opposite corner at (120, 70). That corner goes
  // back to model space so that both corners are projected alike.
  ViewClass::ModelToScreen(gCurView, Pts[0], &x, &y);
  Pt3D corners[2] = {Pts[0], {}};
  ViewClass::ScreenToModel(gCurView, x + kSymbolPixels, y + kSymbolPixels, &corners[1].x, &corners[1].y,
                           &corners[1].z);
  ViewClass::Project(gCurView, 2, corners, 0);
  // Sorted, because after projection the second corner may lie on either side of the first.
  const double left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
  const double bottom = std::min(corners[0].y, corners[1].y), top = std::max(corners[0].y, corners[1].y);
  // The pick rectangle and the square need only touch: sharing an edge counts as a hit.
  if (rect[kPickRight] < left || rect[kPickLeft] > right || rect[kPickTop] < bottom || rect[kPickBottom] > top)
    return 0;
  return PickAddHit(record, this, 0, Pts[0], nullptr, 3) ? 1 : 0;
}
