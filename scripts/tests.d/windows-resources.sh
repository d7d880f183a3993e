#!/usr/bin/env bash
# Compiles the Windows resource script with MinGW's resource compiler (as a COFF object, as the
# Windows build links it, and as a .res file) and checks the version resource, the manifest and the
# icon group inside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
windres=x86_64-w64-mingw32-windres
# MinGW's own C preprocessor is not needed: the script uses no SDK header, so the host's cpp serves.
"$windres" --preprocessor=cpp -J rc -O coff -i host/windows/nusakerja.rc -o "$out/nusakerja.res.o"
"$windres" --preprocessor=cpp -J rc -O res -i host/windows/nusakerja.rc -o "$out/nusakerja.res"
node host/windows/check-resources.mjs "$out/nusakerja.res"
echo "Windows resources: version, manifest and icon group 32512 are well-formed"
