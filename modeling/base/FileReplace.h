#pragma once
// Writes a file in place of another so that its name holds a complete
// version at every moment. The new content goes into an unnamed file in the
// target's folder (a hidden temporary name where the file system has no
// unnamed files), which is flushed to disk, given the old file's mode and,
// where allowed, its owner and group, and renamed over the target; the folder
// is flushed after. A symbolic link is written through to the file it names
// and stays a link; a name in a loop of links is refused (not Ready, with
// InLinkLoop set). Nothing is left behind: a replacement that is not
// committed removes its temporary file, and an unnamed one vanishes by itself
// when the process dies.
//
// A target with other names (hard links) cannot be renamed over without
// leaving them on the old version, so its content is replaced in place: a
// whole copy of the old content goes to disk beside it first, and stays
// until the new content is on disk. A process killed while it writes in
// place thus leaves the old content in that copy (".<name>.old.<pid>-<n>").
#include <string>

class FileReplacement {
 public:
  explicit FileReplacement(const std::string& target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when no temporary file could be made (Error() gives the system's
  // reason).
  bool Ready() const { return fd_ >= 0; }
  // The target's name is a symbolic link in a loop of links.
  bool InLinkLoop() const { return linkLoop_; }
  // The path to open and write the new content through; empty when not Ready.
  const std::string& WritePath() const { return writePath_; }
  // The file that the commit replaces: the target with its links followed.
  const std::string& Target() const { return target_; }
  // Puts the written file in place of the target. False, with the target
  // untouched and the temporary file gone, when any step fails. The
  // replacement is done either way.
  bool Commit();
  // Drops what was written; the target stays as it was.
  void Discard();
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& step);
  bool TakeOwnersAndMode();
  bool GiveName(std::string& name);
  bool CommitInPlace();

  std::string target_;
  std::string folder_;
  std::string writePath_;
  std::string tempName_;  // the named temporary file, if any
  int fd_ = -1;
  bool unnamed_ = false;
  bool linkLoop_ = false;
  std::string error_;
};

// Follows symbolic links from path to the file they finally name (which need
// not exist); the path itself when it is no link. Relative links count from
// the folder of the link. In a loop of links (or a chain too long to follow)
// the answer is still a link.
std::string FollowLinks(const std::string& path);
// Whether the path is a symbolic link in a loop of links.
bool InLinkLoop(const std::string& path);
