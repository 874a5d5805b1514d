#!/usr/bin/env bash
# The test run's print server in a checkout that only its owner may enter:
# DIR below a 0700 folder (as a clone into /root or into mktemp -d is) and
# with a blank in its path. A job must come out whole, the server's own
# folder must keep out everyone but the filters' group, and stop must leave
# nothing behind.
set -euo pipefail
# shellcheck source=tests/harness/script_test.sh
source "$(dirname "$0")/../harness/script_test.sh"
server=$source_dir/tests/print_server.sh
chmod 0700 "$top"
dir="$top/a checkout/print-server"
trap '"$server" stop "$dir" >/dev/null 2>&1 || true; rm -rf "$top"' EXIT

# Started with an ordinary user's PATH, which lacks /usr/sbin.
PATH=/usr/local/bin:/usr/bin:/bin "$server" start "$dir" >/dev/null
[ "$(stat -c %a "$dir")" = 700 ] || fail "$dir is $(stat -c %a "$dir")"
run=$(cat "$dir/run")
[ -d "$run" ] || fail "no server folder $run"
case $(stat -c %a "$run") in
  700 | 710) ;;
  *) fail "server folder $run is $(stat -c %a "$run")" ;;
esac
if [ "$(id -u)" = 0 ]; then
  [ "$(stat -c %G "$run")" = lp ] || fail "server folder $run is not lp's group"
fi

# A small PDF: the printer hands it on unchanged.
job="$top/job.pdf"
printf '%%PDF-1.4\n%% print server test %s\n%%%%EOF\n' "$$" >"$job"
CUPS_SERVER=$(cat "$dir/server") lp -d PDF "$job" >/dev/null
out="$run/out/PDF.pdf"
for _ in $(seq 300); do
  cmp -s "$job" "$out" && break
  sleep 0.1
done
if ! cmp -s "$job" "$out"; then
  cat "$dir/log/error_log" >&2 2>/dev/null || true
  fail "the job did not come out as $out"
fi

"$server" stop "$dir"
[ ! -e "$run" ] || fail "stop left $run"
[ ! -e "$dir/run" ] && [ ! -e "$dir/server" ] || fail "stop left the server's names in $dir"
# Start fails, and says why, when a program is missing or cupsd gives up.
fake="$top/fake"
mkdir "$fake"
printf '#!/bin/sh\necho "cupsd: cannot listen" >&2\nexit 1\n' >"$fake/cupsd"
chmod +x "$fake/cupsd"
missing_program() { env PATH=/nonexistent "$BASH" "$server" "$@"; }
cupsd_gives_up() { env PATH="$fake:$PATH" "$server" "$@"; }
for case in "missing_program|lpstat not found" "cupsd_gives_up|cupsd ended without answering"; do
  starter=${case%%|*}
  said=${case#*|}
  if "$starter" start "$dir" 2>"$top/said"; then
    fail "start succeeded where it should say \"$said\""
  fi
  grep -qF "print_server.sh: $said" "$top/said" || fail "start did not say \"$said\": $(cat "$top/said")"
  [ ! -e "$dir/run" ] && [ ! -e "$dir/server" ] || fail "a failed start left the server's names in $dir"
done
grep -qF "cupsd: cannot listen" "$top/said" || fail "start did not show what cupsd said"
echo "print server test passed"
