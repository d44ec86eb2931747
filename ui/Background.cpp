// SPDX-License-Identifier: GPL-3.0-or-later
#include "Background.h"

#include "JpegDecoder.h"

#include <QImage>

QPixmap decodeBackground(const QByteArray& jpeg)
{
    // The decoder writes into the image's own pixels, in the format the
    // pixmap keeps, so the pixmap takes them over without a copy.
    QImage image;
    const auto imageRows = [&image](int width, int height) {
        image = QImage(width, height, QImage::Format_RGB32);
        return JpegRows{image.bits(), static_cast<std::size_t>(image.bytesPerLine())};
    };
    const JpegResult decoded = decodeJpegInto(reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                                              static_cast<std::size_t>(jpeg.size()), imageRows);
    if (!decoded.ok() || image.isNull())
        return {};
    return QPixmap::fromImage(std::move(image));
}
