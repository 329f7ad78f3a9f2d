#!/usr/bin/env bash
# Converts a 1 MB RTF document (written by pandoc) to plain text with our RTF reader and with
# "unrtf --text" in the same run, and prints both times and their ratio; unrtf's process
# start-up is taken off its time. Beside it, the reader's own share, and the plain text put into
# a document by a cursor's one insertion, which takes a step per paragraph. Then whole
# processes: ours converting the file to text on its standard output, against unrtf --text and
# against pandoc's RTF reader (-f rtf -t plain).
# Needs the Debian packages pandoc and unrtf. Usage: bench/rtf_bench.sh [megabytes]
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

# unrtf runs as a process of its own while ours converts in memory: each of our conversions is
# followed by a run of unrtf, so that both meet the machine alike, and unrtf's start-up, timed
# so on a document of one word, is taken off its time.
printf '{\\rtf1\\ansi x}' >"$work/tiny.rtf"
ours_line=$(build-bench/bench_rtf_bench "$work/bench.rtf" 10 -- unrtf --text "$work/bench.rtf")
ours_ms=$(echo "$ours_line" | sed -n 's/^ours: \([0-9.]*\) ms.*/\1/p')
full_ms=$(echo "$ours_line" | sed -n 's/^unrtf, in turn with ours: \([0-9.]*\) ms/\1/p')
reader_ms=$(echo "$ours_line" | sed -n 's/^reader alone[^:]*: \([0-9.]*\) ms.*/\1/p')
document_ms=$(echo "$ours_line" | sed -n 's/^document by a cursor[^:]*: \([0-9.]*\) ms.*/\1/p')
startup_ms=$(build-bench/bench_rtf_bench "$work/tiny.rtf" 10 -- unrtf --text "$work/tiny.rtf" |
  sed -n 's/^unrtf, in turn with ours: \([0-9.]*\) ms/\1/p')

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

echo "input: $bytes bytes of RTF written by pandoc"
echo "$ours_line"
awk -v f="$full_ms" -v s="$startup_ms" \
  'BEGIN { printf "unrtf --text: %.1f ms less its start-up %.1f ms = %.1f ms\n", f, s, f - s }'
awk -v o="$ours_ms" -v r="$reader_ms" -v d="$document_ms" -v f="$full_ms" -v s="$startup_ms" \
  'BEGIN { u = f - s; printf "ratio: the conversion into the editor'"'"'s document is %.1f times faster than unrtf (target >= 5; the reader alone %.1f times; the plain text put into a document by a cursor %.1f times)\n", u / o, u / r, u / d }'

# Whole processes, start-up included, runs of each in turn; and how many characters of text
# each gives.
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
