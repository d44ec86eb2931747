// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on the embedded picture and on broken data: every input
// ends in a picture or in the error that names its fault, never in the end
// of the process.

#include "Background.h"
#include "JpegDecoder.h"

#include <QtTest>

namespace {

QByteArray embeddedPicture()
{
    QFile file(":/fond.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The embedded picture with another size in its frame header.
QByteArray withSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf("\xff\xc0"); // baseline start of frame
    // FF C0, length (2), precision (1), then height and width, big-endian.
    if (frame < 0 || jpeg.mid(frame + 5, 4) != QByteArray("\x01\xe2\x03\x1f", 4)) // 482, 799
        return {};
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xff);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xff);
    return jpeg;
}

// The headers up to the start of the scan, without any of its data.
QByteArray headersOnly(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xff\xda");
    if (scan < 0)
        return {};
    const int length = (quint8(jpeg[scan + 2]) << 8) | quint8(jpeg[scan + 3]);
    return jpeg.left(scan + 2 + length);
}

QByteArray regression(const char* name)
{
    QFile file(QStringLiteral(BAROSIM_JPEG_REGRESSIONS "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

JpegResult decode(const QByteArray& bytes)
{
    return decodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

} // namespace

Q_DECLARE_METATYPE(JpegError)

class UiJpeg : public QObject {
    Q_OBJECT
private slots:
    void embeddedPictureDecodes();
    void brokenDataIsAnError_data();
    void brokenDataIsAnError();
    void windowPictureHasTheDecodedPixels();
    void noRoomForThePictureIsAnError();
};

void UiJpeg::embeddedPictureDecodes()
{
    const JpegResult result = decode(embeddedPicture());
    QVERIFY2(result.ok(), result.message.c_str());
    QVERIFY(result.message.empty());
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
    QTest::addColumn<JpegError>("expected");
    QTest::newRow("empty") << QByteArray() << JpegError::Empty;
    QTest::newRow("garbage") << QByteArray("this is not a JPEG file at all, only words") << JpegError::NotJpeg;
    QTest::newRow("start of image marker alone") << QByteArray("\xff\xd8", 2) << JpegError::Truncated;
    QTest::newRow("header only") << picture.left(600) << JpegError::Truncated;
    QTest::newRow("truncated in the scan") << picture.left(picture.size() / 2) << JpegError::Truncated;
    QTest::newRow("missing last bytes") << picture.left(picture.size() - 40) << JpegError::Truncated;
    QByteArray scrambled = picture;
    for (qsizetype i = 2000; i < scrambled.size(); i += 97)
        scrambled[i] = char(0xff);
    QTest::newRow("corrupt scan data") << scrambled << JpegError::Corrupt;
    // The cap is on the pixel count: 8192 × 8192 is allowed (and then ends
    // with the data), one more row is refused as soon as the header is read.
    QTest::newRow("64 Mpixels, no scan data") << headersOnly(withSize(picture, 8192, 8192)) << JpegError::Truncated;
    QTest::newRow("over 64 Mpixels") << withSize(picture, 8192, 8193) << JpegError::TooLarge;
    // 65500 is libjpeg's own limit on a side; the pixel count passes 2³².
    QTest::newRow("65500 × 65500") << withSize(picture, 65500, 65500) << JpegError::TooLarge;
    // 883 progressive scans of an empty 4096 × 4096 picture, 67 KB: seconds
    // of decoding without the scan cap.
    QTest::newRow("many progressive scans") << regression("many-scans-4096x4096.jpg") << JpegError::TooManyScans;
}

void UiJpeg::brokenDataIsAnError()
{
    QFETCH(QByteArray, bytes);
    QFETCH(JpegError, expected);
    const JpegResult result = decode(bytes);
    QVERIFY2(result.error == expected, result.message.c_str());
    QVERIFY(!result.message.empty());
    QVERIFY(result.image.rgb.empty());
    QCOMPARE(result.image.width, 0);
    QCOMPARE(result.image.height, 0);
}

// The window's picture is decoded straight into 32-bit pixels: each must be
// the RGB triple of the plain decoding.
void UiJpeg::windowPictureHasTheDecodedPixels()
{
    const QByteArray bytes = embeddedPicture();
    const JpegResult plain = decode(bytes);
    QVERIFY(plain.ok());
    const QImage shown = decodeBackground(bytes).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(799, 482));
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const std::uint8_t* rgb = plain.image.rgb.data() + std::size_t(y) * 799 * 3;
        for (int x = 0; x < shown.width(); ++x, rgb += 3)
            if (line[x] != qRgb(rgb[0], rgb[1], rgb[2]))
                QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }
}

// A caller that cannot hold the picture gives no rows: an error, not a write
// through a null pointer.
void UiJpeg::noRoomForThePictureIsAnError()
{
    const QByteArray bytes = embeddedPicture();
    const JpegResult result
        = decodeJpegInto(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()), [](int, int) { return JpegRows{}; });
    QVERIFY(result.error == JpegError::TooLarge);
    QVERIFY(!result.message.empty());
}

QTEST_MAIN(UiJpeg)
#include "tst_ui_jpeg.moc"
