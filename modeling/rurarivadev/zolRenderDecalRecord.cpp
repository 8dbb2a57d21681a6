// The decal's record in the model file, its undo actions and its default
// name.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/NativeModel.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "rurarivadev/EnsureTextureFile.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderRecord.h"
#include "rurarivadev/zolShaderTxSpace.h"

namespace {

// The extents of the whole entity, as every box the display keeps.
constexpr short kWholeExtents = 17;

constexpr const char* kRenderDecalRecordSource = "modeling/rurarivadev/zolrenderdecal";
// SaveData writes 1 or 2, and LoadData takes just these two: 3 and above are refused as unknown,
// and so is anything below 1.
constexpr std::int16_t kVersion = 2, kOldVersion = 1, kFirstUnknownVersion = 3;
constexpr short kFormatOfVersion2 = 9;
constexpr int kStringSize = 256;
constexpr std::uint32_t kNameText = 3644;
constexpr int kNameSize = 80;  // 79 characters

// Any char but 0 becomes 1, so a loaded flag has the same two values that SaveData writes.
std::int16_t RenderDecalRecordFlag(ModelStream* stream, short mode) { return ModelReadChar(stream, mode) != 0 ? 1 : 0; }

// The text is bounded by the buffer, which starts zeroed so that a read that stores nothing gives
// an empty string.
std::string ReadText(ModelStream* stream, short mode) {
  char text[kStringSize] = {};
  ModelReadString(stream, mode, text, kStringSize);
  return text;
}

constexpr int kCopySize = static_cast<int>(sizeof(zolRenderDecal*));

// The undo data is not a decal but the bytes of a pointer to one. A null block or a length other
// than the pointer's size gives null, so that other data is not followed as an address.
zolRenderDecal* HeldCopy(void* data, int length) {
  if (!data || length != kCopySize) return nullptr;
  zolRenderDecal* copy = nullptr;
  std::memcpy(&copy, data, sizeof copy);
  return copy;
}

// Frees the two things the action holds: first the clone, whose address is in the block, then the
// block. The other order would read the address from freed memory.
void ReleaseCopy(void* data) {
  delete HeldCopy(data, kCopySize);
  MemFree(data);
}

// Takes the entity's present state in the form that command 6 of UndoAction records: a clone on
// the heap and a block with its address. On success the two belong to the caller and ReleaseCopy
// can free them; on failure the outputs are untouched and nothing stays allocated.
bool CaptureCopy(EntData* entity, void** data, int* length) {
  auto* decal = dynamic_cast<zolRenderDecal*>(entity);
  auto* copy = decal ? new (std::nothrow) zolRenderDecal(*decal) : nullptr;
  if (!copy) return false;
  void* block = MemAlloc(kCopySize, kMemTagGeneral);
  if (!block) {
    delete copy;
    return false;
  }
  std::memcpy(block, &copy, sizeof copy);
  *data = block;
  *length = kCopySize;
  return true;
}

void RestoreCopy(EntData* entity, void* data, int length) {
  zolRenderDecal* copy = HeldCopy(data, length);
  auto* decal = dynamic_cast<zolRenderDecal*>(entity);
  if (!copy || !decal || entity->Header.Kind != EntKind::kRenderDecal) return;
  // The entity keeps its own header, with its id and kind, whatever CopyDataFrom brings over from
  // the clone.
  const EntHeader header = decal->Header;
  decal->CopyDataFrom(*copy);
  decal->Header = header;
  // What is drawn and picked follows the points back.
  decal->BuildDisplayPoints(0, 0, 0);
  // The box is worked out again only where the decal already has one, and after the points it
  // depends on are back.
  if (decal->Extents) decal->ComputeExtents(kWholeExtents);
}

// Puts back the face and the two parameters on it, nothing else; the points return through the
// separate RecordPoints of command 1. Data of another size is ignored, as it cannot be a
// DecalPlacement.
void RestorePlacement(EntData* entity, void* data, int length) {
  auto* decal = dynamic_cast<zolRenderDecal*>(entity);
  if (!decal || entity->Header.Kind != EntKind::kRenderDecal || !data ||
      length != static_cast<int>(sizeof(DecalPlacement)))
    return;
  DecalPlacement placement;
  std::memcpy(static_cast<void*>(&placement), data, sizeof placement);
  decal->_FaceId = placement._FaceId;
  decal->_FaceU = placement._FaceU;
  decal->_FaceV = placement._FaceV;
}

}  // namespace

// The order of the writes is the format: LoadData reads the same fields in the same order, and
// each mode code tells it what follows. Version 1 and version 2 records have the same fields here
// and differ in the number alone, so a change for one must be made with the other in mind.
short zolRenderDecal::SaveData(ModelStream* stream, short mode, short fileVersion) {
  // The value returned here must reach ModelWriteLengthEnd after the last field; the length lets
  // LoadData find the record's end without knowing its contents.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, fileVersion < kFormatOfVersion2 ? kOldVersion : kVersion);
  ModelWriteLong(stream, mode, _FaceId);
  ModelWriteDouble(stream, mode, _FaceU);
  ModelWriteDouble(stream, mode, _FaceV);
  ModelWriteChar(stream, mode, _LockNormal ? 1 : 0);
  ModelWriteChar(stream, mode, _WrapAuto ? 1 : 0);
  ModelWriteDouble(stream, mode, _Rotation);
  ModelWriteDouble(stream, mode, _Width);
  ModelWriteDouble(stream, mode, _Height);
  ModelWriteShort(stream, mode, _CropMode);
  if (_CropMode == kCropShader) {
    CropShader()->SaveShaderStream(stream, mode);
  } else if (_CropMode == kCropTile) {
    // A tile is stored as two numbers, not as a shader stream. LoadData hands them to SetTile,
    // which sets up the crop again.
    double s = 0, t = 0;
    CropShader()->GetDouble("s fuzz", s);
    CropShader()->GetDouble("t fuzz", t);
    ModelWriteDouble(stream, mode, s);
    ModelWriteDouble(stream, mode, t);
  }
  ModelWriteShort(stream, mode, _WrapMode);
  if (_WrapMode == kWrapShader) TextureSpace()->SaveShaderStream(stream, mode);
  ModelWriteShort(stream, mode, _MaskMode);
  // What follows the code depends on the mode: a shader stream, a string, a double, or nothing for
  // a mode not listed. A new mode with a value needs a case here and in LoadData.
  switch (_MaskMode) {
    case kMaskShader: MaskShader()->SaveShaderStream(stream, mode); break;
    case kMaskText: ModelWriteString(stream, mode, _MaskText); break;
    case kMaskStencil: ModelWriteString(stream, mode, GetStencilFile().c_str()); break;
    case kMaskFactor: ModelWriteDouble(stream, mode, GetOpaqueness()); break;
    default: break;
  }
  ModelWriteShort(stream, mode, _LogoMode);
  if (_LogoMode == kLogoShader)
    LogoShader()->SaveShaderStream(stream, mode);
  else if (_LogoMode == kLogoImage)
    ModelWriteString(stream, mode, GetImageFile().c_str());
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

// Reads what SaveData wrote and gives kEntKeep only when the record was read whole and the stream
// stands at its end. On kEntSkip the members read so far are not put back.
short zolRenderDecal::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, mode, &start, &end)) return kEntSkip;
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version >= kFirstUnknownVersion || version < 1) {
    AssertFailed("AAA", nullptr, -1);
    return kEntSkip;
  }
  _FaceId = ModelReadLong(stream, mode);
  _FaceU = ModelReadDouble(stream, mode);
  _FaceV = ModelReadDouble(stream, mode);
  _LockNormal = RenderDecalRecordFlag(stream, mode);
  _WrapAuto = RenderDecalRecordFlag(stream, mode);
  _Rotation = ModelReadDouble(stream, mode);
  SetWidth(ModelReadDouble(stream, mode));
  SetHeight(ModelReadDouble(stream, mode));
  // From here on read tells whether the stream can still be trusted to be in step. Once it is
  // false, the later mode codes are taken as 0 without reading, and the check at the end refuses
  // the record.
  bool read = !ModelReadPastEnd(stream, mode);
  const std::int16_t crop = read ? ModelReadShort(stream, mode) : 0;
  if (crop == kCropShader) {
    // The mode is set first because the shader asked for on the next line belongs to it; the
    // shader then reads its own stream, and is connected once its values are in.
    SetCropMode(kCropShader, true);
    read = CropShader() && CropShader()->LoadShaderStream(stream, mode) != kShaderRecordFailed;
    ConnectCrop();
  } else if (crop == kCropTile) {
    const double s = ModelReadDouble(stream, mode), t = ModelReadDouble(stream, mode);
    SetTile(s, t);
  }
  const std::int16_t wrap = read ? ModelReadShort(stream, mode) : 0;
  if (wrap == kWrapShader) {
    SetWrapMode(kWrapShader, true);
    read = TextureSpace() && TextureSpace()->LoadShaderStream(stream, mode) != kShaderRecordFailed;
    ConnectWrap();
  } else if (FindCode(WrapModes(), wrap)) {
    SetWrapMode(wrap, true);
  }
  const std::int16_t mask = read ? ModelReadShort(stream, mode) : 0;
  switch (mask) {
    case kMaskShader:
      SetMaskMode(kMaskShader, true);
      read = MaskShader() && MaskShader()->LoadShaderStream(stream, mode) != kShaderRecordFailed;
      ConnectMask();
      break;
    // The record carries no text style, so the decal's current one is passed back in.
    case kMaskText: SetText(ReadText(stream, mode).c_str(), _MaskTextStyle); break;
    case kMaskStencil: {
      const std::string name = ReadText(stream, mode);
      // The file is looked after before its name is set, so that setting the stencil can already
      // find it in the decal folder.
      EnsureTextureFile(name, kDecalFolder);
      SetStencilFile(name);
      break;
    }
    case kMaskFactor: SetOpaqueness(ModelReadDouble(stream, mode)); break;
    default: break;
  }
  const std::int16_t logo = read ? ModelReadShort(stream, mode) : 0;
  switch (logo) {
    case kLogoShader:
      SetLogoMode(kLogoShader, true);
      read = LogoShader() && LogoShader()->LoadShaderStream(stream, mode) != kShaderRecordFailed;
      ConnectLogo();
      break;
    case kLogoImage: {
      const std::string name = ReadText(stream, mode);
      EnsureTextureFile(name, kDecalFolder);
      SetImageFile(name);
      break;
    }
    // A colour logo has no value in the record; the colour comes from the entity itself.
    case kLogoColor: SetLogoColor(GetColor()); break;
    case kLogoImageNoFile:
      SetLogoMode(kLogoImage);
      // The name is read and dropped, to move the stream past it.
      ReadText(stream, mode);
      break;
    default: break;
  }
  // Reading past the record's end means that the fields were out of step, even if the file itself
  // went on.
  if (!read || ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntSkip;
  refindFaceParams_ = NumDefPts >= 1 && _FaceId >= 0;
  // A record without both points loads unplaced.
  if (NumDefPts >= 2) {
    Pt3D p0, p1;
    GetPts(&p0, 0);
    GetPts(&p1, 1);
    UpdateTextureSpace(p0, p1);
  }
  // Moves over anything left in the record after the known fields. If they end at 480 and the
  // record at 500, the next record is read from 500.
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntSkip;
}

// Records the state before a change, in a form that depends on the command. Commands 4 and 7 to 15
// are in range but record nothing; without a recorder the call does nothing.
void zolRenderDecal::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", kRenderDecalRecordSource, __LINE__);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 1: {
      // Slices the placement out of the decal, so that a move stores a few numbers instead of a
      // whole clone.
      const DecalPlacement placement = *this;
      undo->RecordCustom(this, &placement, static_cast<int>(sizeof placement), RestorePlacement, nullptr, nullptr);
      undo->RecordPoints(this);
      break;
    }
    case 2: undo->RecordChange(this); break;
    case 3: undo->RecordCreate(this, static_cast<int>(data)); break;
    case 5: undo->RecordFlag(this, static_cast<int>(data)); break;
    case 6: {
      auto* copy = new (std::nothrow) zolRenderDecal(*this);
      if (!copy) break;
      // The action's release frees the copy, restored or not.
      if (!undo->RecordCustom(this, &copy, kCopySize, RestoreCopy, ReleaseCopy, CaptureCopy)) delete copy;
      break;
    }
    default: break;
  }
}

// Builds the language text, the mask mode's name and, with withId, an underscore and the stencil
// file or the entity id, such as "_12". Without a usable buffer the result is in a static one,
// which the next such call overwrites.
const char* zolRenderDecal::GetDefaultName(char* buffer, int size, short withId) const {
  static char shared[kNameSize];
  std::string name = LanguageText(kNameText);
  if (const ModeEntry* entry = FindCode(MaskModes(), _MaskMode)) name += entry->name;
  if (withId) {
    if (_MaskMode == kMaskStencil)
      name += "_" + GetStencilFile();
    else
      name += "_" + std::to_string(Header.EntityId);
  }
  // Cut to 79 characters to leave room for the end mark; a smaller buffer from the caller cuts
  // further in snprintf.
  if (name.size() >= kNameSize) name.resize(kNameSize - 1);
  char* out = buffer && size > 0 ? buffer : shared;
  const int room = buffer && size > 0 ? size : kNameSize;
  std::snprintf(out, static_cast<std::size_t>(room), "%s", name.c_str());
  return out;
}

void RegisterRenderDecalRecords() {
  FILE_RegisterRecordClass(EntKind::kRenderDecal, []() -> EntData* { return new (std::nothrow) zolRenderDecal; });
}
