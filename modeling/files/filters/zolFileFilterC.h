#pragma once
// The base of every import and export filter. A filter stands for one file
// type in the dialogs that list filters: its type id, the description under
// which it is listed, its extension, which ways it goes, and whether its
// output is text whose line ends may be rewritten. Import and Export run the
// open and save dispatchers; the options page lives on the listing dialog's
// page (FilterPage) and the options in its settings file, in the section
// named by the description.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

class FilterPage;
class IniFile;

class zolFileFilterC {
 public:
  static constexpr std::size_t kDescriptionSize = 33;
  static constexpr std::size_t kExtensionSize = 17;

  zolFileFilterC(FilterPage* page, std::int16_t typeId, const char* description, const char* extension,
                 std::int16_t canImport, std::int16_t canExport, std::int16_t textOutput);
  virtual ~zolFileFilterC() = default;
  zolFileFilterC(const zolFileFilterC&) = delete;
  zolFileFilterC& operator=(const zolFileFilterC&) = delete;

  virtual std::int16_t GetTypeId();
  // The description when the filter goes that way, else null.
  virtual const char* GetDescription(bool forImport);
  // With a null record the file-open dialog asks for the file; 0 when the
  // user cancels or nothing was read.
  virtual std::int16_t Import(FileSpec* file);
  virtual bool CanImport();
  virtual std::int16_t Export(FileSpec& file);
  virtual bool CanExport();
  // The text output flag.
  virtual std::int16_t GetFlag();
  // Rewrites the file's line ends as lineEnd; see the definition.
  virtual std::int16_t FixLineEndings(const char* path, const char* lineEnd, bool force);
  // Not 0 when the filter shows options on its page.
  virtual std::int16_t CreateOptionsPage(bool forImport);
  virtual bool HideOptionsPage();
  virtual void HandleOptionsEvent(int key, int code);
  virtual void SaveOptions();
  virtual void LoadOptions();

  const char* GetExtension() const { return extension_; }
  FilterPage* GetPage() const { return page_; }

  // 0: an import opens a new document and an export writes the whole model;
  // not 0: an import goes into the current document, an export writes the
  // selection. Set by the caller before Import or Export.
  std::int16_t modeFlag = 0;

 protected:
  // The settings file of the page; empty without a page or without a file.
  std::string SettingsFilePath() const;
  const char* OptionsSection() const { return description_; }
  // Asks the file-open dialog for the file when none was given.
  bool TakeImportFile(FileSpec* given, FileSpec& file, std::int16_t type);

  FilterPage* page_ = nullptr;
  std::int16_t typeId_ = 0;
  char description_[kDescriptionSize] = {};
  char extension_[kExtensionSize] = {};
  std::int16_t canImport_ = 0;
  std::int16_t canExport_ = 0;
  std::int16_t pageForImport_ = 0;
  std::int16_t textOutput_ = 0;
};

// The export set of a mode flag: 3 the selection, else `whole`.
inline std::int16_t FilterExportSet(std::int16_t modeFlag, std::int16_t whole) {
  return modeFlag ? std::int16_t{3} : whole;
}

// The file type ids that the filters use.
constexpr std::int16_t kFileTypeNative = 1;
constexpr std::int16_t kFileTypeNativeText = 2;
constexpr std::int16_t kFileTypeDxf = 3;
constexpr std::int16_t kFileTypeIges = 6;
constexpr std::int16_t kFileTypeDraft = 16;
constexpr std::int16_t kFileTypePanelDeck = 17;
constexpr std::int16_t kFileTypeDwg = 18;
constexpr std::int16_t kFileTypeAi = 32;
constexpr std::int16_t kFileType3ds = 33;
constexpr std::int16_t kFileTypeCgm = 36;
constexpr std::int16_t kFileTypeParasolidText = 42;
constexpr std::int16_t kFileTypeAsciiText = 43;
constexpr std::int16_t kFileTypeCob = 45;
constexpr std::int16_t kFileTypeRhino = 46;
constexpr std::int16_t kFileTypeParasolidBinary = 49;
constexpr std::int16_t kFileTypeParasolidImport = 50;
constexpr std::int16_t kFileTypeAutodesk = 64;
constexpr std::int16_t kFileTypeRaster = 73;
constexpr std::int16_t kFileTypeClarisCad = 98;
