#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as a screen reader finds a program on a desktop: an X
# server, a session bus with the accessibility bus registered on it before
# the program starts, and Qt's accessibility on. Exits 77 (skipped) when a
# tool is missing.
set -eu

launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session xvfb-run gdbus "$launcher"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-accessibility-bus: $tool is missing (Debian packages dbus, xvfb, libglib2.0-bin, at-spi2-core)" >&2
        exit 77
    fi
done

# Inside the session: start the accessibility bus, wait until its name is
# on the session bus (Qt only looks once), run the test, stop the bus.
# shellcheck disable=SC2016 # expanded by the inner shell
exec dbus-run-session -- sh -c '
    launcher=$1
    shift
    "$launcher" --launch-immediately &
    bus=$!
    tries=0
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "with-accessibility-bus: the accessibility bus did not start" >&2
            kill "$bus"
            exit 1
        fi
        sleep 0.1
    done
    status=0
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BAROSIM_TEST_SCREEN_READER=1 xvfb-run -a "$@" || status=$?
    kill "$bus" 2>/dev/null || true
    exit "$status"
' sh "$launcher" "$@"
