// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on the embedded picture and on broken data: every input
// ends in a picture or an error message, never in the end of the process.

#include "JpegDecoder.h"

#include <QtTest>

namespace {

QByteArray embeddedPicture()
{
    QFile file(":/fond.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

JpegResult decode(const QByteArray& bytes)
{
    return DecodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

} // namespace

class UiJpeg : public QObject {
    Q_OBJECT
private slots:
    void embeddedPictureDecodes();
    void brokenDataIsAnError_data();
    void brokenDataIsAnError();
};

void UiJpeg::embeddedPictureDecodes()
{
    const JpegResult result = decode(embeddedPicture());
    QVERIFY2(result.ok(), result.error.c_str());
    QCOMPARE(result.image.width, 799);
    QCOMPARE(result.image.height, 482);
    QCOMPARE(result.image.rgb.size(), std::size_t(799) * 482 * 3);
    // The top-left corner is the light-blue ground.
    QVERIFY(result.image.rgb[2] > result.image.rgb[0]);
}

void UiJpeg::brokenDataIsAnError_data()
{
    const QByteArray picture = embeddedPicture();
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("this is not a JPEG file at all, only words");
    QTest::newRow("start of image marker alone") << QByteArray("\xff\xd8", 2);
    QTest::newRow("header only") << picture.left(600);
    QTest::newRow("truncated in the scan") << picture.left(picture.size() / 2);
    QTest::newRow("missing last bytes") << picture.left(picture.size() - 40);
    QByteArray scrambled = picture;
    for (qsizetype i = 2000; i < scrambled.size(); i += 97)
        scrambled[i] = char(0xff);
    QTest::newRow("corrupt scan data") << scrambled;
}

void UiJpeg::brokenDataIsAnError()
{
    QFETCH(QByteArray, bytes);
    const JpegResult result = decode(bytes);
    QVERIFY(!result.ok());
    QVERIFY(result.image.rgb.empty());
    QCOMPARE(result.image.width, 0);
}

QTEST_GUILESS_MAIN(UiJpeg)
#include "tst_ui_jpeg.moc"
