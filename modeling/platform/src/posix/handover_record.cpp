/*
 * Resolves the folder and name held in a fixed-size block through the file system and rewrites the
 * block with the result. A failed check returns before the rewrite, so the block then keeps its
 * received bytes apart from the two terminators.
 */
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "handover_record.h"
#include "plat/ipc.h"

namespace plat::detail {

bool CanonicalizeOpenFileRecord(char* block) {
  block[kRecordFolderSize - 1] = '\0';
  block[kOpenFileRecordSize - 1] = '\0';
  std::string folder(block);
  const std::string name(block + kRecordFolderSize);
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return false;
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.front() != '/') return false;  // a relative path depends on the sender's folder
  if (folder.back() != '/') folder += '/';

  std::unique_ptr<char, decltype(&std::free)> real(realpath((folder + name).c_str(), nullptr), &std::free);
  struct stat st {};
  if (!real || stat(real.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string path(real.get());
  const std::size_t slash = path.rfind('/');
  // "/home/a/plan.dwg" gives the folder "/home/a/" and the name "plan.dwg".
  const std::string canonFolder = path.substr(0, slash + 1);
  const std::string canonName = path.substr(slash + 1);
  // A part as long as its field is refused, because the zero fill below must leave it a
  // terminating NUL.
  if (canonFolder.size() >= kRecordFolderSize || canonName.size() >= kRecordNameSize) return false;
  std::memset(block, 0, kOpenFileRecordSize);
  std::memcpy(block, canonFolder.data(), canonFolder.size());
  std::memcpy(block + kRecordFolderSize, canonName.data(), canonName.size());
  return true;
}

}  // namespace plat::detail
