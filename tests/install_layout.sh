#!/usr/bin/env bash
# Installs the build into a throw-away prefix, lays out a register with the
# installed hoofmark-setup, and validates the desktop entry and the metadata.
#   install_layout.sh <build folder> <source folder>
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d -t hoofmark-install.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/hoofmark bin/hoofmark-setup \
         share/applications/org.hoofmark.Hoofmark.desktop \
         share/icons/hicolor/scalable/apps/org.hoofmark.Hoofmark.svg \
         share/metainfo/org.hoofmark.Hoofmark.metainfo.xml \
         share/hoofmark/help/index.html share/hoofmark/templates/README.md; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

shipped=$(cd "$source/templates" && ls -- *.fr3 | sort)
installed=$(cd "$prefix/share/hoofmark/templates" && ls -- *.fr3 | sort)
[ -n "$shipped" ] || fail "no templates in the source tree"
[ "$shipped" = "$installed" ] || fail "installed templates differ from the shipped ones"

# The installed setup must take the installed templates, not the source tree's.
echo "<!-- installed copy -->" >> "$prefix/share/hoofmark/templates/horse.fr3"
app="$scratch/app"
QT_QPA_PLATFORM=offscreen "$prefix/bin/hoofmark-setup" --folder "$app" >/dev/null
[ -f "$app/Data/horsedata.db3" ] || fail "no data file laid out"
laid_out=$(cd "$app/Reports" && ls -- *.fr3 | sort)
[ "$shipped" = "$laid_out" ] || fail "laid-out templates differ from the shipped ones"
grep -q "installed copy" "$app/Reports/horse.fr3" || fail "setup did not use the installed templates"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.hoofmark.Hoofmark.desktop"
else
  echo "desktop-file-validate not installed; desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.hoofmark.Hoofmark.metainfo.xml"
else
  echo "appstreamcli not installed; metadata not validated"
fi
echo "install layout ok"
