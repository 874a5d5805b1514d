#!/usr/bin/env bash
# Runs one test binary on a virtual X server of its own: run_gui.sh BINARY [ARGS...]
# The server picks a free display itself (-displayfd), so any number of runs can
# share a machine without racing for a display number.
set -euo pipefail
fifo_dir=$(mktemp -d)
trap 'exit 143' TERM INT
trap 'kill "${xpid:-}" 2>/dev/null || true; wait "${xpid:-}" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xpid=$!
if ! read -r -t 30 num <"$fifo_dir/display"; then
  echo "run_gui.sh: Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$num"
"$@"
