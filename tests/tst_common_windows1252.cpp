// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1252 table the file list and the class checker share: the
// edges of the bytes 80 to 9F that differ from Latin-1, the unassigned
// bytes, and whole texts turned into UTF-8.

#include "Windows1252.h"

#include <QtTest>

class CommonWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void characters_data();
    void characters();
    void texts_data();
    void texts();
};

// Rows pick the edges of the 0x80–0x9F block, which differs from Latin-1. 0x7F and 0xA0 lie just
// outside it and must map to themselves. 0x81 has no character and must give U+FFFD.
void CommonWindows1252::characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("7F, dernier octet ASCII") << 0x7f << 0x7f;
    QTest::newRow("80, euro") << 0x80 << 0x20ac;
    QTest::newRow("81, sans caractère") << 0x81 << 0xfffd;
    QTest::newRow("9C, œ") << 0x9c << 0x0153;
    QTest::newRow("9F, Ÿ") << 0x9f << 0x0178;
    QTest::newRow("A0, espace insécable comme en Latin-1") << 0xa0 << 0xa0;
    QTest::newRow("E9, é") << 0xe9 << 0xe9;
    QTest::newRow("FF, ÿ") << 0xff << 0xff;
}

void CommonWindows1252::characters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    // The int column is narrowed to unsigned char for the call. The returned character is widened
    // back to int so it compares directly with the expected column.
    QCOMPARE(int(barosim::windows1252Character(static_cast<unsigned char>(byte))), character);
}

void CommonWindows1252::texts_data()
{
    QTest::addColumn<QByteArray>("windows");
    QTest::addColumn<QString>("text");
    // The rows cover results of one, two and three UTF-8 bytes per character, plus an unassigned
    // byte and the empty case.
    QTest::newRow("ASCII") << QByteArray("P.at;1013") << "P.at;1013";
    QTest::newRow("deux octets en UTF-8") << QByteArray("b\xe9ton") << QString::fromUtf8("béton");
    QTest::newRow("trois octets en UTF-8") << QByteArray("c\x9cur \x80") << QString::fromUtf8("cœur €");
    QTest::newRow("octet sans caractère") << QByteArray("a\x8d") << QString::fromUtf8("a\uFFFD");
    // An empty byte array must give an empty string.
    QTest::newRow("vide") << QByteArray() << QString();
}

void CommonWindows1252::texts()
{
    QFETCH(QByteArray, windows);
    QFETCH(QString, text);
    // The string_view is built from constData and size, so the bytes need no terminator. The UTF-8
    // result is compared as a QString, so an invalid sequence would show as a mismatch.
    const std::string utf8 = barosim::utf8FromWindows1252(std::string_view(windows.constData(), windows.size()));
    QCOMPARE(QString::fromStdString(utf8), text);
}

QTEST_GUILESS_MAIN(CommonWindows1252)
#include "tst_common_windows1252.moc"
