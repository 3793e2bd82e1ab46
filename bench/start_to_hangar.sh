#!/usr/bin/env bash
# How long the game takes from its start to the hangar, the bundles already cached: the real program
# with its local server, in a window, run once to fill the cache and then RUNS times.
#   bench/start_to_hangar.sh build/release/bin/nimbrel [RUNS]
# The window needs a display; without one, SDL_VIDEODRIVER=offscreen draws to no screen.
set -euo pipefail

game=$(realpath "$1")
runs=${2:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The game logs each record it sends. The hangar's controller reports its start in the scene's first
# frame; the hangar is all there once the game has made what the server asked for it.
first_frame='"name":"HangarControllerStart"'
all_there='ReqAssetsCreateResult.*"id":"Hangar"'

# Prints the seconds from the start to each pattern's first line in the log, then ends the game.
run() {
  local log=$data/run.log started pid pattern
  started=$(date +%s.%N)
  ALSOFT_DRIVERS=null "$game" --data-dir "$data/game" --window 1280x720 >"$log" 2>&1 &
  pid=$!
  for pattern in "$@"; do
    until grep -q "$pattern" "$log"; do
      if ! kill -0 "$pid" 2>/dev/null; then
        echo "the game ended before the hangar" >&2
        tail -5 "$log" >&2
        return 1
      fi
      sleep 0.005
    done
    awk -v now="$(date +%s.%N)" -v started="$started" 'BEGIN { printf "%.3f ", now - started }'
  done
  echo
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "filling the cache: $(run "$all_there" | tr -d ' ')s"
for ((n = 1; n <= runs; ++n)); do
  read -r first all < <(run "$first_frame" "$all_there")
  echo "run $n: ${first}s to the hangar's first frame, ${all}s to all of it"
done
