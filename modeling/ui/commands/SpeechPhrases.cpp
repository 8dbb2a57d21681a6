#include "ui/commands/SpeechPhrases.h"

#include <cstdio>
#include <cstring>

#include "base/DataFolders.h"
#include "base/Log.h"
#include "ui/commands/KeySet.h"

namespace {

constexpr const char* kPhraseFile = "speech.txt";

std::vector<SpeechPhrase>& Table() {
  static std::vector<SpeechPhrase> table;
  return table;
}

// At most `chars` characters of a UTF-8 text, never ending inside one.
std::string SpeechPhrasesCut(const std::string& text, std::size_t chars) {
  std::size_t bytes = 0, n = 0;
  while (bytes < text.size() && n < chars) {
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    ++n;
  }
  return text.substr(0, bytes);
}

// The fields of a text between runs of the separators.
std::vector<std::string> Split(const std::string& text, const char* separators) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t start = text.find_first_not_of(separators, pos);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    pos = end;
  }
  return fields;
}

// One line without its end (CR, LF or CR LF); false at the end of the file.
bool ReadWholeLine(std::FILE* file, std::string* line) {
  line->clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF; c = std::fgetc(file)) {
    if (c == '\n') break;
    if (c == '\r') {
      const int next = std::fgetc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      break;
    }
    line->push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

std::string SpeechPhraseFilePath() { return FILE_GetTempFilePath(kPhraseFile); }

const std::vector<SpeechPhrase>& SpeechPhrases() { return Table(); }

bool LoadSpeechPhrases(int* count) { return LoadSpeechPhrases(SpeechPhraseFilePath(), count); }

bool LoadSpeechPhrases(const std::string& path, int* count) {
  if (count) *count = 0;
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) return true;
  std::vector<SpeechPhrase>& table = Table();
  table.clear();
  std::string line;
  int dropped = 0;
  while (ReadWholeLine(file, &line)) {
    line = SpeechPhrasesCut(line, kSpeechLineChars);
    if (line.find("//") != std::string::npos) continue;
    if (static_cast<int>(table.size()) >= kSpeechPhraseLimit) {
      ++dropped;
      continue;
    }
    const std::vector<std::string> fields = Split(line, ":");
    SpeechPhrase entry;
    if (!fields.empty()) entry.phrase = SpeechPhrasesCut(fields[0], kSpeechFieldChars);
    if (fields.size() > 1) entry.command = SpeechPhrasesCut(fields[1], kSpeechFieldChars);
    table.push_back(std::move(entry));
  }
  std::fclose(file);
  if (dropped > 0)
    Log::Warning(std::to_string(dropped) + " phrases past the first " + std::to_string(kSpeechPhraseLimit) + " of " +
                 path + " were left out");
  if (count) *count = static_cast<int>(table.size());
  return true;
}

short FindSpokenCommand(const char* recognised) {
  if (!recognised || !gKeySet) return -1;
  std::string text = SpeechPhrasesCut(recognised, kSpeechFieldChars);
  for (const SpeechPhrase& p : Table())
    if (!p.phrase.empty() && text.find(p.phrase) != std::string::npos && p.command.size() > 1) {
      text = p.command;
      break;
    }
  const std::vector<std::string> words = Split(text, " :");
  if (words.empty()) return -1;
  short best = -1;
  int bestCount = 0;
  for (short i = 0; i < kKeySetRows; ++i) {
    const char* name = gKeySet->Commands[static_cast<std::size_t>(i)].Name;
    if (!*name) continue;
    int shared = 0;
    for (const std::string& word : words)
      if (std::strstr(name, word.c_str())) ++shared;
    if (shared > bestCount) {
      best = i;
      bestCount = shared;
    }
  }
  return best;
}

bool RunSpokenCommand(const char* recognised) {
  const short row = FindSpokenCommand(recognised);
  if (row < 0) return false;
  RunKeyCommand(row);
  return true;
}
