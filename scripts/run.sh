#!/usr/bin/env bash
# Builds and runs the game, with the stand-in back-end beside it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
bin=build/release
backend_pid=""
if [ -x "$bin/tools/standin_backend" ]; then
  "$bin/tools/standin_backend" --port "${STANDIN_PORT:-18080}" --data tools/data &
  backend_pid=$!
  trap 'kill "$backend_pid" 2>/dev/null || true' EXIT
fi
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless." >&2
  args=(--headless "${args[@]}")
fi
"$bin/src/app/bubblegame" --assets assets "${args[@]}"
