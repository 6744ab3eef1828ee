#!/usr/bin/env bash
# Command-line checks on the real binary: exit statuses, one-line errors, the headless run's
# save file and its dump. Usage: run.sh path/to/inkblade
set -u
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"  # the art cache of these runs, not the user's
failures=0

check() {  # check NAME EXPECTED_STATUS EXPECTED_STDERR_LINES -- command...
    local name="$1" status="$2" lines="$3"; shift 4
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    local errlines; errlines=$(wc -l <"$work/err")
    if [[ $got -ne $status ]]; then
        echo "FAIL $name: exit status $got, expected $status"; cat "$work/err"; failures=$((failures + 1))
    elif [[ $lines -ge 0 && $errlines -ne $lines ]]; then
        echo "FAIL $name: $errlines lines on stderr, expected $lines"; cat "$work/err"; failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "help" 0 0 -- "$game" --help
grep -q -- "--assets DIR" "$work/out" || { echo "FAIL help lists --assets"; failures=$((failures + 1)); }
grep -q -- "--dump-save FILE" "$work/out" || { echo "FAIL help lists --dump-save"; failures=$((failures + 1)); }
grep -q -- "--debug " "$work/out" || { echo "FAIL help lists --debug"; failures=$((failures + 1)); }
check "version" 0 0 -- "$game" --version
check "unknown option" 2 1 -- "$game" --bogus
check "missing value" 2 1 -- "$game" --frames
check "bad number" 2 1 -- "$game" --frames ten
check "negative seed" 2 1 -- "$game" --seed -4
check "map level out of range" 2 1 -- "$game" --level 100
check "unknown scene" 2 1 -- "$game" --headless --frames 1 --scene Nowhere --data-dir "$work/d0" --config-dir "$work/c0"
check "dump of a missing file" 1 1 -- "$game" --dump-save "$work/none"
printf 'garbage' >"$work/garbage"
check "dump of a foreign file" 1 1 -- "$game" --dump-save "$work/garbage"

check "headless run" 0 -1 -- "$game" --headless --frames 600 --data-dir "$work/D" --config-dir "$work/C"
if ! cmp -s "$work/D/kzyumy0u" "$here/../fixtures/save/fresh.kzyumy0u"; then
    echo "FAIL headless run: the save file does not hold exactly a fresh record"; failures=$((failures + 1))
fi
check "dump of the fresh record" 0 0 -- "$game" --dump-save "$work/D/kzyumy0u"
if [[ "$(head -1 "$work/out")" != "gold=0" || "$(grep -c . "$work/out")" -ne 52 ]] || ! grep -qx "completed=" "$work/out"; then
    echo "FAIL dump format"; cat "$work/out"; failures=$((failures + 1))
fi

# A pipe at the save path and at the settings path: the run neither waits on them nor
# replaces them.
mkdir -p "$work/P" "$work/PC"
mkfifo "$work/P/kzyumy0u" "$work/PC/preferences.json"
check "pipes at the save and settings paths" 0 -1 -- timeout -k 5 20 "$game" --headless --frames 30 \
    --data-dir "$work/P" --config-dir "$work/PC"
check "dump of a pipe" 1 1 -- timeout -k 5 20 "$game" --dump-save "$work/P/kzyumy0u"
[[ -p "$work/P/kzyumy0u" && -p "$work/PC/preferences.json" ]] ||
    { echo "FAIL the pipes were replaced"; failures=$((failures + 1)); }

# SIGTERM and SIGINT end a run cleanly: exit status 0, the save in place. SIGINT is set back to
# its default first, as a shell ignores it in the commands it starts in the background.
for signal in TERM INT; do
    env --default-signal=INT "$game" --headless --data-dir "$work/S$signal" --config-dir "$work/SC$signal" \
        >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do [[ -s "$work/S$signal/kzyumy0u" ]] && break; sleep 0.1; done
    kill -s "$signal" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL SIG$signal did not end the run"; kill -s KILL "$pid"; failures=$((failures + 1))
    elif wait "$pid"; [[ $? -ne 0 ]]; then
        echo "FAIL SIG$signal: exit status not 0"; failures=$((failures + 1))
    else
        echo "ok   SIG$signal ends the run cleanly"
    fi
done

# A recorded run replayed with the same seed gives the same trace, twice over.
for i in 1 2; do
    check "sandbox replay $i" 0 -1 -- "$game" --headless --scene Sandbox --seed 7 \
        --replay "$here/../fixtures/sandbox-run.input" --trace "$work/trace$i.jsonl" \
        --data-dir "$work/R$i" --config-dir "$work/RC$i"
done
if ! cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl" || ! grep -q '"state":"Jump"' "$work/trace1.jsonl"; then
    echo "FAIL replays differ or never jumped"; failures=$((failures + 1))
fi
# The bot plays only through the input: its recorded run, replayed without it, is the same run.
check "autoplay recorded" 0 -1 -- "$game" --headless --autoplay --scene Main --level 0 --seed 11 --frames 2400 \
    --record "$work/bot.input" --trace "$work/bot1.jsonl" --data-dir "$work/B1" --config-dir "$work/BC1"
check "autoplay replayed" 0 -1 -- "$game" --headless --replay "$work/bot.input" --level 0 --trace "$work/bot2.jsonl" \
    --data-dir "$work/B2" --config-dir "$work/BC2"
if ! cmp -s "$work/bot1.jsonl" "$work/bot2.jsonl" || ! grep -q '"name":"NextWave"' "$work/bot1.jsonl" \
    || ! grep -q '"event":"enemy_died"' "$work/bot1.jsonl" || ! grep -q '| action move' "$work/bot.input"; then
    echo "FAIL the bot's replayed run differs, or the bot never started a wave, steered and felled an enemy"
    diff "$work/bot1.jsonl" "$work/bot2.jsonl" | head -5; failures=$((failures + 1))
fi
# Headless with a fixed seed the bot clears map level 0: three waves, the boss's entrance and
# fall, the gate and the door, in that order.
check "autoplay clears level 0" 0 -1 -- "$game" --headless --autoplay --scene Main --level 0 --seed 7 --frames 12000 \
    --trace "$work/clear.jsonl" --data-dir "$work/L1" --config-dir "$work/LC1"
road=$(grep -E '"event":"wave_started".*"wave":[1-3]\}|"event":"boss_entrance_begun"|"object":"Boss[A-Za-z]*","trigger":"dead"|"event":"gate_opened"|"event":"door_taken"' \
    "$work/clear.jsonl" | sed -E 's/.*"wave":([1-3])\}.*/wave \1/; s/.*boss_entrance_begun.*/entrance/; s/.*"trigger":"dead".*/boss down/;
    s/.*gate_opened.*/gate/; s/.*door_taken.*/door/' | head -7 | paste -sd,)
if [[ "$road" != "wave 1,wave 2,wave 3,entrance,boss down,gate,door" ]]; then
    echo "FAIL the bot's road through level 0: $road"; failures=$((failures + 1))
fi
# From the menu the bot plays the round between the fights through the input too: the free
# spin, a purchase from the spin's gold, then start and the first level.
check "menu autoplay recorded" 0 -1 -- "$game" --headless --autoplay --scene Menu --seed 11 --frames 1500 \
    --record "$work/menu.input" --trace "$work/menu1.jsonl" --data-dir "$work/M1" --config-dir "$work/MC1"
check "menu autoplay replayed" 0 -1 -- "$game" --headless --replay "$work/menu.input" --trace "$work/menu2.jsonl" \
    --data-dir "$work/M2" --config-dir "$work/MC2"
if ! cmp -s "$work/menu1.jsonl" "$work/menu2.jsonl" || ! grep -q '"event":"chest_spun"' "$work/menu1.jsonl" \
    || ! grep -q '"event":"item_bought"' "$work/menu1.jsonl" || ! grep -q '"scene":"Main"' "$work/menu1.jsonl"; then
    echo "FAIL the menu bot's replayed run differs, or it never spun, bought and went to the stage"
    diff "$work/menu1.jsonl" "$work/menu2.jsonl" | head -5; failures=$((failures + 1))
fi
check "screenshot at the end of a replay" 0 -1 -- "$game" --headless --scene Sandbox \
    --replay "$here/../fixtures/sandbox-run.input" --screenshot "$work/end.png" --data-dir "$work/R4" --config-dir "$work/RC4"
[[ -s "$work/end.png" ]] || { echo "FAIL no screenshot when the replay ends the run"; failures=$((failures + 1)); }
# Where the game data comes from: --assets, an installed folder beside the binary (never the
# checkout for a binary outside its build tree). A copy whose first scene is unknown shows
# which folder was read (a fault of the data: one line and status 1).
check "missing assets folder" 1 1 -- "$game" --headless --frames 1 --assets "$work/none" --data-dir "$work/A0" --config-dir "$work/AC0"
cp -r "$here/../../assets" "$work/edited"
printf '{ "first": "Nowhere" }' >"$work/edited/Scenes/scenes.json"
check "--assets is read" 1 1 -- "$game" --headless --frames 1 --assets "$work/edited" --data-dir "$work/A1" --config-dir "$work/AC1"
grep -q "Nowhere" "$work/err" || { echo "FAIL --assets: the edited first scene was not read"; failures=$((failures + 1)); }
mkdir -p "$work/inst/bin" "$work/inst/share/inkblade"
cp "$game" "$work/inst/bin/inkblade"
mv "$work/edited" "$work/inst/share/inkblade/assets"
check "an install reads its own data" 1 1 -- "$work/inst/bin/inkblade" --headless --frames 1 --data-dir "$work/A2" --config-dir "$work/AC2"
grep -q "Nowhere" "$work/err" || { echo "FAIL install: the installed data was not read first"; failures=$((failures + 1)); }
# A broken template at start is one line naming the file and the place, and status 1.
cp -r "$here/../../assets" "$work/broken"
sed -i 's/"gravityScale": 3.5/"gravityScale": "heavy"/' "$work/broken/Fighters/player.json"
check "broken template" 1 1 -- "$game" --headless --frames 1 --scene Main --assets "$work/broken" \
    --data-dir "$work/B1" --config-dir "$work/BC1"
grep -qx "inkblade: Fighters/player.json: /body/gravityScale: expected a number" "$work/err" ||
    { echo "FAIL broken template: the line does not name the file and the place"; cat "$work/err"; failures=$((failures + 1)); }

check "malformed replay" 1 1 -- "$game" --headless --replay "$work/garbage" --data-dir "$work/R3" --config-dir "$work/RC3"
printf 'inkblade-input 2\nseed 1\nscene Nowhere\n1 0.02\n' >"$work/lost.input"
check "a replay of an unknown scene" 1 1 -- "$game" --headless --replay "$work/lost.input" --data-dir "$work/R5" --config-dir "$work/RC5"
grep -q "lost.input:3: unknown scene 'Nowhere'" "$work/err" || { echo "FAIL the unknown scene names the record's line"; cat "$work/err"; failures=$((failures + 1)); }

exit $((failures > 0))
