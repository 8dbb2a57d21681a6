#pragma once
// The records of a STEP file's text, in the order and form in which the
// modelling library's reader data takes them: an entity's record comes after
// the records of the lists it holds (each list a record of its own, named
// "$1", "$2", … within its entity and referred to by a parameter of the kind
// "sub-list"), a complex entity's later parts are records named "#0", and
// every parameter keeps its text as the file spells it. The read takes time
// linear in the text and never recurses by its nesting.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kern::detail {

struct StepRecordParam {
  std::size_t text = 0;  // offset of its text in StepRecords::texts
  int kind = 0;          // the library's parameter kind (Interface_ParamType)
};

struct StepRecord {
  std::size_t ident = 0, type = 0;  // offsets in StepRecords::texts
  std::size_t firstParam = 0, paramCount = 0;
};

struct StepRecords {
  std::vector<char> texts;  // each text ends with a zero byte
  std::vector<StepRecordParam> params;
  std::vector<StepRecord> records;
  std::size_t headerRecords = 0;
  const char* Text(std::size_t at) const { return texts.data() + at; }
};

// False when the text is not of the plain form read here (a syntax error, a
// scope, a zero byte, a character of no token, an unclosed comment or
// string): such a file is left to the library's own parser, which knows how
// it reads them.
bool ReadStepRecords(std::string_view file, StepRecords& out);

}  // namespace kern::detail
