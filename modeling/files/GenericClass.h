#pragma once
// An entity that no class of the program reads: its record is kept byte for
// byte and written back unchanged, under the kind it was read with.
#include <cstdint>
#include <string>

#include "cad_entities/core/EntData.h"

class GenericClass : public EntData {
 public:
  // sectionKind is the kind of the record code the reader met.
  explicit GenericClass(int sectionKind = EntKind::kGeneric);

  short Load(ModelStream* stream, short mode) override;
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  int StoredKind() const override { return storedKind_; }
  // The curve block of a curve kind's record is kept byte for byte too.
  short WriteCurveBlock(ModelStream* stream, short mode, short fileVersion) const override;
  short ReadCurveBlock(ModelStream* stream, short mode) override;

  int SectionKind() const { return sectionKind_; }
  bool WasGeneric() const { return storedKind_ == EntKind::kGeneric; }
  const std::string& RecordBytes() const { return bytes_; }
  // The stream kind the bytes came from: a record is only written back into
  // a file of the same form.
  short BytesForm() const { return form_; }
  bool WritableIn(short mode) const { return form_ == 0 || form_ == mode; }
  // Whether the writer leaves the entity out of a file of that form: a kept
  // record of the other form cannot be converted.
  static bool LeftOutOf(const EntData* entity, short mode);

 private:
  int sectionKind_;
  int storedKind_ = EntKind::kGeneric;
  short form_ = 0;
  std::string bytes_;
  std::string curveBlock_;
  short curveBlockForm_ = 0;
  std::int32_t curveEdgeId_ = 0;
};
