#!/usr/bin/env bash
# Installs the build into a new prefix and uses the installed programs with the source and build
# trees out of reach (an empty folder mounted over each, in a mount namespace of this test's own):
# signcast-cli makes a workspace, imports a message, builds a transmission and renders a message;
# the editor opens the workspace offscreen and reads its templates and pictures from the prefix.
# Usage: installed_programs_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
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
export PATH="$PREFIX/bin:$PATH"
[ ! -e "$SOURCE/CMakeLists.txt" ] || { echo "the source tree is still in reach"; exit 1; }
signcast-cli --version
signcast-cli init ws --display CAFE120
signcast-cli -C ws import 2 message.json
signcast-cli -C ws list
signcast-cli -C ws transmission --all --clock 2026-01-02T03:04 --hex > transmission.hex
[ -s transmission.hex ]
signcast-cli -C ws render 2 -o face.png
[ -s face.png ]
# The editor stays up until the time-out ends it: it found everything it needs in the prefix,
# where a missing template or picture would have been a box and no pictures read.
cd ws
set +e
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" \
    strace -f -qq -e trace=openat -e status=successful -o ../editor.trace timeout 20 signcast
status=$?
set -e
[ "$status" -eq 124 ] || { echo "the installed editor ended with $status"; exit 1; }
grep -q "$PREFIX/share/signcast/templates/" ../editor.trace || { echo "no template read from the prefix"; exit 1; }
grep -q "$PREFIX/share/signcast/icons/" ../editor.trace || { echo "no icon read from the prefix"; exit 1; }
echo "installed programs work"
INNER

# The build tree lies inside the source tree here; hide both wherever they are.
hide="mount -t tmpfs none '$source'"
case "$build" in "$source"/*) ;; *) hide="$hide && mount -t tmpfs none '$build'" ;; esac
# Root makes the namespace itself; anyone else maps themselves to root in a user namespace first.
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
SCRATCH=$scratch PREFIX=$prefix SOURCE=$source "${namespace[@]}" sh -c "$hide && bash '$scratch/use-installed.sh'"
