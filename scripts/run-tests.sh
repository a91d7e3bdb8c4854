#!/usr/bin/env bash
# Builds everything and runs every test: unit and end-to-end tests in the test build, then the
# unit tests again in the optimised Release build and under the address and undefined-behaviour
# sanitizers. Warnings are errors here, in every build. The builds have folders of their own:
# build/ is the player's (make run), whose options these must not change.
# Every stage runs even when one before it failed; the failures are listed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
failed=()

# stage NAME COMMAND...: runs the command, and notes NAME when it fails.
stage() {
  local name=$1
  shift
  echo "== $name =="
  "$@" || failed+=("$name")
}

configure_and_build() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -DVR_WERROR=ON "$@" >/dev/null && cmake --build "$folder" -j"$jobs"
}

stage "test build" configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
# What packagers build: the optimiser sees more, and warns about more.
stage "Release build" configure_and_build build-release -DCMAKE_BUILD_TYPE=Release
stage "sanitizer build" configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVR_SANITIZE=ON -DVR_BENCH=OFF
# The game alone must still configure where the test and benchmark frameworks are missing.
stage "configure without the test frameworks" cmake -S . -B build-minimal \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE

# The end-to-end tests start X servers of their own; anything else that wants a display
# gets this one.
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb takes a free display and writes its number once it accepts clients; a server that
  # cannot start closes the pipe without a word. -noreset: a server resetting after its last
  # client refuses the next one for a moment, and the tests come and go all the time.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  number=""
  read -r -t 60 number <"$fifo" || true
  rm -f "$fifo"
  if [ -n "$number" ]; then
    export DISPLAY=:$number
  else
    echo "run-tests.sh: Xvfb did not start" >&2
    failed+=("Xvfb")
  fi
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

stage "tests" ctest --test-dir build-test --output-on-failure --no-tests=error -j"$jobs"
stage "unit tests in the Release build" ctest --test-dir build-release --output-on-failure --no-tests=error -j"$jobs" -L unit
stage "unit tests under the sanitizers" ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -L unit

if [ ${#failed[@]} -gt 0 ]; then
  echo "run-tests.sh: failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "run-tests.sh: every stage passed"
