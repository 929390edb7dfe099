#!/usr/bin/env bash
# Runs ctest in the current build folder with the given arguments and prints its report so that
# it reads on an 80-column terminal:
#   - progress: one line rewritten in place on a terminal; elsewhere (CI, a log file) one short
#     line for every tenth of the run;
#   - every failing test in full, with its output, as it ends;
#   - the lists of tests that failed or did not run, each skipped test with its one-line reason;
#   - ctest's summary line ("N% tests passed, ..."), unchanged, as the last line.
# The exit status is ctest's.
set -uo pipefail

tty=0
cols=80
if [ -t 1 ]; then
  tty=1
  cols=$(tput cols 2>/dev/null || echo 80)
fi

ctest --output-on-failure --no-label-summary "$@" 2>&1 | awk -v tty="$tty" -v cols="$cols" '
# the progress line goes before anything else is printed
function clear_progress() {
  if (shown) {
    printf "\r\033[K"
    shown = 0
  }
}
function progress(done, total, name,    line, percent) {
  percent = int(done * 100 / total)
  if (tty) {
    line = sprintf("[%d/%d %3d%%] %s", done, total, percent, name)
    if (length(line) > cols - 1) {
      line = substr(line, 1, cols - 1)
    }
    printf "\r\033[K%s", line
    shown = 1
  } else if (int(percent / 10) > decile) {
    decile = int(percent / 10)
    printf "tests: %d of %d run (%d%%)\n", done, total, percent
  }
  fflush()
}
/^ *Start +[0-9]+: / { next }
/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
  split($1, count, "/")
  name = $0
  sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", name)
  sub(/ .*/, "", name)
  if ($0 ~ / Passed +[0-9.]+ sec$/ || $0 ~ /\*\*\*Skipped +[0-9.]+ sec$/) {
    progress(count[1], count[2], name)
    next
  }
  # a failure: printed with the output that follows it
  clear_progress()
  print
  fflush()
  next
}
/^[0-9]+% tests passed, / { summary = $0; closing = 1; next }
closing {
  # what ctest adds after its summary: the exit status and the test log say as much
  if ($0 ~ /^Errors while running CTest/ || $0 ~ /^Output from these tests are in: / ||
      $0 ~ /^Use "--rerun-failed --output-on-failure"/) {
    next
  }
  tail[++ntail] = $0
  next
}
{
  clear_progress()
  print
  fflush()
}
# the reason each skipped test gave (the line after its "Skipped"), from the run'"'"'s log
function read_skip_reasons(file,    line, test, take) {
  while ((getline line < file) > 0) {
    if (line ~ /^[0-9]+\/[0-9]+ Test: /) {
      test = line
      sub(/^[0-9]+\/[0-9]+ Test: /, "", test)
    } else if (take) {
      reason[test] = line
      take = 0
    } else if (line ~ /: Skipped$/) {
      take = 1
    }
  }
  close(file)
}
END {
  clear_progress()
  read_skip_reasons("Testing/Temporary/LastTest.log")
  for (i = 1; i <= ntail; i++) {
    if (tail[i] == "" && (i == 1 || tail[i - 1] == "")) {
      continue
    }
    line = tail[i]
    if (line ~ /\(Skipped\)$/) {
      test = line
      sub(/^[ \t]*[0-9]+ - /, "", test)
      sub(/ \(Skipped\)$/, "", test)
      if (test in reason) {
        line = line ": " reason[test]
      }
    }
    print line
  }
  if (summary != "") {
    if (ntail > 0 && line != "") {
      print ""
    }
    print summary
  }
}'
status=${PIPESTATUS[0]}
exit "$status"
