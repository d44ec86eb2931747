// SPDX-License-Identifier: GPL-3.0-or-later
#include "Background.h"

#include "JpegDecoder.h"

#include <QImage>

QPixmap decodeBackground(const QByteArray& jpeg)
{
    const JpegResult decoded =
        DecodeJpeg(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size()));
    if (!decoded.ok())
        return {};
    const JpegImage& picture = decoded.image;
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    return QPixmap::fromImage(image); // copies the pixels out of `decoded`
}
