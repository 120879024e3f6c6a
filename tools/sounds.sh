#!/usr/bin/env bash
# Synthesises every sound of the game with sox into assets/sounds/:
# 44.1 kHz Ogg Vorbis (oggenc quality 3), mono effects and stereo ambience,
# each normalised to -1 dBFS peak before encoding.  Runs with sox's
# repeatable random numbers (-R) and a serial number taken from each clip's
# name, so the same sox and oggenc give the same files.  Usage: tools/sounds.sh
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=assets/sounds
mkdir -p "$OUT"
T=${SOUNDS_TMP:-$(mktemp -d)}
trap 'rm -rf "$T"' EXIT

RATE=44100
# work files are 32-bit float so that nothing clips before normalising
SX=(sox -R -V1)
F=(-r $RATE -e floating-point -b 32)

# calc EXPR: floating-point arithmetic
calc() { awk "BEGIN { print $1 }"; }

# decay N LEN: an envelope (1 - t/LEN)^N as a chain of linear fade-outs
decay() {
    local i
    for ((i = 0; i < $1; i++)); do printf 'fade t 0 %s %s ' "$2" "$2"; done
}

# syn FILE LEN SYNTH-ARGS... [-- EFFECTS...]: a mono work file
syn() {
    local file=$1 len=$2
    shift 2
    local args=() fx=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    fx=("$@")
    "${SX[@]}" -n "${F[@]}" -c 1 "$T/$file.wav" synth "$len" "${args[@]}" "${fx[@]}"
}

# at FILE START: FILE delayed by START seconds (for mixing layers)
at() {
    "${SX[@]}" "$T/$1.wav" "$T/$1@$2.wav" pad "$2" 0
    echo "$T/$1@$2.wav"
}

# mix OUT [-v VOL FILE]...: mix work files (file names without .wav) into OUT
mix() {
    local out=$1
    shift
    local args=()
    while [ $# -gt 0 ]; do
        local v=$2 file=$3
        shift 3
        [ "${file:0:1}" = "/" ] || file="$T/$file.wav"
        args+=(-v "$v" "$file")
    done
    if [ $(( ${#args[@]} / 3 )) -eq 1 ]; then
        "${SX[@]}" "${args[@]}" "$T/$out.wav"
    else
        "${SX[@]}" -m "${args[@]}" "$T/$out.wav"
    fi
}

# encode NAME: assets/sounds/NAME.ogg from the finished 16-bit work file $T/NAME.final.wav
encode() {
    local serial
    serial=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
    oggenc -Q -q 3 --serial "$serial" -o "$OUT/$1.ogg" "$T/$1.final.wav"
}

# final NAME WORK [EFFECTS...]: write assets/sounds/NAME.ogg, mono, -1 dBFS peak
final() {
    local name=$1 work=$2
    shift 2
    "${SX[@]}" "$T/$work.wav" -r $RATE -b 16 -e signed-integer -c 1 "$T/$name.final.wav" "$@" norm -1
    encode "$name"
}

# click WORK FREQ LEN: a short metallic click
click() {
    syn "$1_n" "$3" whitenoise -- bandpass "$2" 1.2q $(decay 6 "$3")
    syn "$1_s" "$3" sine "$(( $2 * 13 / 10 ))" -- $(decay 8 "$3")
    mix "$1" -v 1 "$1_n" -v 0.35 "$1_s"
}

# ------------------------------------------------------------ gunshots
gunshot() { # NAME CRACK_LEN BODY_LEN BODY_LP THUMP_FROM THUMP_TO CRACK_HP TAIL
    local name=$1
    syn crack "$2" whitenoise -- highpass "$7" $(decay 7 "$2")
    syn body "$3" brownnoise -- lowpass "$4" $(decay 4 "$3")
    syn thump "$3" sine "$5/$6" -- $(decay 3 "$3")
    mix shot -v 1.0 crack -v 1.3 body -v 0.9 thump
    "${SX[@]}" "$T/shot.wav" "$T/shot_r.wav" pad 0 0.4 overdrive 6 lowpass 10000 reverb 35 50 "$8" 0 10 gain -3 \
        trim 0 "$(calc "$3 + 0.35")" fade t 0.001 -0 0.15
    final "$name" shot_r
}

silenced() { # NAME LEN LOWPASS CLICK_FREQ
    local name=$1
    syn puff "$2" pinknoise -- lowpass "$3" $(decay 5 "$2")
    syn puff_lo "$2" sine 180/90 -- $(decay 4 "$2")
    click mech "$4" 0.03
    mix sil -v 1 puff -v 0.5 puff_lo -v 0.45 "$(at mech 0.05)"
    "${SX[@]}" "$T/sil.wav" "$T/sil_r.wav" pad 0 0.2 reverb 20 50 30 0 5 gain -3 trim 0 "$(calc "$2 + 0.15")" \
        fade t 0.001 -0 0.08
    final "$name" sil_r
}

gunshot rifle_shot 0.45 0.6 1100 80 38 900 60
gunshot pistol_shot 0.3 0.4 1600 120 60 1300 45
silenced rifle_silenced 0.22 1100 2600
silenced pistol_silenced 0.16 1600 3200

# ------------------------------------------------------------ reloads and weapon change
rustle() { # WORK LEN CENTRE
    syn "$1" "$2" pinknoise -- bandpass "$3" 0.8q fade h "$(calc "$2 / 3")" "$2" "$(calc "$2 / 2")"
}
clack() { # WORK FREQ: a heavier, lower click with a thud
    click "$1_c" "$2" 0.06
    syn "$1_t" 0.08 sine 140/80 -- $(decay 4 0.08)
    mix "$1" -v 1 "$1_c" -v 0.6 "$1_t"
}
scrape() { # WORK LEN
    syn "$1" "$2" whitenoise -- bandpass 3200 2q fade t 0.02 "$2" 0.03 tremolo 45 60
}
ring() { # WORK LEN F1 F2
    syn "$1_a" "$2" sine "$3" -- $(decay 3 "$2")
    syn "$1_b" "$2" sine "$4" -- $(decay 4 "$2")
    mix "$1" -v 0.5 "$1_a" -v 0.35 "$1_b"
}

click rl_release 2400 0.03
rustle rl_out 0.25 1400
clack rl_in 1300
click rl_seat 2900 0.025
scrape rl_pull 0.13
clack rl_bolt 1900
ring rl_ring 0.3 2950 4130
syn rl_len 1.5 sine 100 -- vol 0
mix rifle_reload -v 1 rl_len -v 0.8 "$(at rl_release 0.02)" -v 0.5 "$(at rl_out 0.08)" \
    -v 1 "$(at rl_in 0.62)" -v 0.7 "$(at rl_seat 0.7)" -v 0.45 "$(at rl_pull 1.02)" \
    -v 1 "$(at rl_bolt 1.2)" -v 0.5 "$(at rl_ring 1.21)"
final rifle_reload rifle_reload trim 0 1.5

click pr_release 2800 0.025
clack pr_in 1600
scrape pr_pull 0.09
clack pr_slide 2300
syn pr_len 1.0 sine 100 -- vol 0
mix pistol_reload -v 1 pr_len -v 0.8 "$(at pr_release 0.02)" -v 1 "$(at pr_in 0.36)" \
    -v 0.4 "$(at pr_pull 0.66)" -v 1 "$(at pr_slide 0.76)"
final pistol_reload pistol_reload trim 0 1.0

rustle wc_cloth 0.3 1800
clack wc_clack 1700
click wc_tick 3000 0.02
mix weapon_change -v 0.7 wc_cloth -v 1 "$(at wc_clack 0.26)" -v 0.5 "$(at wc_tick 0.34)"
final weapon_change weapon_change trim 0 0.5

# ------------------------------------------------------------ footsteps
step_wood() { # N KNOCK_FREQ LOWPASS
    syn sw_thud 0.14 brownnoise -- lowpass "$3" $(decay 4 0.14)
    syn sw_knock 0.12 sine "$2/$(( $2 * 7 / 10 ))" -- $(decay 5 0.12)
    syn sw_tap 0.03 whitenoise -- bandpass 2200 1q $(decay 5 0.03)
    mix sw -v 1 sw_thud -v 0.6 sw_knock -v 0.25 sw_tap
    final "step_wood_$1" sw fade t 0.002 -0 0.03
}
step_wood 1 170 650
step_wood 2 150 560
step_wood 3 190 760

step_gravel() { # N SEED-OFFSET CENTRE
    local args=() i off
    syn sg_base 0.26 whitenoise -- bandpass "$3" 1.2q fade t 0.01 0.26 0.2
    args+=(-v 0.5 sg_base)
    for i in 0 1 2 3 4 5 6 7 8 9; do
        off=$(calc "0.004 + ($i * 0.019) + (($i * $2) % 7) * 0.0025")
        syn "sg_g$i" 0.012 whitenoise -- highpass 2500 $(decay 3 0.012)
        args+=(-v "0.$(( 9 - (i * $2) % 5 ))" "$(at "sg_g$i" "$off")")
    done
    syn sg_thud 0.1 brownnoise -- lowpass 400 $(decay 3 0.1)
    args+=(-v 0.6 sg_thud)
    mix sg "${args[@]}"
    final "step_gravel_$1" sg trim 0 0.3 fade t 0.002 -0 0.04
}
step_gravel 1 3 3400
step_gravel 2 5 2900
step_gravel 3 2 3800

step_grass() { # N LEN HIGHPASS
    syn sgr_swish "$2" pinknoise -- highpass "$3" lowpass 7000 fade q 0.03 "$2" "$(calc "$2 * 0.7")"
    syn sgr_thud 0.12 brownnoise -- lowpass 250 $(decay 3 0.12)
    mix sgr -v 1 sgr_swish -v 0.7 sgr_thud
    final "step_grass_$1" sgr
}
step_grass 1 0.24 1500
step_grass 2 0.2 1800
step_grass 3 0.27 1300

# ------------------------------------------------------------ grenade
ring gt_pin 0.25 3300 4800
syn gt_whoosh 0.42 pinknoise -- bandpass 900 1.2q fade h 0.22 0.42 0.2
click gt_spoon 2100 0.03
mix grenade_throw -v 0.45 gt_pin -v 0.35 "$(at gt_spoon 0.1)" -v 1 "$(at gt_whoosh 0.16)"
final grenade_throw grenade_throw trim 0 0.65

syn ex_rumble 2.6 brownnoise -- lowpass 420 $(decay 3 2.6)
syn ex_blast 0.5 whitenoise -- lowpass 5000 $(decay 5 0.5)
syn ex_boom 1.0 sine 58/26 -- $(decay 2 1.0)
syn ex_debris 1.4 whitenoise -- bandpass 2500 1q tremolo 23 80 $(decay 3 1.4)
mix ex -v 1.4 ex_rumble -v 0.9 ex_blast -v 1.1 ex_boom -v 0.12 "$(at ex_debris 0.25)"
"${SX[@]}" "$T/ex.wav" "$T/ex_r.wav" pad 0 0.5 overdrive 10 reverb 50 50 90 0 20 gain -6 trim 0 2.8 fade t 0.001 -0 0.6
final grenade_explosion ex_r

# ------------------------------------------------------------ impacts
syn sh_a 0.7 sine 870 -- $(decay 3 0.7)
syn sh_b 0.5 sine 1385 -- $(decay 4 0.5)
syn sh_c 0.35 sine 2270 -- $(decay 4 0.35)
syn sh_d 0.25 sine 3140 -- $(decay 5 0.25)
syn sh_tick 0.02 whitenoise -- highpass 2000 $(decay 3 0.02)
mix shield -v 0.5 sh_a -v 0.4 sh_b -v 0.3 sh_c -v 0.25 sh_d -v 0.9 sh_tick
final shield_hit shield

syn bi_thwack 0.09 whitenoise -- bandpass 1700 1q $(decay 4 0.09)
syn bi_thud 0.12 sine 130/70 -- $(decay 4 0.12)
click bi_chip 3600 0.015
mix bullet_impact -v 1 bi_thwack -v 0.6 bi_thud -v 0.4 "$(at bi_chip 0.03)" -v 0.3 "$(at bi_chip 0.07)"
final bullet_impact bullet_impact trim 0 0.25

# a bullet in flesh: a dull wet smack, no ring
syn bf_smack 0.07 pinknoise -- lowpass 900 $(decay 5 0.07)
syn bf_thud 0.16 sine 95/55 -- $(decay 3 0.16)
mix bullet_flesh -v 1 bf_smack -v 0.9 bf_thud
final bullet_flesh bullet_flesh trim 0 0.2

# ------------------------------------------------------------ death cries
# A short strained voice: a falling buzz shaped by two mouth formants, with a catch in it.
cry() { # NAME FROM TO LEN F1 F2
    syn "$1_v" "$4" sawtooth "$2/$3" -- tremolo 7 35
    "${SX[@]}" "$T/$1_v.wav" "$T/$1_a.wav" bandpass "$5" 2q
    "${SX[@]}" "$T/$1_v.wav" "$T/$1_b.wav" bandpass "$6" 3q
    syn "$1_h" "$4" pinknoise -- bandpass "$6" 1q $(decay 2 "$4")
    mix "$1_m" -v 1 "$1_a" -v 0.6 "$1_b" -v 0.25 "$1_h"
    "${SX[@]}" "$T/$1_m.wav" "$T/$1_f.wav" fade q 0.03 "$4" 0.22 reverb 20 50 40 0 5
    final "$1" "$1_f" trim 0 "$(calc "$4 + 0.15")"
}
cry death_cry_1 230 140 0.55 700 1150
cry death_cry_2 195 120 0.65 620 1000
cry death_cry_3 260 170 0.45 780 1250

# ------------------------------------------------------------ alarm siren
# Four whoops of exactly 1 s, each rising and falling silent before its end,
# so that the 4 s loop joins without a click.
syn al_sine 0.78 sine 560/1080 -- fade q 0.02 0.78 0.1
syn al_sq 0.78 square 560/1080 -- lowpass 2400 fade q 0.02 0.78 0.1
mix al_w -v 0.8 al_sine -v 0.12 al_sq
"${SX[@]}" "$T/al_w.wav" "$T/al_cycle.wav" pad 0 0.22
"${SX[@]}" "$T/al_cycle.wav" "$T/al_cycle.wav" "$T/al_cycle.wav" "$T/al_cycle.wav" "$T/al4.wav"
final alarm al4

# ------------------------------------------------------------ ambience loops (stereo)
# loop WORK LEN XFADE: the last XFADE seconds of a (LEN + XFADE) s take are
# crossfaded into its start, so that the end runs on into the beginning.
loop() {
    local w=$1 len=$2 x=$3
    "${SX[@]}" "$T/$w.wav" "$T/${w}_head.wav" trim 0 "$x" fade q "$x" 0 0
    "${SX[@]}" "$T/$w.wav" "$T/${w}_tail.wav" trim "$len" "$x" fade q 0 "$x" "$x"
    "${SX[@]}" -m -v 1 "$T/${w}_head.wav" -v 1 "$T/${w}_tail.wav" "$T/${w}_x.wav"
    "${SX[@]}" "$T/$w.wav" "$T/${w}_body.wav" trim "$x" "$(calc "$len - $x")"
    "${SX[@]}" "$T/${w}_x.wav" "$T/${w}_body.wav" "$T/${w}_loop.wav"
}
# stereo WORK LEN SYNTH... -- EFFECTS: two decorrelated channels from one long take
stereo() {
    local w=$1 len=$2
    shift 2
    syn "${w}_m" "$(calc "$len * 2 + 1")" "$@"
    "${SX[@]}" "$T/${w}_m.wav" "$T/${w}_L.wav" trim 0 "$len"
    "${SX[@]}" "$T/${w}_m.wav" "$T/${w}_R.wav" trim "$(calc "$len + 1")" "$len"
    "${SX[@]}" -M "$T/${w}_L.wav" "$T/${w}_R.wav" "$T/$w.wav"
}
final_stereo() {
    "${SX[@]}" "$T/$2.wav" -r $RATE -b 16 -e signed-integer -c 2 "$T/$1.final.wav" norm -1
    encode "$1"
}
# mono layer heard equally on both sides
both() { "${SX[@]}" "$T/$1.wav" -c 2 "$T/$1_2.wav" remix 1 1; }

# indoors: room tone, mains hum, ventilation
L=24; X=3; N=$((L + X))
stereo in_room $N brownnoise -- lowpass 220 gain -4
stereo in_vent $N pinknoise -- bandpass 520 0.7q tremolo 0.23 12 gain -20
syn in_hum $N sine 50 sine 100 -- gain -12
syn in_hum2 $N sine 150 -- gain -30
"${SX[@]}" -m -v 1 "$T/in_hum.wav" -v 1 "$T/in_hum2.wav" "$T/in_humm.wav"
both in_humm
"${SX[@]}" -m -v 1 "$T/in_room.wav" -v 0.8 "$T/in_vent.wav" -v 0.35 "$T/in_humm_2.wav" "$T/in_mix.wav"
"${SX[@]}" "$T/in_mix.wav" "$T/ambience_indoor.wav" trim 0 $N
loop ambience_indoor $L $X
final_stereo ambience_indoor ambience_indoor_loop

# outdoors: gusting wind, leaves and crickets
L=30; X=4; N=$((L + X))
stereo out_wind $N brownnoise -- lowpass 600 tremolo 0.11 55
stereo out_leaves $N pinknoise -- highpass 2500 lowpass 8000 tremolo 0.37 70 gain -22
syn out_cricket 0.18 sine 4700 -- synth sine amod 32 fade t 0.01 0.18 0.04
"${SX[@]}" "$T/out_cricket.wav" "$T/out_chirp.wav" pad 0 0.14
"${SX[@]}" "$T/out_chirp.wav" "$T/out_chirp.wav" "$T/out_chirp.wav" "$T/out_chirps.wav" pad 0 1.6
chirps=()
for i in $(seq 0 11); do chirps+=("$T/out_chirps.wav"); done
"${SX[@]}" "${chirps[@]}" "$T/out_crickets_m.wav" trim 0 $N gain -30
"${SX[@]}" "$T/out_crickets_m.wav" -c 2 "$T/out_crickets.wav" remix 1v0.8 1v0.3
"${SX[@]}" -m -v 1 "$T/out_wind.wav" -v 0.6 "$T/out_leaves.wav" -v 0.5 "$T/out_crickets.wav" "$T/out_mix.wav"
"${SX[@]}" "$T/out_mix.wav" "$T/ambience_outdoor.wav" trim 0 $N
loop ambience_outdoor $L $X
final_stereo ambience_outdoor ambience_outdoor_loop

# harbour: surf swelling on the quay, water lapping at the piles, a far foghorn
L=30; X=4; N=$((L + X))
stereo hb_surf $N brownnoise -- lowpass 420 tremolo 0.09 80
stereo hb_lap $N pinknoise -- bandpass 900 1.2q tremolo 1.3 60 gain -14
syn hb_horn 3.2 sine 82 sine 123 -- fade t 0.8 3.2 1.4 gain -8
"${SX[@]}" "$T/hb_horn.wav" "$T/hb_horn_p.wav" pad 11 $(calc "$N - 14.2")
both hb_horn_p
"${SX[@]}" -m -v 1 "$T/hb_surf.wav" -v 0.6 "$T/hb_lap.wav" -v 0.4 "$T/hb_horn_p_2.wav" "$T/hb_mix.wav"
"${SX[@]}" "$T/hb_mix.wav" "$T/ambience_harbour.wav" trim 0 $N
loop ambience_harbour $L $X
final_stereo ambience_harbour ambience_harbour_loop

# ------------------------------------------------------------ interface
syn ui_a 0.05 sine 1850 -- $(decay 6 0.05)
syn ui_b 0.04 sine 2700 -- $(decay 7 0.04)
syn ui_n 0.008 whitenoise -- highpass 3000 $(decay 2 0.008)
mix ui_click -v 0.7 ui_a -v 0.35 ui_b -v 0.5 ui_n
final ui_click ui_click

echo "sounds: $(ls "$OUT"/*.ogg | wc -l) Ogg Vorbis files in $OUT"
