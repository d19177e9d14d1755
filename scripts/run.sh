#!/usr/bin/env bash
# Installs what is missing, builds and starts Hoofmark.
#   scripts/run.sh          your own register (laid out on first use)
#   scripts/run.sh --demo   a throw-away register full of demo data
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

if [ "${1:-}" = "--demo" ]; then
  # Data and settings both live in a temporary folder, so a first look never
  # touches the real register or its settings.
  demo_home="$(mktemp -d -t hoofmark-demo.XXXXXX)"
  export XDG_DATA_HOME="$demo_home/data" XDG_CONFIG_HOME="$demo_home/config"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  "$root/build/src/setup/hoofmark-setup" --demo
else
  data_file="${XDG_DATA_HOME:-$HOME/.local/share}/Hoofmark/Data/horsedata.db3"
  if [ ! -e "$data_file" ]; then
    mkdir -p "$(dirname "$(dirname "$(dirname "$data_file")")")"
    "$root/build/src/setup/hoofmark-setup"
  fi
fi
exec "$root/build/src/app/hoofmark"
