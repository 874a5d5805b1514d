# Sourced by the tests of the scripts: the checkout as $source_dir, fail,
# and a scratch folder $top that goes at exit.
# shellcheck shell=bash
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
