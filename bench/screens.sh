#!/usr/bin/env bash
# Times every screen the games' playthroughs render, with the launcher's menu underneath, at
# 1280 x 838 (see bench/screen_timer.h), and sums them up: each screen's line, slowest first,
# then how many draw in under 2 ms warm.
#   bench/screens.sh [build dir]      (default: build; the benchmarks must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy TT_SOURCE_DIR=$PWD
benches=("$dir"/bench/screens_*)
[ -x "${benches[0]}" ] || { echo "no screens benchmarks in $dir/bench: build with the tests" >&2; exit 1; }
# Four at a time: each draws on one thread.
printf '%s\n' "${benches[@]}" |
  xargs -P 4 -I{} sh -c '"$1" >"$2/$(basename "$1").log" 2>&1 || echo "$1 failed" >&2' _ {} "$out"
grep -h '^screen ' "$out"/*.log | sort -k4,4gr >"$out/all"
cat "$out/all"
awk '
  { n++; name[n] = $2; warm[n] = $4; cold[n] = $6; naive[n] = $8; floor[n] = $10; if ($4 < 2) under++
    if ($4 > worst) { worst = $4; which = $2 } }
  function median(a,   m, i, j, t, b) {
    for (i = 1; i <= n; i++) b[i] = a[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j-1] > b[j]; j--) { t = b[j]; b[j] = b[j-1]; b[j-1] = t }
    return b[int((n + 1) / 2)]
  }
  END {
    printf "\n%d screens; %d draw in under 2 ms warm; the slowest: %s, %.3f ms\n", n, under, which, worst
    mf = median(floor)
    printf "medians over the screens: warm %.3f, cold %.3f, naive %.3f, floor %.3f ms\n",
      median(warm), median(cold), median(naive), mf
    # A shared machine has spells when all memory traffic is slower, the floor with it: each
    # warm time scaled by the median floor of the run over the floor taken beside it.
    for (i = 1; i <= n; i++) { w = floor[i] > 0 ? warm[i] * mf / floor[i] : warm[i]; if (w < 2) level++
      if (w > worstLevel) { worstLevel = w; whichLevel = name[i] } }
    printf "at the median floor: %d draw in under 2 ms warm; the slowest: %s, %.3f ms\n", level,
      whichLevel, worstLevel
  }' "$out/all"
