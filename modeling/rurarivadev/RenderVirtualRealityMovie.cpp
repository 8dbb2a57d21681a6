// The kit's panoramic and object movies go through the movie file writer:
// JPEG frames at ten a second, the virtual reality kind, columns and rows
// recorded, the image texts as the movie's name, information and copyright,
// and the finished file written with its movie header first.
#include "rurarivadev/RenderVirtualRealityMovie.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/MovieFile.h"
#include "base/msglog.h"
#include "renderkit/LiKit.h"

namespace {

constexpr int kFramesPerSecond = 10;

struct Movie {
  MovieFileWriter writer;
  std::string target, temporary;
  std::vector<std::uint8_t> rgb;
};

void* Open(const char* fileName, std::int32_t width, std::int32_t height, std::int32_t kind, std::int32_t columns,
           std::int32_t rows, std::int32_t, std::int32_t) {
  auto movie = std::make_unique<Movie>();
  movie->target = fileName;
  movie->temporary = movie->target + ".xyz";
  std::string error;
  if (!movie->writer.Open(movie->temporary, width, height, "jpeg", MovieFrameDuration(kFramesPerSecond), &error) ||
      !movie->writer.SetVirtualReality(kind, columns, rows)) {
    MSGLOG_Warning(("The movie \"" + movie->target + "\" cannot be written: " + error).c_str(), __FILE__, __LINE__);
    movie->writer.Close();
    std::remove(movie->temporary.c_str());
    return nullptr;
  }
  return movie.release();
}

bool Frame(void* handle, const std::uint8_t* rgba, std::int32_t width, std::int32_t height) {
  auto* movie = static_cast<Movie*>(handle);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  movie->rgb.resize(3 * pixels);
  for (std::size_t i = 0; i < pixels; ++i)
    for (std::size_t k = 0; k < 3; ++k) movie->rgb[3 * i + k] = rgba[4 * i + k];
  return movie->writer.AddFrame(movie->rgb.data(), width * 3);
}

void Texts(void* handle, const char* title, const char* note, const char* credit) {
  static_cast<Movie*>(handle)->writer.SetUserData(note, title, credit);
}

bool Close(void* handle, bool keep) {
  std::unique_ptr<Movie> movie(static_cast<Movie*>(handle));
  const bool closed = movie->writer.Close();
  const bool made = keep && closed && MakeMovieStreamable(movie->temporary, movie->target);
  std::remove(movie->temporary.c_str());
  return made || !keep;
}

}  // namespace

void RND2_InstallMovieWriter() {
  LiMovieWriter writer;
  writer.open = Open;
  writer.frame = Frame;
  writer.close = Close;
  writer.texts = Texts;
  LiSetMovieWriter(writer);
}
