#include "base/IniLexer.h"

#include <cctype>

#include "base/Log.h"

namespace {

bool IsPunctuation(char c) { return c == ';' || c == '=' || c == '[' || c == ']'; }

bool IsWhiteSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

IniLexer::IniLexer(std::istream& input) : input_(input) {}

int IniLexer::NextLine() {
  if (!std::getline(input_, line_)) {
    line_.clear();
    pos_ = 0;
    kind_ = EndOfInput;
    return kind_;
  }
  // Files written with CR LF line ends read the same as LF files.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  pos_ = 0;
  column_ = 0;
  ++lineNumber_;
  kind_ = NewLine;
  return kind_;
}

int IniLexer::Next() {
  token_.clear();
  if (AtLineEnd()) return NextLine();
  const char c = Take();
  ++column_;
  if (IsPunctuation(c)) {
    kind_ = static_cast<unsigned char>(c);
    return kind_;
  }
  token_ += c;
  if (IsWhiteSpace(c)) {
    while (!AtLineEnd() && IsWhiteSpace(line_[pos_])) {
      token_ += Take();
      ++column_;
    }
    kind_ = Blank;
    return kind_;
  }
  while (!AtLineEnd() && !IsPunctuation(line_[pos_])) {
    token_ += Take();
    ++column_;
  }
  kind_ = Word;
  return kind_;
}

int IniLexer::ReadRest() {
  token_.clear();
  if (AtLineEnd()) return NextLine();
  token_.assign(line_, pos_, std::string::npos);
  column_ += static_cast<int>(token_.size());
  pos_ = line_.size();
  kind_ = RestOfLine;
  return kind_;
}

std::string IniLexer::ReadRestOfLine(bool trim) {
  if (ReadRest() != RestOfLine) return {};
  std::string result = trim ? Ini::Trim(token_) : token_;
  Next();
  return result;
}

std::string IniLexer::ReadWords(bool advanceFirst) {
  if (advanceFirst) Next();
  std::string result;
  while (kind_ == Word || kind_ == Blank) {
    result += token_;
    Next();
  }
  return Ini::Trim(result);
}

bool IniLexer::ReadLine(Ini::ParsedLine& line) {
  const Log::Scope scope("ReadLine");
  const auto fail = [&](const char* message) {
    scope.Error(ErrorText(message));
    throw Ini::ini_error(message);
  };
  while (kind_ == NewLine || kind_ == Blank) Next();
  switch (kind_) {
    case Word: {
      std::string name = ReadWords(false);
      if (kind_ == Blank) Next();
      if (kind_ != Equals) fail("'=' expected!");
      line.kind = Ini::ParsedLine::EntryLine;
      line.name = std::move(name);
      line.value = ReadRestOfLine(false);
      break;
    }
    case EndOfInput:
      return false;
    case Semicolon:
      line.kind = Ini::ParsedLine::Comment;
      line.name.clear();
      line.value = ReadRestOfLine(false);
      break;
    case OpenBracket: {
      std::string name = ReadWords(true);
      if (kind_ != CloseBracket) fail("']' expected!");
      if (name.empty()) fail("Section name is empty!");
      line.kind = Ini::ParsedLine::SectionHeader;
      line.name = std::move(name);
      line.value.clear();
      Next();
      break;
    }
    default:
      fail("Invalid token!");
  }
  if (kind_ != EndOfInput && kind_ != NewLine) fail("Invalid token!");
  return true;
}

std::string IniLexer::Position() const {
  return "(Line " + std::to_string(lineNumber_) + " Col " + std::to_string(column_) + "):";
}

std::string IniLexer::ErrorText(const std::string& message) const { return Position() + " " + message; }
