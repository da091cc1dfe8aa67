#!/usr/bin/env bash
# Prints the order letter through a real print server: a private scheduler (cupsd) on a socket of
# its own, with a raw queue whose backend captures each job into a file. Checks that the job holds
# the exact UTF-8 letter and that a letter printed to a file holds the same bytes, that a queue that
# is stopped or refuses jobs is not ready, that the default destination is used when
# CATALOG_PRINTER is unset, and that the printer notice names the reason for each queue that is not
# ready (and for no server at all). Run as root, the scheduler runs its backends as the user lp;
# run as anyone else, it runs them as that user. Fails when the scheduler cannot be started.
# Usage: bash tests/printing/cups_queue.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: cups_queue.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
unit_tests="$build_dir/unit_tests"
expected="$source_dir/tests/golden/order_letter.utf8.txt"

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${root:-}" ] && [ -f "$root/log/error_log" ]; then
    echo "--- scheduler log ---" >&2
    tail -n 40 "$root/log/error_log" >&2
  fi
  exit 1
}

[ -x "$unit_tests" ] || fail "$unit_tests is not built"
[ -f "$expected" ] || fail "$expected is missing"
for tool in cupsd lpadmin lpstat cupsenable cupsdisable cupsaccept cupsreject; do
  command -v "$tool" >/dev/null || PATH="$PATH:/usr/sbin:/sbin"
  command -v "$tool" >/dev/null || fail "$tool is not installed (cups-daemon, cups-client)"
done
# The print server's program folder, as its installation reports it.
command -v cups-config >/dev/null || fail "cups-config is not installed (libcups2-dev)"
server_bin=$(cups-config --serverbin)
data_dir=$(cups-config --datadir)
[ -x "$server_bin/daemon/cups-exec" ] ||
  fail "$server_bin/daemon/cups-exec is missing (cups-daemon)"

# In /tmp rather than $TMPDIR: the scheduler's socket path must stay short, and when the test runs
# as root the user lp must reach the capture folder.
root=$(mktemp -d /tmp/catalog-cups.XXXXXX)
cupsd_pid=
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap cleanup EXIT

# Who the scheduler runs its backends as: lp when it starts as root (a root scheduler never runs
# them as root), otherwise the user who starts it, which is all an unprivileged scheduler can do.
if [ "$(id -u)" -eq 0 ]; then
  run_user=lp run_group=lp system_group=root
else
  run_user=$(id -un) run_group=$(id -gn)
  system_group=$run_group
fi

# The scheduler's user must reach the capture folder; the configuration stays its starter's.
chmod 755 "$root"
mkdir -p "$root/etc" "$root/cache" "$root/state" "$root/spool" "$root/spool/tmp" "$root/log" \
  "$root/capture" "$root/home"
chmod 1777 "$root/capture"
socket="$root/cups.sock"

# The private scheduler's program folder holds only what it runs: cups-exec, the server's own
# program that starts each backend as the job's user (linked, so it stays the server's), and a
# backend that captures each job. A raw queue runs no filter and the web interface is off, so no
# other program of the server's folder is used, and one that only root may read there changes
# nothing.
mkdir -p "$root/serverbin/daemon" "$root/serverbin/backend"
ln -s "$server_bin/daemon/cups-exec" "$root/serverbin/daemon/cups-exec"
cat >"$root/serverbin/backend/capture" <<BACKEND
#!/bin/sh
# Without arguments: describe the device. Otherwise copy the job (stdin, or the file in \$6).
if [ \$# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture"'
  exit 0
fi
out="$root/capture/job-\$1.tmp"
if [ -n "\$6" ]; then cat "\$6" >"\$out"; else cat >"\$out"; fi
mv "\$out" "$root/capture/job-\$1"
exit 0
BACKEND
chmod 755 "$root/serverbin/backend/capture"

cat >"$root/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $socket
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cat >"$root/etc/cups-files.conf" <<CONF
User $run_user
Group $run_group
SystemGroup $system_group
ServerRoot $root/etc
ServerBin $root/serverbin
DataDir $data_dir
CacheDir $root/cache
StateDir $root/state
RequestRoot $root/spool
TempDir $root/spool/tmp
LogFilePerm 0644
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
Printcap $root/etc/printcap
FileDevice No
CONF

# Clients (lpadmin, lpstat, the program) talk to this scheduler only.
export CUPS_SERVER="$socket"
export CUPS_SERVERROOT="$root/etc"
export HOME="$root/home"
unset LPDEST PRINTER CATALOG_PRINTER CATALOG_CUPS_TEST_QUEUE CATALOG_CUPS_EXPECT_READY \
  CATALOG_CUPS_EXPECT_REASON CATALOG_CUPS_FILE_COPY

cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 1 100); do
  [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || { cat "$root/log/cupsd.out" >&2; fail "cupsd did not start"; }
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { cat "$root/log/cupsd.out" >&2; fail "cupsd does not answer on $socket"; }

# A raw queue: no filter runs, so the backend receives the document exactly as the program sent
# it. (This version warns that raw queues are deprecated; they still work.)
# A version that refuses "-m raw" makes a queue without a model, which is raw as well.
lpadmin -p CAPTURE -v capture:/ -m raw -E 2>"$root/log/lpadmin.out" ||
  lpadmin -p CAPTURE -v capture:/ -E 2>>"$root/log/lpadmin.out" ||
  { cat "$root/log/lpadmin.out" >&2; fail "the raw queue could not be created"; }

# Waits until the scheduler has finished every job and returns the newest captured job's file.
wait_for_jobs() {
  for _ in $(seq 1 200); do
    if [ -z "$(lpstat -o 2>/dev/null)" ]; then
      return 0
    fi
    sleep 0.05
  done
  fail "the print jobs did not complete: $(lpstat -o)"
}

run_cases() {
  # $1: the gtest filter; the rest: environment assignments.
  local filter=$1
  shift
  env "$@" "$unit_tests" --gtest_filter="$filter" --gtest_brief=1 >"$root/log/unit.out" 2>&1 ||
    { cat "$root/log/unit.out" >&2; fail "unit_tests $filter ($*)"; }
  if grep -q 'SKIPPED' "$root/log/unit.out" || ! grep -q 'PASSED  \] [1-9]' "$root/log/unit.out"; then
    cat "$root/log/unit.out" >&2
    fail "unit_tests $filter ran no case ($*)"
  fi
}

captured_jobs() { find "$root/capture" -name 'job-*' ! -name '*.tmp' | sort; }

echo "1. the letter through cups:CAPTURE, and the same letter to a file"
run_cases 'CupsPrinting.*' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CATALOG_CUPS_FILE_COPY="$root/letter.txt"
wait_for_jobs
jobs=$(captured_jobs)
[ "$(echo "$jobs" | grep -c .)" -eq 1 ] || fail "expected one captured job, got: $jobs"
cmp "$jobs" "$expected" || {
  diff <(od -c "$expected") <(od -c "$jobs") | sed -n 1,20p >&2
  fail "the captured job differs from the expected UTF-8 letter"
}
cmp "$root/letter.txt" "$jobs" || fail "the letter printed to a file differs from the job"
rm -f "$root/capture"/job-* "$root/letter.txt"

echo "1a. without a default destination, CATALOG_PRINTER unset is not ready"
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE= \
  CATALOG_CUPS_EXPECT_READY=0 \
  "CATALOG_CUPS_EXPECT_REASON=The print server has no default printer: set CATALOG_PRINTER=cups:NAME."

echo "2. the default destination, CATALOG_PRINTER unset"
lpadmin -d CAPTURE
run_cases 'CupsPrinting.*' CATALOG_CUPS_TEST_QUEUE=
wait_for_jobs
jobs=$(captured_jobs)
[ "$(echo "$jobs" | grep -c .)" -eq 1 ] || fail "expected one job on the default destination"
cmp "$jobs" "$expected" || fail "the default destination's job differs from the expected letter"
rm -f "$root/capture"/job-*

echo "3. a stopped queue is not ready"
cupsdisable CAPTURE
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CATALOG_CUPS_EXPECT_READY=0 "CATALOG_CUPS_EXPECT_REASON=The printer CAPTURE is stopped."
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE= \
  CATALOG_CUPS_EXPECT_READY=0 "CATALOG_CUPS_EXPECT_REASON=The printer CAPTURE is stopped."
cupsenable CAPTURE

echo "4. a queue that refuses jobs is not ready"
cupsreject CAPTURE
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CATALOG_CUPS_EXPECT_READY=0 "CATALOG_CUPS_EXPECT_REASON=The printer CAPTURE does not accept jobs."
cupsdisable CAPTURE
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CATALOG_CUPS_EXPECT_READY=0 \
  "CATALOG_CUPS_EXPECT_REASON=The printer CAPTURE is stopped and does not accept jobs."
cupsenable CAPTURE
cupsaccept CAPTURE
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CATALOG_CUPS_EXPECT_READY=1 CATALOG_CUPS_EXPECT_REASON=

echo "5. a queue that does not exist is not ready"
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=NO_SUCH_QUEUE \
  CATALOG_CUPS_EXPECT_READY=0 \
  "CATALOG_CUPS_EXPECT_REASON=The print server has no printer named NO_SUCH_QUEUE."

echo "6. no print server running is not ready, and the reason says how to print to a file"
run_cases 'CupsPrinting.ReadinessFollowsTheQueue' CATALOG_CUPS_TEST_QUEUE=CAPTURE \
  CUPS_SERVER=/nonexistent/cups.sock CATALOG_CUPS_EXPECT_READY=0 \
  "CATALOG_CUPS_EXPECT_REASON=No print server at /nonexistent/cups.sock: set CATALOG_PRINTER=file:PATH."

[ -z "$(captured_jobs)" ] || fail "a queue that was not ready received a job"
echo "PASS"
