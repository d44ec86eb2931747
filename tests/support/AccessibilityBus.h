// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This program as a screen reader reaches it: over the accessibility bus, by
// another program (gdbus), while the event loop runs so that the answers come
// from this process. Usable only where the bus is up
// (tests/support/with-accessibility-bus.sh).

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class AccessibilityBus {
public:
    // Whether a test should run: the bus is there, or the run asks for it
    // (and then fails if it is not there).
    static bool wanted()
    {
        return qEnvironmentVariableIsSet("BAROSIM_TEST_SCREEN_READER") || QDBusConnection("a11y").isConnected();
    }

    AccessibilityBus()
        : address(QDBusInterface("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", QDBusConnection::sessionBus())
                      .call("GetAddress"))
    {}

    // Qt's bridge is connected and the bus's address known.
    bool isUp() const { return QAccessible::isActive() && QDBusConnection("a11y").isConnected() && address.isValid(); }

    static QString pathOf(QObject* object)
    {
        return "/org/a11y/atspi/accessible/"
            + QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
    }

    // gdbus's printed answer to `method` (interface.Method) on the object at
    // `path`, with `arguments` in gdbus's syntax; empty after 10 s.
    QString call(const QString& path, const QString& method, const QStringList& arguments = {}) const
    {
        QProcess gdbus;
        gdbus.start("gdbus",
                    QStringList{"call", "--address", address.value(), "--dest", QDBusConnection("a11y").baseService(),
                                "--object-path", path, "--method", method}
                        + arguments);
        if (!QTest::qWaitFor([&] { return gdbus.state() == QProcess::NotRunning; }, 10000))
            return {};
        return QString::fromUtf8(gdbus.readAllStandardOutput());
    }

private:
    QDBusReply<QString> address;
};
