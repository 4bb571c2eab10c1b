// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

#include <optional>

namespace cardeon::import {

// The version a package's "meta" entry names: a protocol buffers message whose field 1, a
// varint, is the version (1: collection.anki2, 2: collection.anki21, 3: collection.anki21b).
// Only that field is read; the other fields are stepped over by their wire type.
namespace PackageMeta {
// The version; nothing when the message is malformed or has no version field.
std::optional<quint64> version(QByteArrayView message);
} // namespace PackageMeta

} // namespace cardeon::import
