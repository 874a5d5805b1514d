#!/usr/bin/env bash
# Builds the plan file fuzz target with clang in build-fuzz and runs it:
#   tools/fuzz.sh [RUNS] [libFuzzer options...]
# RUNS defaults to 20000 inputs. Seeds come from fuzz/corpus/; inputs the
# fuzzer finds are kept in build-fuzz/corpus/, a crash in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
shift $(( $# > 0 ? 1 : 0 ))

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLUMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target plan_file_fuzz

mkdir -p build-fuzz/corpus
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec build-fuzz/fuzz/plan_file_fuzz -runs="$runs" -artifact_prefix=build-fuzz/ \
  "$@" build-fuzz/corpus fuzz/corpus
