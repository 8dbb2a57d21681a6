#pragma once
// Handle on an INI configuration file. The first handle on a file reads it
// once into a process-wide cache; every later handle on the same file (paths
// compared with PathsEqual) shares that document and sees its changes at once.
// A changed file is written back when its last handle is released, or at exit.
// Handles are meant to be short-lived objects on the stack.
//
// The numeric getters accept expressions with units ("2*3", "10mm", "1,5").
// Unsigned and 16-bit overloads share names: pass unsigned values as 5u or
// as uint16_t to choose between them.

#include <cstdint>
#include <string>
#include <functional>
#include <vector>

class IniFileData;

class IniFile {
 public:
  explicit IniFile(const char* i_fn, bool writeBack = true);
  explicit IniFile(const std::string& i_fn, bool writeBack = true);
  virtual ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The name given by the handle that first opened the file.
  std::string GetFileName() const;
  // Lines of the file that were not read because reading stopped at a
  // syntax error before them (the failing one included); 0 when it was read
  // to its end.
  int LinesNotRead() const;
  // Whether the file's last line has no line end: the writer ends every
  // line, so such a file may have been cut short.
  bool LastLineUnended() const;

  bool HasSection(const char* pSection) const;
  void DeleteSection(const char* pSection);
  void DeleteEntry(const char* pSection, const char* pEntry);
  // Removes every section; entries before the first header stay.
  void Clear();
  void GetSectionNames(std::vector<std::string>& names) const;
  void GetSectionEntries(const char* pSection, std::vector<std::string>& names) const;
  // Visits every named entry of the section with its value, in file order.
  void ForEachEntry(const char* pSection,
                    const std::function<void(const std::string& name, const std::string& value)>& visit) const;
  // Sorts by name without regard to case; does not by itself mark the file changed.
  void SortSections(bool ascending);
  // Adds the other file's sections and entries that this file lacks.
  void Import(IniFile& other);

  // Copies at most size - 1 characters, always terminated; returns the length.
  int GetString(const char* pSection, const char* pEntry, const char* pDefault, char* pValue, int size,
                bool* usedDefault = nullptr) const;
  std::string GetString(const char* pSection, const char* pEntry, const std::string& def = std::string(),
                        bool* usedDefault = nullptr) const;
  void SetString(const char* pSection, const char* pEntry, const char* value);

  uint32_t GetUINT32(const char* pSection, const char* pEntry, uint32_t def, bool* parsed = nullptr,
                     bool* usedDefault = nullptr) const;
  uint16_t GetUINT32(const char* pSection, const char* pEntry, uint16_t def, bool* parsed = nullptr,
                     bool* usedDefault = nullptr) const;
  void SetUINT32(const char* pSection, const char* pEntry, uint32_t value);
  void SetUINT32(const char* pSection, const char* pEntry, uint16_t value);

  int32_t GetINT32(const char* pSection, const char* pEntry, int32_t def, bool* parsed = nullptr,
                   bool* usedDefault = nullptr) const;
  int16_t GetINT32(const char* pSection, const char* pEntry, int16_t def, bool* parsed = nullptr,
                   bool* usedDefault = nullptr) const;
  void SetINT32(const char* pSection, const char* pEntry, int32_t value);
  void SetINT32(const char* pSection, const char* pEntry, int16_t value);

  // "TRUE" or "FALSE" in any case; any other text gives the default.
  bool GetBool(const char* pSection, const char* pEntry, bool def, bool* usedDefault = nullptr) const;
  void SetBool(const char* pSection, const char* pEntry, bool value);

  double GetDFLOAT(const char* pSection, const char* pEntry, double def, bool* usedDefault = nullptr) const;
  float GetDFLOAT(const char* pSection, const char* pEntry, float def, bool* usedDefault = nullptr) const;
  void SetDFLOAT(const char* pSection, const char* pEntry, double value);  // 16 places
  void SetDFLOAT(const char* pSection, const char* pEntry, float value);   // 8 places

  // The composite getters return false, leaving every output untouched, when
  // the entry is missing or cannot be read whole.
  bool GetPoint(const char* pSection, const char* pEntry, int16_t* pX, int16_t* pY) const;
  void SetPoint(const char* pSection, const char* pEntry, int16_t x, int16_t y);
  bool GetDFLOAT3(const char* pSection, const char* pEntry, double* pX, double* pY, double* pZ) const;
  void SetDFLOAT3(const char* pSection, const char* pEntry, double x, double y, double z);
  bool GetRect(const char* pSection, const char* pEntry, int16_t* pLeft, int16_t* pTop, int16_t* pRight,
               int16_t* pBottom) const;
  void SetRect(const char* pSection, const char* pEntry, int16_t left, int16_t top, int16_t right,
               int16_t bottom);
  // Components stored as bytes (255,128,0) or as fractions (1,0.5,0) read as fractions 0..1.
  bool GetRGB(const char* pSection, const char* pEntry, float* pRed, float* pGrn, float* pBlu) const;
  bool GetRGB(const char* pSection, const char* pEntry, uint8_t* pRed, uint8_t* pGrn, uint8_t* pBlu) const;
  void SetRGB(const char* pSection, const char* pEntry, uint8_t red, uint8_t green, uint8_t blue);
  // "major.minor.incr", each part a plain unsigned number (decimal, 0x hex, 0 octal).
  bool GetVersion(const char* pSection, const char* pEntry, uint32_t* pMajor, uint32_t* pMinor,
                  uint32_t* pIncr) const;
  void SetVersion(const char* pSection, const char* pEntry, uint32_t major, uint32_t minor, uint32_t incr);

 private:
  void Open(const std::string& name);
  const std::string* FindText(const char* pSection, const char* pEntry) const;
  void Store(const char* pSection, const char* pEntry, const std::string& text);
  void MarkChanged();
  std::string ScopeName(const char* operation, const char* pSection, const char* pEntry) const;
  bool GetNumbers(const char* pSection, const char* pEntry, double* values, int count, bool emptyPartFails) const;
  bool GetInteger(const char* operation, const char* pSection, const char* pEntry, bool isSigned, int64_t& value,
                  bool* parsed, bool* usedDefault) const;

  IniFileData* data_ = nullptr;
  bool writeBack_ = true;
  bool detached_ = false;  // opened without a name: private, never cached or written
};
