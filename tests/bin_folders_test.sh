#!/bin/bash
# Configures a second build folder and expects it to build its program in a
# folder of its own beside Data/, not in the one this build folder's tests
# and benchmarks run.
#   bin_folders_test.sh SOURCE_DIR THIS_FOLDERS_PROGRAM WORK_DIR
set -u
source_dir=$1
program=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
other=$work/other-build
if ! cmake -S "$source_dir" -B "$other" -DLUMORA_TESTS=OFF >"$work/configure.log" 2>&1; then
    cat "$work/configure.log"
    exit 1
fi
bin=$(sed -n 's/^LUMORA_BIN_DIR:PATH=//p' "$other/CMakeCache.txt")
status=0
if [ "$bin" = "$(dirname "$program")" ]; then
    echo "both build folders build the program as $program"
    status=1
fi
for dir in "$bin" "$(dirname "$program")"; do
    if [ "$(realpath -m "$dir/..")" != "$(realpath "$source_dir")" ]; then
        echo "$dir is not a folder beside Data/"
        status=1
    fi
done
[ $status -eq 0 ] && echo "this build folder runs $program, the other builds $bin/lumora"
# Configuring made the other's program folder; nothing was built in it.
rmdir --ignore-fail-on-non-empty "$bin"
rm -rf "$work"
exit $status
