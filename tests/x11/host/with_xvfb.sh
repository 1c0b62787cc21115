#!/bin/sh
# with_xvfb.sh [--no-shm] COMMAND...: runs COMMAND against an X server of its own. Xvfb chooses a free
# display number itself (-displayfd), so tests running in parallel never collide; --no-shm starts it
# without the MIT-SHM extension, so that the plain XPutImage path is the one taken.
set -u
extension=""
if [ "${1:-}" = "--no-shm" ]; then
  extension="-extension MIT-SHM"
  shift
fi
dir=$(mktemp -d)
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 $extension 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
while [ ! -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then
    echo "with_xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
