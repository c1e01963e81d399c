# Shared by the benchmark scripts (sourced): the input document, and the measurement of one
# command beside the others of the same run.
# BENCH_RUNS (default 5) sets how many timed runs each command gets after one warm-up run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data=$root/build/bench-data
work=$root/build/bench-work
runs=${BENCH_RUNS:-5}

# Prints the path of a text document of $1 pages, made once and kept in build/bench-data:
# the bash manual typeset by groff, its pages repeated. Each repetition is taken from a
# differently named link to the manual, so that qpdf copies its objects anew and every page
# keeps a content stream of its own, as in a real long document.
text_document() {
  local pages=$1
  local document=$data/text-$pages.pdf
  if [ ! -f "$document" ]; then
    mkdir -p "$data"
    local manual=$data/bash-manual.pdf
    if [ ! -f "$manual" ]; then
      zcat /usr/share/man/man1/bash.1.gz | groff -Tpdf -man >"$manual.part"
      mv "$manual.part" "$manual"
    fi
    local manual_pages left=$pages copy=0 taken selection=()
    manual_pages=$(qpdf --show-npages "$manual")
    while [ "$left" -gt 0 ]; do
      copy=$((copy + 1))
      taken=$((left < manual_pages ? left : manual_pages))
      ln -sf bash-manual.pdf "$data/copy-$copy.pdf"
      selection+=("$data/copy-$copy.pdf" "1-$taken")
      left=$((left - taken))
    done
    qpdf --empty --pages "${selection[@]}" -- "$document.part"
    mv "$document.part" "$document"
    rm -f "$data"/copy-*.pdf
  fi
  echo "$document"
}

# Prints the path of 2000 pages of real manuals, made once and kept in build/bench-data: the
# seven R manuals of Debian's r-doc-pdf (677 pages) followed by pages 1093-2415 of its reference
# manual, written with a classic cross-reference table. Typeset by pdfTeX, with embedded Type 1
# fonts, outlines and about 21,000 link annotations.
manuals_document() {
  local document=$data/manuals-2000.pdf
  if [ ! -f "$document" ]; then
    local manuals=/usr/share/R/doc/manual selection=() manual
    mkdir -p "$data"
    for manual in R-FAQ R-admin R-data R-exts R-intro R-ints R-lang; do
      selection+=("$manuals/$manual.pdf" 1-z)
    done
    selection+=("$manuals/refman.pdf" 1093-2415)
    qpdf --object-streams=disable --empty --pages "${selection[@]}" -- "$document.part"
    mv "$document.part" "$document"
  fi
  echo "$document"
}

# Prints the path of the document $1 rewritten with its objects in object streams
# (qpdf --object-streams=generate), made once beside it as NAME-os.pdf.
object_streams_form() {
  local document=${1%.pdf}-os.pdf
  if [ ! -f "$document" ]; then
    qpdf --object-streams=generate "$1" "$document.part"
    mv "$document.part" "$document"
  fi
  echo "$document"
}

# Prints the path of the benchmark input named $1: text-PAGES (text_document),
# manuals-2000 (manuals_document), or either followed by -os (object_streams_form).
bench_input() {
  local name=$1 base
  base=${name%-os}
  case $base in
    text-*) base=$(text_document "${base#text-}") ;;
    manuals-2000) base=$(manuals_document) ;;
    *) echo "unknown input: $name" >&2; return 1 ;;
  esac
  if [ "$name" != "${name%-os}" ]; then object_streams_form "$base"; else echo "$base"; fi
}

declare -A median_ms median_kb output_bytes
measured=()

# measure NAME COMMAND...: runs the command once to warm up, then $runs times, each time in an
# empty folder $work/NAME (the command writes its one PDF there), and keeps the median wall
# time, the median peak resident memory (GNU time's "Maximum resident set size") and the size
# of the PDF written.
measure() {
  local name=$1 folder=$work/$1 times=() memories=() run start end
  shift
  for run in $(seq 0 "$runs"); do
    rm -rf "$folder" && mkdir -p "$folder"
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/$name.rss" "$@" >"$work/$name.log" 2>&1 \
      || { echo "$name failed:" >&2; cat "$work/$name.log" >&2; return 1; }
    end=$(date +%s%N)
    if [ "$run" -gt 0 ]; then
      times+=($(((end - start) / 1000000)))
      memories+=("$(tail -1 "$work/$name.rss")")
    fi
  done
  median_ms[$name]=$(median "${times[@]}")
  median_kb[$name]=$(median "${memories[@]}")
  output_bytes[$name]=$(stat -c %s "$folder"/*.pdf)
  measured+=("$name")
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%d\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# print_table REFERENCE: one row per measured command, with its time, memory and output
# ratios to REFERENCE in the last three columns.
print_table() {
  local reference=$1 name
  printf '| %-12s | %9s | %9s | %11s | %6s | %6s | %6s |\n' command "time (s)" "peak (MB)" "output (KB)" \
    "time" "memory" "output"
  printf '|%s|%s|%s|%s|%s|%s|%s|\n' -------------- ----------: ----------: ------------: -------: -------: -------:
  for name in "${measured[@]}"; do
    awk -v n="$name" -v t="${median_ms[$name]}" -v m="${median_kb[$name]}" -v s="${output_bytes[$name]}" \
      -v rt="${median_ms[$reference]}" -v rm="${median_kb[$reference]}" -v rs="${output_bytes[$reference]}" \
      'BEGIN { printf "| %-12s | %9.2f | %9.1f | %11.0f | %6.2f | %6.2f | %6.2f |\n",
               n, t / 1000, m / 1024, s / 1024, t / rt, m / rm, s / rs }'
  done
}

# check "WHAT" ACTUAL LIMIT UNIT: prints whether a target is met (ACTUAL <= LIMIT).
check() {
  awk -v what="$1" -v actual="$2" -v limit="$3" -v unit="$4" \
    'BEGIN { printf "%-56s %-6s (%d %s, limit %d)\n", what, (actual <= limit) ? "met" : "MISSED", actual, unit, limit }'
}
