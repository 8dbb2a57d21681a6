# Sourced by the build scripts: a build that would run out of disk stops at
# once with a clear message instead of failing somewhere in the middle.

# zol_free_kb <folder>: the free room, in kB, of the disk the folder is or
# will be on.
zol_free_kb() {
  local probe=$1
  while [ ! -d "$probe" ]; do probe=$(dirname "$probe"); done
  df -Pk "$probe" | awk 'NR == 2 { print $4 }'
}

# zol_need_room <build folder> <GB a full build takes>: fails unless the disk
# of the folder has room for what the build still has to write.
zol_need_room() {
  local folder=$1 full_gb=$2 have_kb used_kb=0 need_kb
  have_kb=$(zol_free_kb "$folder")
  if [ -d "$folder" ]; then
    used_kb=$(du -sk "$folder" 2>/dev/null | awk '{ print $1 }')
  fi
  need_kb=$((full_gb * 1024 * 1024 - used_kb))
  [ "$need_kb" -lt $((1024 * 1024)) ] && need_kb=$((1024 * 1024))
  if [ "$have_kb" -lt "$need_kb" ]; then
    echo "Not enough disk for the build in $folder: $((have_kb / 1024)) MB free, about $((need_kb / 1024)) MB needed." >&2
    echo "Free some room, or build elsewhere (ZOL_BUILD_DIR, ZOL_FUZZ_BUILD_DIR)." >&2
    exit 1
  fi
}

# zol_explain_failed_build <build folder>: after a failed build, says when the
# disk is full, which the compiler's own message may hide among others; the
# build's failure stands.
zol_explain_failed_build() {
  local have_kb
  have_kb=$(zol_free_kb "$1")
  if [ "$have_kb" -lt $((256 * 1024)) ]; then
    echo "The build failed with the disk of $1 full ($((have_kb / 1024)) MB free)." >&2
  fi
  exit 1
}
