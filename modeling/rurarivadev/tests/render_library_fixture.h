#pragma once
// Fresh library folders for each test: the installed tree and the per-user
// and common data folders of base/tests/folder_fixture.h, with the folder
// listings forgotten in between, and helpers that write specification
// files and 64 x 64 bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/FolderList.h"
#include "base/tests/folder_fixture.h"
#include "testing/test_env.h"

namespace rendertest {

// A 24-bit BMP of one colour.
inline std::string Bmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = static_cast<std::uint32_t>(row * height);
  std::string out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  out += "BM";
  put(54 + pixels, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(pixels, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out += static_cast<char>(blue);
      out += static_cast<char>(green);
      out += static_cast<char>(red);
    }
    out.append(static_cast<std::size_t>(row - width * 3), '\0');
  }
  return out;
}

// The text of a specification file: the identity section and what follows.
inline std::string SpecText(const std::string& section, const std::string& category, const std::string& name,
                            const std::string& more = "") {
  return "[" + section + "]\r\nCategory=" + category + "\r\nName=" + name + "\r\n" + more;
}

}  // namespace rendertest

class RenderLibraryFixture : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    FILE_SetFolderCaching(false);
    FILE_ForgetFolderLists();
  }
  void TearDown() override {
    FILE_SetFolderCaching(false);
    FILE_ForgetFolderLists();
    FolderFixture::TearDown();
  }
  // A kind's library folder in the installed tree and in the per-user data
  // folder (where new files go).
  std::string Library(const std::string& kind) const { return Installed() + "RurarIvadev/" + kind + "/"; }
  std::string UserLibrary(const std::string& kind) const { return User() + "RurarIvadev/" + kind + "/"; }
  static void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(zoltest::WriteFile(path, text)) << path;
  }
};
