#!/usr/bin/env bash
# Draws the application's artwork from the vector sources in this folder:
#   assets/public/app-icon.png          512x512 app icon, PNG with alpha
#   assets/public/logo-komunitas.webp   700x700 community logo, WebP
#   host/windows/nusakerja.ico          the Windows icon group: 16, 24, 32, 48, 64, 256 px, 32-bit PNG images
# Needs rsvg-convert (librsvg2-bin), cwebp (webp) and node. The outputs are committed; run this after
# changing a drawing.
set -euo pipefail
art="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$art/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() { # <svg> <size> <out.png>
  rsvg-convert --width "$2" --height "$2" --format png "$1" --output "$3"
}

render "$art/app-icon.svg" 512 "$root/assets/public/app-icon.png"

render "$art/logo-komunitas.svg" 700 "$work/logo.png"
cwebp -quiet -q 90 -alpha_q 100 -m 6 "$work/logo.png" -o "$root/assets/public/logo-komunitas.webp"

icons=()
for size in 16 24 32 48 64 256; do
  render "$art/app-icon.svg" "$size" "$work/icon-$size.png"
  icons+=("$work/icon-$size.png")
done
node "$art/make-ico.mjs" "$root/host/windows/nusakerja.ico" "${icons[@]}"
