#!/usr/bin/env bash
# Builds the key decoder's fuzz target with clang and runs it for a bounded time on a seed corpus
# of real terminal sequences. Usage: fuzz/run.sh [seconds] (default 60). Exits non-zero on a finding.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOMMEN_FUZZ_BUILD_DIR:-$root/build-fuzz}
findings=$build/fuzz-findings

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DSOMMEN_FUZZ=ON -DSOMMEN_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target key_decoder_fuzz -j 4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=$work/corpus
mkdir -p "$corpus" "$findings"

# Each seed: two bytes that choose the split points and Esc delays, then what a terminal sends.
seeds=(
  '\x1b' '\x1b\x1b' '\x1b\x1b[A' '7 jJnN0\r\n\x7f\b\t' '\x00\x01'
  '\x1bOP' '\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF' '\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F'
  '\x1b[5~\x1b[6~\x1b[2~\x1b[3~' '\x1b[15~\x1b[21~\x1b[23~\x1b[24~'
  '\x1b[1;3P\x1b[1;3S\x1b[17;3~\x1b[20;3~' '\x1b[1;2P\x1b[15;2~\x1b[24;5~'
  '\x1b[1;5D\x1b[1;5C\x1b[1;3A\x1b[5;3~' '\x1bO2P\x1bOp\x1bOM\x1b[Z'
  '\x1bq\x1bJ\x1b1\x1b-\x1b=\x1b\r' '\x1bO' '\x1bP'
  '\x1b[1~\x1b[4~' '\x1b[[A\x1b[[E\x1b[25~\x1b[34~'
  '\x1b[11~\x1b[11^\x1b[23$\x1b[12@\x1b[a\x1bOd\x1b[7~\x1b[8~'
  '\x1b[200~12 3\xc3\xa9\r\x1b[201~'
  '\x1b[?1;2c\x1b[12;40R\x1b[I\x1b[O\x1b[<0;10;5M\x1b[M !!'
  '\x1b]11;rgb:0000/0000/0000\x07\x1b]11;rgb:ffff/ffff/ffff\x1b\\'
  '\x1bP1+r544e=787465726d\x1b\\\x1b_Gi=1;OK\x1b\\'
  '\xc3\xa9\xc3\xbc\xe2\x82\xac\xe2\x86\x90\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80'
  '\x1b[1111111111111111111111111111111111111111~x'
)
i=0
for seed in "${seeds[@]}"; do
  printf "\\x$(printf %02x $((i * 37 % 256)))\\x$(printf %02x $((i * 91 % 256)))$seed" \
    >"$corpus/seed-$i"
  i=$((i + 1))
done

log=$work/fuzz.log
start=$(date +%s)
status=0
"$build/fuzz/key_decoder_fuzz" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || status=$?
elapsed=$(($(date +%s) - start))

done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
executions=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
corpus_size=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[bKM]+).*/\1/p' <<<"$done_line")
corpus_bytes=$(cat "$corpus"/* | wc -c)
echo "key_decoder_fuzz: ${elapsed} s, ${executions} executions, corpus ${corpus_size:-?}" \
  "(${corpus_bytes} bytes on disk), seeds ${#seeds[@]}"
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "key_decoder_fuzz: finding (exit $status); inputs in $findings" >&2
  exit "$status"
fi
echo "key_decoder_fuzz: no finding"
