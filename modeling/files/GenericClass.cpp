#include "files/GenericClass.h"

#include <cstdio>

#include "base/Log.h"
#include "cad_entities/core/CurveBlock.h"
#include "files/stream/ModelLength.h"

namespace {

// The length field counts itself: four bytes in the binary form, a line of
// twelve characters in the text form.
long FieldSize(short mode) { return mode == kModelStreamText ? 12 : 4; }

}  // namespace

GenericClass::GenericClass(int sectionKind) : sectionKind_(sectionKind) { Header.SetKind(EntKind::kGeneric); }

short GenericClass::Load(ModelStream* stream, short mode) {
  if (ReadBinaryHeader(stream, mode, this) != 1) return kEntLoadFailed;
  storedKind_ = Header.Kind;
  Header.SetKind(EntKind::kGeneric);
  return LoadData(stream, mode);
}

short GenericClass::LoadData(ModelStream* stream, short mode) {
  if (!stream || !(ModelStreamIsText(mode) || ModelStreamIsBinary(mode))) return kEntLoadFailed;
  const long length = ModelReadLength(stream, mode);
  // A length of 0 (no field value) stands for an empty block.
  const long count = length == 0 ? 0 : length - FieldSize(mode);
  if (count < 0 || count > ModelBytesLeft(stream)) {
    Log::Warning("A record of an unknown kind has a length that does not fit the file.");
    return kEntLoadFailed;
  }
  bytes_.resize(static_cast<std::size_t>(count));
  if (std::fread(bytes_.data(), 1, bytes_.size(), stream) != bytes_.size()) return kEntLoadFailed;
  form_ = mode;
  return kEntKeep;
}

bool GenericClass::LeftOutOf(const EntData* entity, short mode) {
  const auto* generic = dynamic_cast<const GenericClass*>(entity);
  return generic && !generic->WritableIn(mode);
}

short GenericClass::SaveData(ModelStream* stream, short mode, short) {
  if (!stream) return 0;
  if (form_ != 0 && form_ != mode) {
    Log::Warning("A record of an unknown kind cannot change between the text and the binary form.");
    return 0;
  }
  const long field = ModelWriteLengthBegin(stream, mode);
  if (!bytes_.empty()) std::fwrite(bytes_.data(), 1, bytes_.size(), stream);
  ModelWriteLengthEnd(stream, mode, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short GenericClass::WriteCurveBlock(ModelStream* stream, short mode, short) const {
  // A record read without a block (or with a damaged one) gets a block of
  // the edge id read, if any.
  if (curveBlock_.empty() || curveBlockForm_ != mode) return WriteCurveBlockFields(stream, mode, curveEdgeId_);
  return WriteCurveBlockBytes(stream, mode, curveBlock_);
}

short GenericClass::ReadCurveBlock(ModelStream* stream, short mode) {
  curveBlock_.clear();
  curveEdgeId_ = 0;
  curveBlockForm_ = mode;
  if (ReadCurveBlockBytes(stream, mode, &curveBlock_)) return CurveBlock::kRead;
  return ReadCurveBlockFields(stream, mode, &curveEdgeId_);
}
