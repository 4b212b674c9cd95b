#!/usr/bin/env bash
# Runs each built test program once in one process with the order shuffled, all programs at once, so
# that state leaking from one test into another shows. The app tests each start the whole program,
# whose reward layer keeps process-wide state as the program does over its one run: they run one
# process per test, in the shuffled order. The seed is printed; set BG_SHUFFLE_SEED to repeat an
# order.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
seed=${BG_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "shuffled run, seed $seed"
root=$PWD
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
names=()
for exe in "build/$preset/tests/"*_tests; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  if [ "$name" = app_tests ]; then
    (cd "build/$preset/tests" && BG_SOURCE_DIR="$root" "./$name" --gtest_list_tests |
      awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}' |
      shuf --random-source=<(yes "$seed") |
      while read -r test; do
        BG_SOURCE_DIR="$root" "./$name" --gtest_filter="$test" --gtest_brief=1 || exit 1
      done >"$logs/$name.log" 2>&1) &
  else
    (cd "build/$preset/tests" && BG_SOURCE_DIR="$root" "./$name" --gtest_shuffle \
      --gtest_random_seed="$seed" --gtest_brief=1 >"$logs/$name.log" 2>&1) &
  fi
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "shuffled ${names[$i]} failed (seed $seed):"
    grep -E '^\[  FAILED  \]|Failure|ERROR|Sanitizer' "$logs/${names[$i]}.log" | head -40 || true
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "shuffled run passed"
