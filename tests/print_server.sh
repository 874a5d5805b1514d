#!/usr/bin/env bash
# A CUPS print server of the test run's own, with one printer "PDF" as its
# default destination. The server listens on a socket of its own only, so no
# other program's printers are seen and none of them is touched.
#   tests/print_server.sh start DIR       start it, wait until it answers
#   tests/print_server.sh printer DIR     (re)add "PDF", enabled, accepting,
#                                         default and with no job waiting
#   tests/print_server.sh stop DIR        stop it
#   tests/print_server.sh run DIR CMD...  run CMD with CUPS_SERVER set to it
#                                         (started and stopped around CMD
#                                         when it is not up already)
# Configuration and logs stay in DIR, which only its owner may enter. The
# socket, the printer, the spool, the server's state and the printed files
# lie in a folder of the server's own under the system temp folder, made by
# start, removed by stop and named in DIR/run: started as root, cupsd runs
# its filters as the user lp, who may not enter the folders above DIR (a
# home folder, or one made by mktemp -d, is 0700). That folder lets in lp's
# group and no one else.
# "PDF" keeps every job as the PDF file that the printing program sent, in
# out/PDF.pdf of that folder, so a test can read the printed text back.
set -euo pipefail

usage() {
  awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" >&2
  exit 2
}

[ $# -ge 2 ] || usage
cmd=$1
case $cmd in start | stop | printer | run) ;; *) usage ;; esac

# Debian keeps cupsd and lpadmin in /usr/sbin, which an ordinary user's
# PATH leaves out.
PATH=$PATH:/usr/sbin:/sbin
if [ "$cmd" != stop ]; then
  for program in cupsd lpadmin lpstat cancel; do
    if ! command -v "$program" >/dev/null; then
      echo "print_server.sh: $program not found (Debian packages cups-daemon, cups-client)" >&2
      exit 1
    fi
  done
fi
mkdir -p "$2"
dir=$(cd "$2" && pwd)
shift 2

# lpstat -r exits 0 whether or not a scheduler answers; only its words differ.
answers() {
  [ -f "$dir/server" ] &&
    [ "$(CUPS_SERVER=$(cat "$dir/server") LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}
answers_or_gone() { answers || ! running; }
running() { [ -f "$dir/cupsd.pid" ] && kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# Makes the server's own folder. As root it is under /tmp, whatever TMPDIR
# says, since lp has to reach it.
make_run_dir() {
  if [ "$(id -u)" = 0 ]; then
    run=$(mktemp -d /tmp/lumora-cups.XXXXXX)
    chgrp lp "$run"
    chmod 0710 "$run"
  else
    run=$(mktemp -d "${TMPDIR:-/tmp}/lumora-cups.XXXXXX")
  fi
  mkdir -p "$run"/{etc/ppd,spool/tmp,cache,state,out}
  echo "$run" >"$dir/run"
  echo "$run/cups.sock" >"$dir/server"
}

write_config() {
  # The configuration and the logs: the server's user's alone.
  chmod 0700 "$dir"
  mkdir -p "$dir"/log
  make_run_dir
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $run/etc
RequestRoot $run/spool
TempDir $run/spool/tmp
CacheDir $run/cache
StateDir $run/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
# The test printer writes its jobs to a file.
FileDevice Yes
EOF
  cat >"$dir/cupsd.conf" <<EOF
Listen $run/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel warn
MaxLogSize 0
ErrorPolicy abort-job
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # A PDF arrives and leaves unchanged: gziptoany copies what it is given.
  cat >"$dir/keep-pdf.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEPPDF.PPD"
*Manufacturer: "Lumora tests"
*Product: "(PDF keeper)"
*ModelName: "PDF keeper"
*ShortNickName: "PDF keeper"
*NickName: "PDF keeper"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
EOF
}

add_printer() {
  local log="$dir/log/lpadmin.out" run
  run=$(cat "$dir/run")
  export CUPS_SERVER
  CUPS_SERVER=$(cat "$dir/server")
  # lpadmin warns that printer drivers are deprecated; show it only on failure.
  if ! { lpadmin -p PDF -E -D "PDF printer" -v "file://$run/out/PDF.pdf" -P "$dir/keep-pdf.ppd" &&
    lpadmin -d PDF && cancel -a PDF; } >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
}

start() {
  # A server left by an interrupted run goes, and with it its jobs.
  stop
  rm -rf "$dir"/log
  write_config
  # Detached and with no inherited output, so a caller waiting for its
  # output to end (ctest) is not held by the daemon.
  setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  if ! wait_for 300 answers_or_gone || ! answers; then
    if running; then
      echo "print_server.sh: cupsd did not answer within 30 s" >&2
    else
      echo "print_server.sh: cupsd ended without answering" >&2
    fi
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    return 1
  fi
  add_printer
  echo "print server at $(cat "$dir/server"), default printer PDF"
}

stop() {
  if running; then
    local pid
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    if ! wait_for 100 eval '! kill -0 "$pid" 2>/dev/null'; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$dir/cupsd.pid" "$dir/server"
  if [ -f "$dir/run" ]; then
    local run
    run=$(cat "$dir/run")
    # Only a folder that start made, whatever the file says.
    case $run in */lumora-cups.*) rm -rf "$run" ;; esac
    rm -f "$dir/run"
  fi
}

case $cmd in
start) start ;;
stop) stop ;;
printer) add_printer ;;
run)
  [ $# -ge 1 ] || usage
  if ! running; then
    start >/dev/null
    trap stop EXIT
  fi
  CUPS_SERVER=$(cat "$dir/server") LUMORA_PRINT_SERVER_DIR=$dir "$@"
  ;;
esac
