#!/usr/bin/env bash
# The Debian package as a user gets it: made by scripts/package, unpacked into a clean root,
# its desktop entry and AppStream data valid, its programs run from that root with no library
# path set, and lintian without errors. Usage: package_test.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$src/scripts/package" | tail -n 1)
[[ -f "$deb" ]] || fail "scripts/package made no package ($deb)"
echo "package: $deb"

# Dependencies come from the libraries the programs link (dpkg-shlibdeps) plus the fonts.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6printsupport6 libcups2 libharfbuzz0b fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

for f in usr/bin/zettora usr/bin/zettora-print usr/share/zettora/sheets.csv \
         usr/share/applications/jp.zettora.zettora.desktop \
         usr/share/metainfo/jp.zettora.zettora.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/zettora.svg \
         usr/share/icons/hicolor/48x48/apps/zettora.png \
         usr/share/man/man1/zettora.1.gz usr/share/man/man1/zettora-print.1.gz \
         usr/share/man/ja/man1/zettora.1.gz usr/share/man/ja/man1/zettora-print.1.gz \
         usr/share/doc/zettora/copyright usr/share/doc/zettora/changelog.Debian.gz; do
  [[ -e "$root/$f" ]] || fail "the package lacks /$f"
done
for f in "$root"/usr/share/zettora/postalcodes.bin; do
  [[ -e "$f" ]] || fail "the package lacks the postal-code table"
done

desktop-file-validate "$root/usr/share/applications/jp.zettora.zettora.desktop" \
  || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/jp.zettora.zettora.metainfo.xml" \
  || fail "appstreamcli validate"
grep -q '^Icon=zettora$' "$root/usr/share/applications/jp.zettora.zettora.desktop" \
  || fail "the menu entry does not name the installed icon"

# The installed programs, from the unpacked root, reading their data beside bin/.
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH
print="$root/usr/bin/zettora-print"
sheets=$("$print" --list-sheets) || fail "--list-sheets exited $?"
grep -q '28919' <<<"$sheets" || fail "--list-sheets does not list 28919"

data=$(mktemp -d)
trap 'rm -rf "$root" "$data"' EXIT
printf '1000013,東京都千代田区霞が関1-3-2,日本郵便株式会社\r\n2630023,千葉市稲毛区緑町3-30-8,郵便ビル\r\n' \
  | iconv -f UTF-8 -t CP932 > "$data/addresses.csv"
{
  for n in $(seq 1 15); do
    printf '[LABELFLD%d]\r\nFONTNAME=IPAGothic\r\nFONTSIZE=12\r\nTATE=0\r\nBOLD=0\r\nITALIC=0\r\nFIT=0\r\nALIGNMENT=0\r\n' "$n"
    printf 'TOP=%d\r\nLEFT=10\r\nWIDTH=250\r\nVISIBLE=%d\r\n' $((n * 25)) $((n <= 3 ? 1 : 0))
  done
  printf '[PAPER]\r\nLEFT=0\r\nTOP=0\r\n[LABEL]\r\nLEFT=0\r\nTOP=0\r\nCOL=2\r\nROW=6\r\nTOPSP=100\r\nBOTSP=100\r\nLEFSP=80\r\nRIGSP=80\r\nTATESP=0\r\nYOKOSP=0\r\n'
  printf '[POSTCSV]\r\nCSVNAME=%s\r\nFLD1=1\r\nFLD2=2\r\nFLD3=3\r\n' "$data/addresses.csv"
  for n in $(seq 4 10); do printf 'FLD%d=-1\r\n' "$n"; done
  printf 'FSU=-1\r\nCSVHEAD=0\r\n'
} > "$data/POSTCSV.INI"
"$print" --data-folder "$data" --pdf "$data/out.pdf" >/dev/null || fail "the PDF job exited $?"
text=$(pdftotext "$data/out.pdf" -)
for s in 1000013 日本郵便株式会社 千葉市稲毛区緑町3-30-8; do
  grep -q "$s" <<<"$text" || fail "the printed PDF lacks $s"
done

# lintian: no errors; its warnings are shown for the record.
lintian_out=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then fail "lintian reports errors"; fi
echo "package test passed"
