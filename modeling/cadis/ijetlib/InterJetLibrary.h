#pragma once
// The client of the outside parts catalog's libraries: the main library,
// which the system logs in to and whose functions the catalog palette calls,
// and the small foreground library that brings a window to the front. Both
// load only from the catalog folder under the shared programs folder, by
// absolute path, when the folder and files are safe (plat/module.h).
#include <cstdint>
#include <string>

#include "plat/module.h"
#include "plat/types.h"

// "<CommonFilesDir>/CAdis"; empty when the shared programs folder is not set.
std::string GetCatalogFolder();

class CInterJetLibrary {
 public:
  CInterJetLibrary() = default;
  virtual ~CInterJetLibrary();
  CInterJetLibrary(const CInterJetLibrary&) = delete;
  CInterJetLibrary& operator=(const CInterJetLibrary&) = delete;

  // Loads "InterJetS.dll" (variant) or "InterJet.dll" and resolves the entry
  // points in order; false when a required one is missing (the module stays
  // loaded, the later ones unresolved) or "LogoutCad" is not there.
  bool Load(bool variant);
  bool IsLoaded() const { return mhInst != nullptr; }
  void Unload();
  // Whether the entry point of that name was resolved.
  bool Has(const char* name) const;

  // Each wrapper answers 0 without a call when the library is not loaded or
  // the entry point was not resolved.
  std::int32_t LoginCad(std::int32_t value, std::int32_t a, std::int32_t b, const char* system, const char* first,
                        const char* second, const char* application, std::int32_t* pair);
  std::int32_t CallUTFunction(std::int32_t code);
  std::int32_t ShowOptionsDialog();
  std::int32_t SetOptions(std::int32_t a, std::int32_t b, const char* text, std::int32_t c, std::int32_t d);
  std::int32_t Set2dFileType(std::int32_t type);
  std::int32_t ReadConfiguration();
  std::int32_t LogoutCad();

  static constexpr int kEntryPoints = 34;

 private:
  void* Entry(const char* name, bool report) const;

  plat::Module mhInst = nullptr;
  void* entries_[kEntryPoints] = {};
};

// The catalog connection: loads the library, logs in and sets the options.
// 1 when logged in.
std::int32_t CatalogStart(std::int32_t value);
void CatalogStop();
// The library of the open connection, null when none.
CInterJetLibrary* CatalogLibrary();

// Loads the foreground library of the catalog folder, once; without it
// BringWindowToFront raises the window itself.
void LoadForegroundLibrary();
void BringWindowToFront(plat::Wnd window);
