#!/usr/bin/env bash
# The text editor opening RTF texts, shown on an X server (Xvfb) until painted, against the
# same text set plain into the same editor: the reports the benchmark writes and a 1 MB
# document written by pandoc. Then, for information, whole processes converting that document
# to plain text: ours against unrtf --text and pandoc -f rtf -t plain.
# Needs the Debian packages pandoc, unrtf, xvfb and xauth. Usage: bench/rtf_bench.sh [megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
megabytes=${1:-1}
work=build-bench/rtf
mkdir -p "$work"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON >/dev/null
cmake --build build-bench -j4 --target bench_rtf_bench >/dev/null

# A report-like document: headings, styled words, lists, a table and text beyond Latin 1.
python3 - "$work/source.md" "$megabytes" <<'PY'
import sys
path, mb = sys.argv[1], float(sys.argv[2])
part = """## Student {n}

Maria worked **very hard** this term and her *reading* has improved. She wrote a \u201cwonderful\u201d
story \u2014 full of ideas \u2014 about a caf\u00e9 in Z\u00fcrich, and her ***spelling*** is now
`consistent`. Greek \u03b1\u03b2\u03b3, Russian \u041f\u0440\u0438\u0432\u0435\u0442.

- Reads fluently
- Asks **good** questions

| Subject | Mark |
|---------|------|
| Reading | A    |
| Maths   | B+   |

"""
out, n = [], 0
size = 0
while size < mb * 1024 * 1024 / 3.3:
    s = part.format(n=n)
    out.append(s)
    size += len(s.encode())
    n += 1
open(path, "w").write("# Class report\n\n" + "".join(out))
PY
pandoc -s "$work/source.md" -t rtf -o "$work/bench.rtf"
bytes=$(stat -c %s "$work/bench.rtf")

echo "input: $bytes bytes of RTF written by pandoc"
# The editor on an X server, as the teacher sees it; no other platform should be picked.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench_rtf_bench 11 "$work/bench.rtf"

# The best of five runs of a command, in microseconds.
best_of() {
  local best="" start end us
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$@" >"$work/out.txt" 2>/dev/null
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "$best"
}

# For information, whole processes, start-up included, runs of each in turn: ours converting the
# file to text, against unrtf and pandoc; and how many characters of text each gives.
ours_p=$(best_of build-bench/bench_rtf_bench --text "$work/bench.rtf")
ours_c=$(wc -m <"$work/out.txt")
unrtf_p=$(best_of unrtf --text "$work/bench.rtf")
unrtf_c=$(wc -m <"$work/out.txt")
pandoc_p=$(best_of pandoc -f rtf -t plain "$work/bench.rtf")
pandoc_c=$(wc -m <"$work/out.txt")
awk -v o="$ours_p" -v u="$unrtf_p" -v p="$pandoc_p" -v oc="$ours_c" -v uc="$unrtf_c" -v pc="$pandoc_c" 'BEGIN {
  printf "whole processes, RTF file to plain text: ours %.1f ms (%d characters), unrtf --text %.1f ms (%d characters), pandoc -f rtf -t plain %.1f ms (%d characters)\n", o / 1000, oc, u / 1000, uc, p / 1000, pc
  printf "ratio: ours / unrtf = %.2f, ours / pandoc = %.3f\n", o / u, o / p
}'
