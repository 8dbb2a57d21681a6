#include "base/IniReader.h"

#include <fstream>

#include "base/CTypeLocaleGuard.h"
#include "base/IniDocument.h"
#include "base/IniLexer.h"
#include "base/Log.h"
#include "base/PathNames.h"

IniReader::IniReader(std::string path) : path_(std::move(path)) {}

void IniReader::Read(Ini::Document& document) {
  const Log::Scope scope("IniReader:" + PathFileName(path_));
  std::ifstream in(path_, std::ios::in | std::ios::binary);
  if (!in.is_open()) return;
  IniLexer lexer(in);
  document.Clear();
  const CTypeLocaleGuard locale;
  Ini::Section* current = &document;
  Ini::ParsedLine line;
  while (lexer.ReadLine(line)) {
    switch (line.kind) {
      case Ini::ParsedLine::Comment: current->AddComment(line.value); break;
      case Ini::ParsedLine::EntryLine: current->SetValue(line.name, line.value); break;
      case Ini::ParsedLine::SectionHeader: current = &document.GetSection(line.name); break;
      default: break;
    }
  }
}
