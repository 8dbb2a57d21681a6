/*
 * Searches the null-ended list of codecs found for "jpeg" for one that encodes, and frees the list
 * before returning.
 */
#include "base/QuickTime.h"

#include <lqt/lqt.h>
#include <lqt/lqt_codecinfo.h>

bool IsQuickTimeAvailable() {
  lqt_codec_info_t** found = lqt_find_video_codec_by_name("jpeg");
  if (!found) return false;
  bool encodes = false;
  for (lqt_codec_info_t** info = found; *info; ++info)
    if ((*info)->direction == LQT_DIRECTION_ENCODE || (*info)->direction == LQT_DIRECTION_BOTH) encodes = true;
  lqt_destroy_codec_info(found);
  return encodes;
}
