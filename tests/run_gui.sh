#!/usr/bin/env bash
# Runs one test binary on its own virtual X server: run_gui.sh DISPLAYNUM BINARY [ARGS...]
set -euo pipefail
num=$1; shift
exec xvfb-run --server-num="$num" -s "-screen 0 1600x1200x24 -nolisten tcp" "$@"
