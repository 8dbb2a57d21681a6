#include "base/MovieFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include <lqt/colormodels.h>
#include <lqt/lqt.h>
#include <lqt/lqt_codecinfo.h>

namespace {

struct CodecList {
  lqt_codec_info_t** list = nullptr;
  ~CodecList() {
    if (list) lqt_destroy_codec_info(list);
  }
};

std::string Text(const char* text) { return text ? text : ""; }

// The offsets of the top-level "moov" and "mdat" boxes.
void FindTopBoxes(const std::string& path, MovieFileInfo* info) {
  std::ifstream file(path, std::ios::binary);
  std::int64_t at = 0;
  for (int boxes = 0; file && boxes < 1000; ++boxes) {
    unsigned char head[16] = {};
    file.seekg(at);
    if (!file.read(reinterpret_cast<char*>(head), 8)) return;
    std::uint64_t size = (std::uint64_t{head[0]} << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    if (size == 1) {
      if (!file.read(reinterpret_cast<char*>(head + 8), 8)) return;
      size = 0;
      for (int i = 8; i < 16; ++i) size = (size << 8) | head[i];
    }
    const std::string type(reinterpret_cast<const char*>(head + 4), 4);
    if (type == "moov" && info->headerOffset < 0) info->headerOffset = at;
    if (type == "mdat" && info->dataOffset < 0) info->dataOffset = at;
    if (size < 8) return;
    at += static_cast<std::int64_t>(size);
  }
}

}  // namespace

struct MovieFileWriter::Track {
  quicktime_t* file = nullptr;
  int width = 0, height = 0, duration = 0;
  std::vector<unsigned char*> rows;
  std::vector<std::uint8_t> frame;
  std::string info, name, copyright;
};

int MovieFrameDuration(int framesPerSecond) { return kMovieTimeScale / (framesPerSecond < 1 ? 1 : framesPerSecond); }

MovieFileWriter::MovieFileWriter() = default;

MovieFileWriter::~MovieFileWriter() {
  if (track_ && track_->file) quicktime_close(track_->file);
}

bool MovieFileWriter::IsOpen() const { return track_ && track_->file; }

bool MovieFileWriter::Open(const std::string& path, int width, int height, const std::string& codec, int frameDuration,
                           std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    if (track_ && track_->file) quicktime_close(track_->file);
    track_.reset();
    std::remove(path.c_str());
    return false;
  };
  if (IsOpen()) return fail("a movie is already being written");
  constexpr int kLargest = 16384;
  if (width < 1 || height < 1 || width > kLargest || height > kLargest) return fail("frame size out of range");
  if (codec.size() != 4) return fail("codec \"" + codec + "\" is not a four-character code");
  CodecList codecs;
  std::string fourcc = codec;
  codecs.list = lqt_find_video_codec(fourcc.data(), 1);
  if (!codecs.list || !codecs.list[0]) return fail("no encoder for codec \"" + codec + "\"");
  track_ = std::make_unique<Track>();
  track_->file = lqt_open_write(path.c_str(), LQT_FILE_QT);
  if (!track_->file) return fail("the file cannot be created");
  if (lqt_add_video_track(track_->file, width, height, frameDuration, kMovieTimeScale, codecs.list[0]) != 0)
    return fail("the video track cannot be made");
  lqt_set_cmodel(track_->file, 0, BC_RGB888);
  track_->width = width;
  track_->height = height;
  track_->duration = frameDuration;
  track_->rows.resize(static_cast<std::size_t>(height));
  frames_ = 0;
  return true;
}

bool MovieFileWriter::SetVirtualReality(int kind, int columns, int rows) {
  if (!IsOpen() || (kind != 1 && kind != 2) || columns < 1 || rows < 1) return false;
  if (lqt_qtvr_set_type(track_->file, kind == 1 ? QTVR_OBJ : QTVR_PAN, track_->width, track_->height,
                        track_->duration, kMovieTimeScale, 0) != 0)
    return false;
  lqt_qtvr_set_columns(track_->file, columns);
  lqt_qtvr_set_rows(track_->file, rows);
  return true;
}

bool MovieFileWriter::AddFrame(const std::uint8_t* rgb, int stride) {
  if (!IsOpen() || !rgb || stride < track_->width * 3) return false;
  // The library takes rows it may not change; the frame is copied once, into
  // a buffer of the track's own, whose rows are handed over.
  const std::size_t row = static_cast<std::size_t>(track_->width) * 3;
  track_->frame.resize(row * static_cast<std::size_t>(track_->height));
  for (int y = 0; y < track_->height; ++y) {
    std::uint8_t* to = track_->frame.data() + row * static_cast<std::size_t>(y);
    std::memcpy(to, rgb + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y), row);
    track_->rows[static_cast<std::size_t>(y)] = to;
  }
  const std::int64_t time = static_cast<std::int64_t>(frames_) * track_->duration;
  if (lqt_encode_video(track_->file, track_->rows.data(), 0, time) != 0) return false;
  ++frames_;
  return true;
}

void MovieFileWriter::SetUserData(const std::string& info, const std::string& name, const std::string& copyright) {
  if (!IsOpen()) return;
  track_->info = info;
  track_->name = name;
  track_->copyright = copyright;
  if (!info.empty()) quicktime_set_info(track_->file, track_->info.data());
  if (!name.empty()) quicktime_set_name(track_->file, track_->name.data());
  if (!copyright.empty()) quicktime_set_copyright(track_->file, track_->copyright.data());
}

bool MovieFileWriter::Close() {
  if (!IsOpen()) return false;
  const int result = quicktime_close(track_->file);
  track_->file = nullptr;
  track_.reset();
  return result == 0;
}

bool MakeMovieStreamable(const std::string& from, const std::string& to) {
  std::string in = from, out = to;
  if (quicktime_make_streamable(in.data(), out.data()) == 0) return true;
  std::remove(to.c_str());
  return false;
}

bool ReadMovieFileInfo(const std::string& path, MovieFileInfo* info) {
  std::string signed_path = path;
  if (!info || !quicktime_check_sig(signed_path.data())) return false;
  quicktime_t* file = quicktime_open(path.c_str(), 1, 0);
  if (!file) return false;
  *info = MovieFileInfo{};
  if (quicktime_video_tracks(file) > 0) {
    info->frames = static_cast<int>(quicktime_video_length(file, 0));
    info->width = quicktime_video_width(file, 0);
    info->height = quicktime_video_height(file, 0);
    info->timeScale = lqt_video_time_scale(file, 0);
    int constant = 0;
    info->frameDuration = lqt_frame_duration(file, 0, &constant);
    info->codec = Text(quicktime_video_compressor(file, 0));
  }
  const int vr = lqt_is_qtvr(file);
  info->vrKind = vr == QTVR_OBJ ? 1 : vr == QTVR_PAN ? 2 : 0;
  if (info->vrKind) {
    info->vrColumns = lqt_qtvr_get_columns(file);
    info->vrRows = lqt_qtvr_get_rows(file);
  }
  info->info = Text(quicktime_get_info(file));
  info->name = Text(quicktime_get_name(file));
  info->copyright = Text(quicktime_get_copyright(file));
  quicktime_close(file);
  FindTopBoxes(path, info);
  return true;
}

std::vector<std::uint8_t> ReadMovieFrame(const std::string& path, int frame) {
  std::vector<std::uint8_t> pixels;
  quicktime_t* file = quicktime_open(path.c_str(), 1, 0);
  if (!file) return pixels;
  if (quicktime_video_tracks(file) > 0 && frame >= 0 && frame < quicktime_video_length(file, 0)) {
    const int width = quicktime_video_width(file, 0), height = quicktime_video_height(file, 0);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    pixels.resize(row * static_cast<std::size_t>(height));
    std::vector<unsigned char*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + row * static_cast<std::size_t>(y);
    lqt_set_cmodel(file, 0, BC_RGB888);
    quicktime_set_video_position(file, frame, 0);
    if (lqt_decode_video(file, rows.data(), 0) != 0) pixels.clear();
  }
  quicktime_close(file);
  return pixels;
}
