#!/usr/bin/env bash
# Checks that the commands the README gives a newcomer (its first code block, on its first screen)
# are the commands CI runs (.ci/run), so the README never promises what CI does not try. The order
# may differ: CI runs the test command last, so that ctest's summary line ends its log. Prints
# the two lists when they differ; exits 1 then.
set -euo pipefail
cd "$(dirname "$0")/.."

# the command of each line of the README's block, without its comment
readme=$(awk '
  /^```/ { if (block) exit; block = 1; next }
  block { sub(/[ \t]*#.*/, ""); if ($0 != "") print }
' README.md | sort)
# the make commands .ci/run runs
ci=$(grep -E '^[[:space:]]*make[[:space:]]' .ci/run | sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' | sort)

if [ -z "$readme" ]; then
  echo "check-readme-commands: README.md has no command block" >&2
  exit 1
fi
if [ "$readme" != "$ci" ]; then
  echo "check-readme-commands: the README's commands are not the ones .ci/run runs" >&2
  echo "README.md:" >&2
  echo "$readme" | sed 's/^/  /' >&2
  echo ".ci/run:" >&2
  echo "$ci" | sed 's/^/  /' >&2
  exit 1
fi
