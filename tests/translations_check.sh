#!/usr/bin/env bash
# Fails when a translation misses a text of the sources or holds one marked
# unfinished, and when a checked-in .ts differs from what lupdate makes of the
# sources today (run the update_translations target, then translate).
set -euo pipefail
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for ts in "$source"/translations/hoofmark_*.ts; do
  name=$(basename "$ts")
  copy="$work/$name"
  cp "$ts" "$copy"
  (cd "$source" && "$lupdate" -silent -locations none -no-obsolete -recursive src -ts "$copy")
  if ! cmp -s "$ts" "$copy"; then
    echo "$name is out of date with the sources:"
    diff -u "$ts" "$copy" | head -60 || true
    status=1
  fi
  # An empty translation counts as missing even when not marked unfinished.
  unfinished=$(grep -c -E 'type="unfinished"|<translation></translation>|<translation/>' "$copy" || true)
  if [ "$unfinished" -gt 0 ]; then
    echo "$name: $unfinished texts have no finished translation, among them:"
    grep -B2 -E 'type="unfinished"|<translation></translation>|<translation/>' "$copy" |
      grep '<source>' | head -20
    status=1
  fi
done
exit $status
