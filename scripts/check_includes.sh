#!/usr/bin/env bash
# Fails when a folder of src/platform/ includes a folder on a higher floor. A folder may include its
# own floor and the floors below it. Every folder of src/platform/ must be listed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors, lowest first.
floors=(
  "core"
  "data text"
  "system input net physics tween media"
  "render"
  "anim ui"
  "driver java"
)

declare -A floor_of
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do floor_of[$folder]=$i; done
done

status=0
for dir in src/platform/*/; do
  folder=$(basename "$dir")
  if [[ -z "${floor_of[$folder]+set}" ]]; then
    echo "check_includes: src/platform/$folder/ is on no floor; add it to scripts/check_includes.sh" >&2
    status=1
    continue
  fi
  own=${floor_of[$folder]}
  while IFS=: read -r file line target; do
    if [[ -z "${floor_of[$target]+set}" ]]; then
      echo "$file:$line: includes platform/$target/, which is on no floor" >&2
      status=1
    elif (( floor_of[$target] > own )); then
      echo "$file:$line: platform/$folder/ includes platform/$target/, a higher floor" >&2
      status=1
    fi
  done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]platform/[a-z0-9_]+/' "$dir" |
             sed -E 's#^([^:]+):([0-9]+):.*platform/([a-z0-9_]+)/$#\1:\2:\3#')
done
if (( status == 0 )); then echo "check_includes: platform floors hold"; fi
exit $status
