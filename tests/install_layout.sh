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
         share/hoofmark/help/index.html share/hoofmark/help/de/index.html \
         share/hoofmark/templates/README.md; do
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

# Every template ships in German too; a German desktop, named by LANG or by
# LANGUAGE, gets those and the German demo register.
shipped_de=$(cd "$source/templates/de" && ls -- *.fr3 | sort)
installed_de=$(cd "$prefix/share/hoofmark/templates/de" && ls -- *.fr3 | sort)
[ "$shipped" = "$shipped_de" ] || fail "not every template has a German version"
[ "$shipped_de" = "$installed_de" ] || fail "installed German templates differ from the shipped ones"
n=0
for desktop in "LANG=de_DE.UTF-8" "LANG=C LANGUAGE=de:en"; do
  n=$((n + 1))
  german="$scratch/german$n"
  # shellcheck disable=SC2086 # the desktop's variables are separate words
  env -u LC_ALL -u LC_MESSAGES $desktop QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/hoofmark-setup" --demo --folder "$german" >/dev/null
  for f in $shipped; do
    cmp -s "$german/Reports/$f" "$prefix/share/hoofmark/templates/de/$f" \
      || fail "$desktop: $f is not the German template"
  done
  grep -q "Im Training" "$german/Data/horsedata.db3" || fail "$desktop: no German demo register"
done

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
