#!/usr/bin/env bash
# Installs the build into a new prefix and uses the installed programs: signcast-cli makes a
# workspace, imports a message, builds a transmission and renders a message; the editor opens the
# workspace offscreen and reads its templates and pictures from the prefix. Every program runs
# under strace, and the test fails when one of them touches a path in the source or build tree,
# followed through links. Where a mount namespace is allowed (not in a chroot or an unprivileged
# container), both trees are also hidden under empty folders while the programs run.
# Usage: installed_programs_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/signcast bin/signcast-cli bin/signsim share/signcast/templates share/signcast/fonts \
         share/signcast/help/index.html share/man/man1/signcast.1.gz share/man/man1/signcast-cli.1.gz \
         share/man/man1/signsim.1.gz share/applications/org.signcast.Signcast.desktop \
         share/metainfo/org.signcast.Signcast.metainfo.xml \
         share/icons/hicolor/48x48/apps/org.signcast.Signcast.png \
         share/icons/hicolor/scalable/apps/org.signcast.Signcast.svg; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# No path of the build is written into the programs.
for p in signcast signcast-cli signsim; do
    if grep -q -F "$source/resources" "$prefix/bin/$p"; then echo "$p holds $source/resources"; exit 1; fi
done

cat >"$scratch/message.json" <<'JSON'
{"format": "signcast-message", "version": 1, "colours": "palette", "on": true, "header": null,
 "message": {"lines": [{"mode": 24, "speed": 3, "justify": "centre"}],
             "runs": [{"text": "Installed", "colour": 2, "flash": false, "font": 1, "aspect": 0}]}}
JSON

cat >"$scratch/use-installed.sh" <<'INNER'
set -euo pipefail
cd "$SCRATCH"
# Each program's file calls, with -y naming the file behind every descriptor it got, so that a
# link into the source tree shows the tree's own path.
traced() { strace -f -qq -y -e trace=%file -o "$SCRATCH/traces/$1.trace" "${@:2}"; }
# A sanitizer build's leak check cannot run under ptrace; the other tests look for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
mkdir traces
export PATH="$PREFIX/bin:$PATH"
traced version signcast-cli --version
traced init signcast-cli init ws --display CAFE120
traced import signcast-cli -C ws import 2 message.json
traced list signcast-cli -C ws list
traced transmission signcast-cli -C ws transmission --all --clock 2026-01-02T03:04 --hex > transmission.hex
[ -s transmission.hex ]
traced render signcast-cli -C ws render 2 -o face.png
[ -s face.png ]
traced signsim signsim --help >/dev/null
# The editor stays up until the time-out ends it: it found everything it needs in the prefix,
# where a missing template or picture would have been a box and no pictures read.
cd ws
set +e
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" \
    traced editor timeout 20 signcast
status=$?
set -e
[ "$status" -eq 124 ] || { echo "the installed editor ended with $status"; exit 1; }
grep -q "$PREFIX/share/signcast/templates/" ../traces/editor.trace || { echo "no template read from the prefix"; exit 1; }
grep -q "$PREFIX/share/signcast/icons/" ../traces/editor.trace || { echo "no icon read from the prefix"; exit 1; }
INNER

# The build tree lies inside the source tree here; hide both wherever they are.
hide="mount -t tmpfs none '$source'"
case "$build" in "$source"/*) ;; *) hide="$hide && mount -t tmpfs none '$build'" ;; esac
# Root makes the namespace itself; anyone else maps themselves to root in a user namespace first.
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
export SCRATCH=$scratch PREFIX=$prefix
if "${namespace[@]}" sh -c "$hide" 2>/dev/null; then
    "${namespace[@]}" sh -c "$hide && bash '$scratch/use-installed.sh'"
else
    echo "no mount namespace here: the traces alone keep the trees out of reach"
    bash "$scratch/use-installed.sh"
fi

if grep -H -F -e "\"$source/" -e "\"$source\"" -e "<$source/" -e "<$source>" \
        -e "\"$build/" -e "\"$build\"" -e "<$build/" -e "<$build>" \
        "$scratch"/traces/*.trace; then
    echo "an installed program reached into the source or build tree (above)"
    exit 1
fi
echo "installed programs work"
