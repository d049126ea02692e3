#!/bin/sh
# Regenerates the SVGs from make_svgs.py and every PNG from its SVG.
# Dev tools only (the PNGs are committed):
#   apt-get install librsvg2-bin optipng fonts-noto-core fonts-noto-cjk
# The Noto fonts are needed for logo_background's many scripts.
set -eu
cd "$(dirname "$0")"

python3 make_svgs.py

for svg in *.svg; do
    png="${svg%.svg}.png"
    rsvg-convert --format=png --output="$png" "$svg"
    # Lossless only: a per-image palette would make the title and game
    # backgrounds differ outside the wall, and they are small already.
    # No palette or grey reduction: plain 8-bit RGB(A) suits any loader.
    if command -v optipng >/dev/null 2>&1; then
        optipng -quiet -o5 -strip all -nc -nb -np "$png"
    fi
    echo "$png"
done
