#!/usr/bin/env bash
# tools/install-deps.sh by who runs it and what is missing: root installs,
# a user with sudo installs through it, a user without sudo installs nothing
# and names what is missing. The programs it calls are stand-ins here that
# write down how they were called.
# shellcheck disable=SC2016 # the stand-ins' variables are theirs
set -euo pipefail
# shellcheck source=tests/harness/script_test.sh
source "$(dirname "$0")/../harness/script_test.sh"
bin="$top/bin"
mkdir "$bin"
for program in bash cat dirname; do ln -s "$(command -v "$program")" "$bin/$program"; done
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in id 'echo "$FAKE_UID"'
stand_in dpkg '[ "$2" != "$FAKE_MISSING" ]'
stand_in apt-get 'echo "apt-get $*" >>"$FAKE_CALLS"'
sudo_stand_in() { stand_in sudo 'printf "sudo " >>"$FAKE_CALLS"; exec "$@"'; }

everything=$(cat "$source_dir/tools/packages-run.txt" "$source_dir/tools/packages.txt" | xargs)
install="apt-get install -y --no-install-recommends"
# uid | sudo | missing | arguments | exit code | calls (; between them) | what it says
cases=(
  "0|no|-|--always|0|apt-get update;$install $everything|"
  "0|no|xvfb||0|apt-get update;$install xvfb|"
  "0|no|-||0||"
  "1000|no|-|--always|0||nothing is missing"
  "1000|no|-||0||"
  "1000|no|xvfb||1||missing and there is no root or sudo to install them: xvfb"
  "1000|no|xvfb|--run|0||"
  "1000|no|libwxgtk3.2-dev|--run|1||install them: libwxgtk3.2-dev"
  "1000|yes|xvfb||0|sudo apt-get update;sudo $install xvfb|"
  "1000|yes|-|--always|0|sudo apt-get update;sudo $install $everything|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r uid sudo missing args code calls said <<<"$c"
  rm -f "$bin/sudo" "$top/calls"
  [ "$sudo" = yes ] && sudo_stand_in
  touch "$top/calls"
  rc=0
  # shellcheck disable=SC2086
  env -i PATH="$bin" FAKE_UID="$uid" FAKE_MISSING="$missing" FAKE_CALLS="$top/calls" \
    bash "$source_dir/tools/install-deps.sh" $args >"$top/out" 2>&1 || rc=$?
  what="uid $uid, sudo: $sudo, missing: $missing, arguments: '$args'"
  [ "$rc" = "$code" ] || fail "$what: exit code $rc, not $code: $(cat "$top/out")"
  [ "$(cat "$top/calls")" = "${calls//;/$'\n'}" ] || fail "$what: called $(cat "$top/calls")"
  [ -z "$said" ] || grep -qF "$said" "$top/out" || fail "$what: did not say \"$said\": $(cat "$top/out")"
done
echo "install-deps test passed"
