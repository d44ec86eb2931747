#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of the build tree into a temporary folder and
# checks them as a distribution would: lintian reports no error, no warning,
# and none of the informational tags of missing hardening, misspellings and
# stale overrides on any of them; the student package holds the program, the
# command that starts it in its data folder, its data,
# the manual page, the launcher, the AppStream file (which appstreamcli
# accepts) and its copyright and changelog, and it and its documents bear the
# project version. The students' program has no teacher's mode: none of its
# texts, and "--enseignant" is an unknown option to it; the teacher's
# package holds the program with that mode, which its menu entry starts (run
# headless with the program probe of the tests, PROBE, to see its readouts).
set -euo pipefail
build=$1
version=$2
probe_library=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] \
        || echo "(CPack reads the tree's UTF-8 file names only under a UTF-8 locale: test.sh sets C.UTF-8)"
    exit 1
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A menu entry that desktop-file-validate accepts without a word (its hints
# too: two main categories put the entry twice in some menus).
validate_entry() {
    local said
    said=$(desktop-file-validate "$1" 2>&1) || true
    [ -z "$said" ] || fail "desktop-file-validate on $(basename "$1"): $said"
}
# The readouts of PROGRAM's window, as the probe, which drives its menu and
# closes it, reports them.
readouts_of() {
    local work
    work=$(mktemp -d -p "$out")
    mkdir "$work/Ressources"
    (cd "$work" && HOME="$work" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe_library" \
        BAROSIM_PROBE_REPORT="$work/report" timeout 60 "$1" >/dev/null 2>&1) || true
    sed -n 's/^readouts: //p' "$work/report" 2>/dev/null || true
}

deb="$out/barosim_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $deb among:"; ls "$out"; exit 1; }

for package in "$out"/*.deb; do
    report=$(lintian --no-cfg --display-info "$package" 2>&1) || true
    if grep -qE '^[EW]:|^I: [^ ]+ (hardening-|spelling-error-|typo-in-|unused-override|malformed-override)' <<<"$report"; then
        fail "lintian on $(basename "$package"):"
        echo "$report"
    fi
done

# dpkg refuses to install two packages that ship the same file.
shared=$(for package in "$out"/*.deb; do dpkg-deb -c "$package" | awk '!/^d/ {print $NF}'; done | sort | uniq -d)
[ -z "$shared" ] || fail "files in more than one package: $shared"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "Depends lacks the C library: $(dpkg-deb -f "$deb" Depends)"
# What the program needs at run time without linking it: the desktop opener
# and Qt's French catalogue; the fonts of the bench (Liberation Sans Narrow)
# and of the menu bar (DejaVu Sans, fontconfig's only sans-serif here).
for needed in xdg-utils qt6-translations-l10n fonts-liberation fonts-dejavu-core; do
    dpkg-deb -f "$deb" Depends | grep -qw "$needed" || fail "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done
# The course documents open in a web browser, which a lab PC may lack.
dpkg-deb -f "$deb" Recommends | grep -qw "www-browser" \
    || fail "Recommends names no web browser: $(dpkg-deb -f "$deb" Recommends)"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/barosim ./usr/libexec/barosim/barosim \
            "./usr/share/barosim/aide/travail/travail.htm" \
            ./usr/share/barosim/Ressources/ \
            ./usr/share/applications/barosim.desktop \
            ./usr/share/icons/hicolor/32x32/apps/barosim.png \
            ./usr/share/man/man1/barosim.1.gz \
            ./usr/share/metainfo/org.example.barosim.metainfo.xml \
            ./usr/share/doc/barosim/copyright \
            ./usr/share/doc/barosim/changelog.gz; do
    grep -qxF -- "$path" <<<"$contents" || fail "missing from the package: $path"
done

tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.example.barosim.metainfo.xml" \
    || fail "appstreamcli rejects the metainfo file"
validate_entry "$tree/usr/share/applications/barosim.desktop"
# The version reaches every document that names it.
grep -qF "<release version=\"$version\"" "$tree/usr/share/metainfo/org.example.barosim.metainfo.xml" \
    || fail "the metainfo file's release is not $version"
zcat "$tree/usr/share/doc/barosim/changelog.gz" | sed -n 1p | grep -qF "barosim ($version)" \
    || fail "the changelog's latest entry is not $version"
zcat "$tree/usr/share/man/man1/barosim.1.gz" | grep -q "^\.TH BAROSIM 1 .*\"Barosim $version\"" \
    || fail "the manual page does not name version $version"
grep -qx 'Exec="/usr/bin/barosim"' "$tree/usr/share/applications/barosim.desktop" \
    || fail "the launcher does not start /usr/bin/barosim"
# The command moves to the data folder, then becomes the program.
command="$tree/usr/bin/barosim"
if ! grep -qx "cd '/usr/share/barosim' 2>/dev/null || {" "$command" \
    || ! grep -qx "exec '/usr/libexec/barosim/barosim' \"\$@\"" "$command"; then
    fail "/usr/bin/barosim does not start the program in /usr/share/barosim: $(cat "$command")"
fi
zcat "$tree/usr/share/man/man1/barosim.1.gz" | grep -qF -- '\-\-version' \
    || fail "the manual page does not name the options"

# No teacher's mode in the students' program: not even its texts (in UTF-8
# or UTF-16, as Qt keeps its literals), and its option is an unknown one.
student_program="$tree/usr/libexec/barosim/barosim"
if { strings -a "$student_program"; strings -a -el "$student_program"; } \
    | grep -iE 'enseignant|demonstration|Tension id|Erreur de gain|idealVoltage|gainErrorReadout'; then
    fail "the students' program holds the teacher's mode"
fi
status=0
said=$(DISPLAY='' QT_QPA_PLATFORM=xcb "$student_program" --enseignant 2>&1) || status=$?
if [ "$status" -ne 2 ] || ! grep -qF 'option inconnue' <<<"$said"; then
    fail "barosim --enseignant from the students' package: status $status, $said"
fi
readouts=$(readouts_of "$student_program")
[ "$readouts" = pressureReadout,voltageReadout ] || fail "the students' program shows the readouts $readouts"

# The teacher's package: the kit in its own folder, a menu entry opening its
# index; the student package carries none of it.
# It holds the class checker, a program: built for this machine's architecture.
kitdeb="$out/barosim-enseignant_${version}_$(dpkg --print-architecture).deb"
if [ -f "$kitdeb" ]; then
    # The path is all that follows the date and time (it may hold spaces).
    kitcontents=$(dpkg-deb -c "$kitdeb" | sed -E 's/^([^ ]+ +){5}//')
    for path in ./usr/share/barosim-enseignant/index.htm ./usr/share/barosim-enseignant/corrige.htm \
                "./usr/share/barosim-enseignant/guide enseignant.htm" \
                "./usr/share/barosim-enseignant/grille evaluation.htm" \
                ./usr/share/applications/barosim-enseignant.desktop \
                ./usr/share/applications/barosim-demonstration.desktop \
                ./usr/bin/barosim-demonstration ./usr/libexec/barosim/barosim-demonstration \
                ./usr/share/man/man1/barosim-demonstration.1.gz; do
        grep -qxF -- "$path" <<<"$kitcontents" || fail "missing from the teacher's package: $path"
    done
    # The class checker reads workbooks with libzip and expat: dpkg-shlibdeps
    # names their libraries.
    for needed in libzip4 libexpat1; do
        dpkg-deb -f "$kitdeb" Depends | grep -qw "$needed" \
            || fail "the teacher's package Depends lacks $needed: $(dpkg-deb -f "$kitdeb" Depends)"
    done
    kittree="$out/kittree"
    dpkg-deb -x "$kitdeb" "$kittree"
    validate_entry "$kittree/usr/share/applications/barosim-enseignant.desktop"
    grep -qx 'Exec=xdg-open "/usr/share/barosim-enseignant/index.htm"' \
        "$kittree/usr/share/applications/barosim-enseignant.desktop" || fail "the kit's entry does not open its index"
    # The teacher's mode: its menu entry starts its command, which starts
    # its program in the students' data folder; the program shows the
    # teacher's readouts.
    demonstration="$kittree/usr/share/applications/barosim-demonstration.desktop"
    validate_entry "$demonstration"
    exec_line=$(sed -n 's/^Exec=//p' "$demonstration")
    [ "$exec_line" = '"/usr/bin/barosim-demonstration"' ] || fail "the teacher's mode entry starts $exec_line"
    grep -qx 'Path=/usr/share/barosim' "$demonstration" || fail "the teacher's mode entry does not start in /usr/share/barosim"
    teacher_command="$kittree/usr/bin/barosim-demonstration"
    teacher_program=$(sed -n "s/^exec '\(.*\)' \"\$@\"\$/\1/p" "$teacher_command")
    if ! grep -qx "cd '/usr/share/barosim' 2>/dev/null || {" "$teacher_command" \
        || [ "$teacher_program" != /usr/libexec/barosim/barosim-demonstration ]; then
        fail "/usr/bin/barosim-demonstration does not start its program in /usr/share/barosim: $(cat "$teacher_command")"
    fi
    readouts=$(readouts_of "$kittree$teacher_program")
    [ "$readouts" = gainErrorReadout,idealVoltageReadout,pressureReadout,voltageReadout ] \
        || fail "the teacher's program shows the readouts $readouts"
    dpkg-deb -f "$kitdeb" Depends | grep -qF "barosim (= $version)" \
        || fail "the teacher's package does not depend on barosim $version: $(dpkg-deb -f "$kitdeb" Depends)"
else
    fail "no teacher's package $kitdeb"
fi
grep -qiE 'corrig|enseignant|evaluation|demonstration' <<<"$contents" && fail "teacher's material in the student package"

[ "$failures" -eq 0 ] || exit 1
echo "packages OK: $(cd "$out" && echo ./*.deb)"
