#pragma once
// A kernel surface saved in one file form, header and record, and read
// back into a new one (without its links, which the document keeps).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "acis/KernelRecordData.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "kernel/Measure.h"

namespace surfacetest {

// Null (with a failure) when the record does not save or load.
inline std::unique_ptr<ASurfClass> ReadBack(ASurfClass& surface, short form) {
  ModelTextClose(nullptr);
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (!file) return nullptr;
  const short saved = surface.Save(file, form, kBodyInRecordSaveVersion);
  ModelTextResetLevel();
  std::fflush(file);
  std::rewind(file);
  auto loaded = std::make_unique<ASurfClass>();
  loaded->Header.SetSubType(surface.Header.SubType);
  const short read = loaded->Load(file, form);
  std::fclose(file);
  ModelTextClose(nullptr);
  EXPECT_EQ(saved, kEntKeep);
  EXPECT_EQ(read, kEntKeep);
  return saved == kEntKeep && read == kEntKeep ? std::move(loaded) : nullptr;
}

// Test names of the two file forms.
inline std::string FormName(const ::testing::TestParamInfo<short>& info) {
  return info.param == kModelStreamText ? "Text" : "Binary";
}

inline double AreaOf(const kern::Body* body) {
  double area = 0;
  EXPECT_TRUE(body && kern::Area(*body, 1e-6, area).ok());
  return area;
}

}  // namespace surfacetest
