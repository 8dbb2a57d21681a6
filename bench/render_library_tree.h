#pragma once
// A fresh installed tree for the render library benchmarks (the program's,
// the user's and the common folders under one temporary root), and a 64 x 64
// picture for the items' previews.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// Makes the tree under P_tmpdir/<name>/ and points the program at it;
// answers the installed materials folder (with its "twk" folder made).
inline std::string FreshRenderLibraryTree(const std::string& name) {
  const std::string root = std::string(P_tmpdir) + "/" + name + "/";
  std::filesystem::remove_all(root);
  setenv("ZOL_PROGRAM_DIR", (root + "install/bin/").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "user/").c_str(), 1);
  setenv("ZOL_COMMON_DATA_DIR", (root + "common/").c_str(), 1);
  const std::string folder = root + "install/RurarIvadev/Materials/";
  std::filesystem::create_directories(folder + "twk");
  std::filesystem::create_directories(root + "install/bin");
  return folder;
}

// A 24-bit BMP file of 64 x 64 pixels, every byte `fill`.
inline std::string Bmp64(char fill) {
  std::string out = "BM";
  auto put = [&out](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (unsigned v : {54u + 64 * 64 * 3, 0u, 54u, 40u, 64u, 64u}) put(v, 4);
  put(1, 2);
  put(24, 2);
  for (unsigned v : {0u, 64u * 64 * 3, 2835u, 2835u, 0u, 0u}) put(v, 4);
  out.append(64 * 64 * 3, fill);
  return out;
}

}  // namespace bench
