#pragma once
// Movie files with one video track on the movie library: frames of RGB rows
// written one by one on a time base of 600 units a second, text user data,
// and the finished file rewritten with its movie header before the frame
// data, so that it plays while it loads. Also what a written movie holds, read
// back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kMovieTimeScale = 600;

// Units of the 600-unit time base one frame lasts at a rate (rates below 1
// count as 1).
int MovieFrameDuration(int framesPerSecond);

class MovieFileWriter {
 public:
  MovieFileWriter();
  ~MovieFileWriter();
  MovieFileWriter(const MovieFileWriter&) = delete;
  MovieFileWriter& operator=(const MovieFileWriter&) = delete;

  // Creates the file with a video track of that size. codec is a
  // four-character code the library encodes ("raw ", "png ", "jpeg", ...).
  // False with a reason in error.
  bool Open(const std::string& path, int width, int height, const std::string& codec, int frameDuration,
            std::string* error);
  bool IsOpen() const;
  // One frame of width x height pixels, 3 bytes (red, green, blue) each,
  // rows top-down stride bytes apart.
  bool AddFrame(const std::uint8_t* rgb, int stride);
  int Frames() const { return frames_; }
  // Makes the movie a virtual reality movie: kind 1 an object seen from
  // columns x rows positions (frames row by row), 2 a panorama of columns
  // frames round the viewer. After Open; false when the library refused.
  bool SetVirtualReality(int kind, int columns, int rows);
  // The '©inf', '©nam' and '©cpy' texts; empty ones are left out.
  void SetUserData(const std::string& info, const std::string& name, const std::string& copyright);
  // Finishes the file; false when it could not be written whole.
  bool Close();

 private:
  struct Track;
  std::unique_ptr<Track> track_;
  int frames_ = 0;
};

// Rewrites the movie at from into to with the movie header first; false when
// that failed (to is then removed).
bool MakeMovieStreamable(const std::string& from, const std::string& to);

struct MovieFileInfo {
  int frames = 0;
  int width = 0;
  int height = 0;
  int timeScale = 0;
  int frameDuration = 0;
  std::string codec;
  std::string info, name, copyright;
  // A virtual reality movie: 1 object, 2 panorama (0 none), with its
  // columns and rows.
  int vrKind = 0, vrColumns = 0, vrRows = 0;
  // Offset of the movie header ("moov") and of the frame data ("mdat").
  std::int64_t headerOffset = -1, dataOffset = -1;
};
// False when the file is no movie the library reads.
bool ReadMovieFileInfo(const std::string& path, MovieFileInfo* info);
// The frame's pixels as RGB rows (width * 3 bytes each); empty when it
// cannot be decoded.
std::vector<std::uint8_t> ReadMovieFrame(const std::string& path, int frame);
