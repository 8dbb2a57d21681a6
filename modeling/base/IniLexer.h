#pragma once
// Splits INI text into tokens line by line and parses one line at a time.
// Lines count from 0; the column counts the characters of the current line
// consumed so far.

#include <istream>
#include <string>

#include "base/IniDocument.h"

class IniLexer {
 public:
  enum Kind {
    Blank = 0,
    Word = 1,
    RestOfLine = 2,
    EndOfInput = 3,
    NewLine = 4,
    Semicolon = ';',
    Equals = '=',
    OpenBracket = '[',
    CloseBracket = ']',
  };

  explicit IniLexer(std::istream& input);
  virtual ~IniLexer() = default;

  int Next();
  int NextLine();
  int ReadRest();
  std::string ReadRestOfLine(bool trim);
  std::string ReadWords(bool advanceFirst);
  // False at the end of the input; throws Ini::ini_error on a syntax error.
  bool ReadLine(Ini::ParsedLine& line);

  std::string Position() const;
  std::string ErrorText(const std::string& message) const;

  int Kind() const { return kind_; }
  const std::string& TokenText() const { return token_; }
  int LineNumber() const { return lineNumber_; }
  int Column() const { return column_; }

 private:
  bool AtLineEnd() const { return pos_ >= line_.size(); }
  char Take() { return line_[pos_++]; }

  std::istream& input_;
  std::string line_;
  std::size_t pos_ = 0;
  std::string token_;
  int kind_ = NewLine;
  int lineNumber_ = -1;
  int column_ = 0;
};
