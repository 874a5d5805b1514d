#!/usr/bin/env bash
# .ci/run's steps, with stand-ins for the scripts it runs: each step says
# what it is before it runs, a failing step is the last one run and the
# last line names it, and the fuzzer's many lines stay in a file unless it
# fails, when its last lines are shown.
set -euo pipefail
# shellcheck source=tests/harness/script_test.sh
source "$(dirname "$0")/../harness/script_test.sh"
tree="$top/checkout"
mkdir -p "$tree/.ci" "$tree/tools" "$tree/tests"
cp "$source_dir/.ci/run" "$tree/.ci/run"
# Says how it was called, fails when that is FAKE_FAIL; the fuzzer also
# writes as much as the real one does.
cat >"$top/stand-in" <<'EOF2'
#!/bin/sh
what="$(basename "$0") $*"
echo "ran $what"
if [ "$(basename "$0")" = fuzz.sh ]; then
  for i in $(seq 200); do echo "fuzzer line $i"; done
fi
[ "$what" != "$FAKE_FAIL" ] || exit 3
EOF2
chmod +x "$top/stand-in"
for s in tools/install-deps.sh tools/test.sh tools/fuzz.sh tests/run_gui.sh; do
  ln -s "$top/stand-in" "$tree/$s"
done

ci() {
  rm -rf "$tree/build-fuzz"
  rc=0
  FAKE_FAIL=$1 bash "$tree/.ci/run" >"$top/out" 2>&1 || rc=$?
}

# Every step passes: each ran after its header, the fuzzer's lines are in its file only.
ci none
[ "$rc" = 0 ] || fail "all passing: exit code $rc: $(cat "$top/out")"
mapfile -t ran < <(sed -n 's/^ran //p' "$top/out")
[ "${#ran[@]}" -ge 5 ] || fail "only ${#ran[@]} steps ran: $(cat "$top/out")"
out=$(cat "$top/out")
prev=
while IFS= read -r line; do
  case $line in
  "== "*) prev=header ;;
  "ran "*)
    [ "$prev" = header ] || fail "\"$line\" came without a header of its own: $out"
    prev=ran
    ;;
  *) fail "unexpected line \"$line\" in a passing run" ;;
  esac
done <<<"$out"
! grep -q "fuzzer line" "$top/out" || fail "the fuzzer's output is in the log"
[ "$(grep -c "fuzzer line" "$tree/build-fuzz/fuzz.log")" = 200 ] || fail "the fuzzer's output is not in its file"

# Each step failing in turn: the run stops there and its last line names it.
for failing in "${ran[@]}"; do
  ci "$failing"
  [ "$rc" != 0 ] || fail "$failing failed, the run passed"
  [ "$(sed -n 's/^ran //p' "$top/out" | tail -n 1)" = "$failing" ] || fail "$failing failed, the run went on"
  header=$(grep '^== ' "$top/out" | tail -n 1)
  last=$(tail -n 1 "$top/out")
  case $last in *"${header#== }"*) ;; *) fail "$failing failed, the last line \"$last\" does not name \"$header\"" ;; esac
  if [ "${failing%% *}" = fuzz.sh ]; then
    grep -qx "fuzzer line 200" "$top/out" || fail "the fuzzer failed and its last line is not shown"
    ! grep -qx "fuzzer line 1" "$top/out" || fail "the fuzzer failed and all its lines are shown"
  fi
done
echo "CI steps test passed"
