#!/usr/bin/env bash
# make_sound.sh <recipe> <output.ogg|output.wav> [sox]
#
# Makes one sound from a recipe: a text file of sox runs, one per line, run in order in a
# scratch folder. Each line holds the arguments of one run of `sox -R` (repeatable random
# numbers, so the same recipe always gives the same file); '#' begins a comment line. Files
# are named without folders and live in the scratch folder; the word OUT stands for the
# finished sound, which the last run must write. Words are split on spaces and never passed
# through a shell, so a recipe can run nothing but sox.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: make_sound.sh <recipe> <output.ogg|output.wav> [sox]" >&2
  exit 2
fi
recipe=$1
output=$2
sox=${3:-sox}

case "$output" in
  *.ogg) ext=ogg ;;
  *.wav) ext=wav ;;
  *) echo "$output: the sound must be an .ogg or .wav file" >&2; exit 2 ;;
esac
if [ ! -r "$recipe" ]; then
  echo "$recipe: cannot read the recipe" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
finished="$scratch/OUT.$ext"

line_no=0
runs=0
while IFS= read -r line || [ -n "$line" ]; do
  line_no=$((line_no + 1))
  words=()
  read -r -a words <<< "$line" || true
  if [ ${#words[@]} -eq 0 ] || [[ ${words[0]} == \#* ]]; then
    continue
  fi
  args=()
  for w in "${words[@]}"; do
    if [[ $w == */* || $w == ..* ]]; then
      echo "$recipe:$line_no: '$w': recipe files have plain names (no folders)" >&2
      exit 1
    fi
    if [ "$w" = OUT ]; then
      args+=("$finished")
    else
      args+=("$w")
    fi
  done
  if ! (cd "$scratch" && "$sox" -R -V1 "${args[@]}"); then
    echo "$recipe:$line_no: sox failed" >&2
    exit 1
  fi
  runs=$((runs + 1))
done < "$recipe"

if [ ! -s "$finished" ]; then
  echo "$recipe: no run wrote OUT" >&2
  exit 1
fi
mkdir -p "$(dirname "$output")"
# Into place in one step, so that a failed run leaves no half-written sound.
tmp_out="$(dirname "$output")/.$(basename "$output").tmp"
cp "$finished" "$tmp_out"
mv -f "$tmp_out" "$output"
