// Writes the seed corpus of the IGES look's fuzz target: small files of the
// fixed 80-column form with counted records, texts and delimiters.
//   iges_scan_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Pads the data to column 72, so section letter and seven-digit number end the card at column 80.
// Data longer than 72 makes the unsigned subtraction wrap, and the string constructor throws.
std::string Card(const std::string& data, char section, int number) {
  std::string n = std::to_string(number);
  return data + std::string(72 - data.size(), ' ') + section + std::string(7 - n.size(), '0') + n + "\n";
}

// The nine eight-column fields of the first card fill its 72 columns exactly; Card pads the
// second.
std::string Directory(int type, int pointer, int lines, int form, int number) {
  char first[80], second[80];
  std::snprintf(first, sizeof first, "%8d%8d       0       0       0       0       0       000000000", type, pointer);
  std::snprintf(second, sizeof second, "%8d       0       0%8d%8d", type, lines, form);
  return Card(first, 'D', number) + Card(second, 'D', number + 1);
}

// The record must fit in 64 columns, as the entry number takes 65 to 72.
std::string Parameters(const std::string& record, int entry, int number) {
  char pointer[16];
  std::snprintf(pointer, sizeof pointer, "%8d", entry);
  return Card(record + std::string(64 - record.size(), ' ') + pointer, 'P', number);
}

std::string File(const std::vector<std::string>& records, const std::vector<int>& types, const char* global) {
  std::string directory, parameters;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // An entry takes two directory cards, so records 0, 1 and 2 get entries 1, 3 and 5.
    const int entry = static_cast<int>(2 * i + 1);
    directory += Directory(types[i], static_cast<int>(i + 1), 1, types[i] == 402 ? 7 : 0, entry);
    parameters += Parameters(records[i], entry, static_cast<int>(i + 1));
  }
  // Three records give the counts D6 and P3.
  return Card("", 'S', 1) + Card(global, 'G', 1) + directory + parameters +
         Card("S      1G      1D" + std::to_string(2 * records.size()) + "P" + std::to_string(records.size()), 'T', 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: iges_scan_seeds <folder>\n");
    return 2;
  }
  // The third file's global card declares / and # as delimiters, and its record uses them. In the
  // second, 3H;;; is a counted text whose semicolons do not end the record.
  const std::string files[] = {
      File({"510,3,1,1,5;", "508,1,0,7,1,0,1,0,9;", "514,1,1,0;"}, {510, 508, 514}, "1H,,1H;;"),
      File({"406,2,3H;;;,7;", "402,2,1,3;", "102,2,1,3;"}, {406, 402, 102}, ",,"),
      File({"126/1/1/0/1/0/0/0/0/1/1/1/1/0/0/0/1/0/0/0/1/0/0/1#"}, {126}, "1H//1H##"),
  };
  int n = 0;
  for (const std::string& text : files) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".igs", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
