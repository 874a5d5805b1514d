#!/bin/bash
# Builds the small tree of tests/layers/fixture as the program's layers are
# built, first as it is, then once with each rule broken by one added line,
# and expects each broken build to fail with the line that names the rule.
#   layers_test.sh SOURCE_DIR WORK_DIR [cmake options...]
set -u
source_dir=$1
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
cp -r "$source_dir/tests/layers/fixture" "$work/tree"
log=$work/build.log

if ! cmake -S "$work/tree" -B "$work/build" -DLUMORA_SOURCE_DIR="$source_dir" \
    -DCMAKE_BUILD_TYPE=Debug "$@" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
build() { cmake --build "$work/build" >"$log" 2>&1; }
if ! build; then
    echo "the fixture does not build as it is:"
    cat "$log"
    exit 1
fi

# file | the line added at its end | what the build says about that line
cases=(
    'calendar/calendar.cpp|#include "planner/planner.h"|#include "planner/planner.h": calendar/ may not use planner/'
    'calendar/calendar.cpp|#include "report/report.h"|#include "report/report.h": calendar/ may not use report/'
    'calendar/calendar.cpp|#include "../planner/planner.h"|#include "../planner/planner.h": calendar/ may not use planner/'
    'calendar/calendar.h|#include <calendar/../planner/planner.h>|#include <calendar/../planner/planner.h>: calendar/ may not use planner/'
    'support/support.h|#include "../calendar/calendar.h"|#include "../calendar/calendar.h": support/ may not use calendar/'
    'planner/planner.cpp|#include "../calendar/calendar.h"|#include "../calendar/calendar.h": a folder is named from the top: "calendar/calendar.h"'
    'report/report.cpp|#include "../../outside.h"|#include "../../outside.h": report/ may use only the folders it is built on (report,support), each named from the top'
    'calendar/calendar.cpp|int planValue(); int fromPlanner() { return planValue(); }|calendar/ may not use planner/ (planValue())'
    'calendar/calendar.cpp|int reportValue(); int fromReport() { return reportValue(); }|calendar/ may not use report/ (reportValue())'
    'support/support.cpp|int calendarValue(); int fromCalendar() { return calendarValue(); }|support/ may not use calendar/ (calendarValue())'
)
status=0
for c in "${cases[@]}"; do
    IFS='|' read -r file line says <<<"$c"
    cp "$work/tree/$file" "$work/unbroken"
    echo "$line" >>"$work/tree/$file"
    expected="$file:$(wc -l <"$work/tree/$file"): $says"
    if build; then
        echo "FAILED: $file builds with \"$line\""
        status=1
    elif ! grep -qxF -- "$expected" "$log"; then
        echo "FAILED: $file with \"$line\" should say \"$expected\"; the build said:"
        cat "$log"
        status=1
    else
        echo "ok: $expected"
    fi
    cp "$work/unbroken" "$work/tree/$file"
done
if ! build; then
    echo "FAILED: the mended fixture does not build again:"
    cat "$log"
    status=1
fi
exit $status
