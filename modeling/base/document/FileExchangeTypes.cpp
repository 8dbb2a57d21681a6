#include "base/document/FileExchangeTypes.h"

#include <map>

namespace {

std::map<short, FileTypeHandler>& Readers() {
  static std::map<short, FileTypeHandler> readers;
  return readers;
}

std::map<short, FileTypeHandler>& Writers() {
  static std::map<short, FileTypeHandler> writers;
  return writers;
}

FileTypeHandler Find(const std::map<short, FileTypeHandler>& table, short type) {
  const auto it = table.find(type);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

void FILE_SetTypeReader(short type, FileTypeHandler reader) { Readers()[type] = reader; }
void FILE_SetTypeWriter(short type, FileTypeHandler writer) { Writers()[type] = writer; }
FileTypeHandler FILE_TypeReader(short type) { return Find(Readers(), type); }
FileTypeHandler FILE_TypeWriter(short type) { return Find(Writers(), type); }
