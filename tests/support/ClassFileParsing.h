// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "ClassFile.h"

#include <string_view>

// The class checker's reading of one file's bytes, under this name.
inline barosim::verifier::ClassFile parsed(const QString& name, const QByteArray& bytes)
{
    return barosim::verifier::parseClassFile(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}
