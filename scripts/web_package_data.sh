#!/usr/bin/env bash
# Stages the designer data and art the browser build packs into game.data: data/ without its notes,
# the music as 8-bit PCM (it compresses to less than half of its 16-bit form, for a smaller
# download; the short effects stay as they are). Usage: web_package_data.sh DATA_DIR OUT_DIR
set -euo pipefail
source=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
(cd "$source" && find . -type f ! -name '*.md' -print0) | while IFS= read -r -d '' file; do
  mkdir -p "$out/$(dirname "$file")"
  case $(basename "$file") in
    music_*.wav) sox -q "$source/$file" -b 8 "$out/$file" ;;
    *) cp "$source/$file" "$out/$file" ;;
  esac
done
