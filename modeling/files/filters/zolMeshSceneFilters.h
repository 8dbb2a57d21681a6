#pragma once
// The filters of 3D Studio meshes, Illustrator drawings and 3DM models, each
// with a page of import options that its reader reads.
#include <cstdint>

#include "files/filters/FilterImport.h"
#include "files/filters/zolFileFilterC.h"

class zol3DSFilterC : public zolFileFilterC {
 public:
  zol3DSFilterC(FilterPage* page, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t GroupMesh = 1;
  std::int16_t SmoothNormals = 1;

  static constexpr int kGroupMesh = 3301;
  static constexpr int kSmoothNormals = 3302;

 private:
  bool built_ = false;
};

class zolAIFilterC : public zolFileFilterC {
 public:
  zolAIFilterC(FilterPage* page, int unused, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t GroupCurveSegs = 1;
  std::int16_t CreatePolyFromFills = 1;
  std::int16_t KeepBezier = 1;

  static constexpr int kGroupCurveSegs = 3201;
  static constexpr int kCreatePolyFromFills = 3202;
  static constexpr int kKeepBezier = 3203;

 private:
  bool built_ = false;
};

class zolRhinoFilterC : public zolFileFilterC {
 public:
  zolRhinoFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  // A 3DM model always goes into the current document as one undo group.
  std::int16_t Import(FileSpec* file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t CurveOption = 0;
  std::int16_t AutoHeal = 0;

  static constexpr int kCurveOption0 = 4600;
  static constexpr int kCurveOption1 = 4601;
  static constexpr int kAutoHeal = 4602;

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

// Reads a 3DM model with the filter's options and places it where the
// target says; 1 when placed.
std::int16_t ImportRhino(const FileSpec& file, const zolRhinoFilterC& filter, ImportTarget target);
