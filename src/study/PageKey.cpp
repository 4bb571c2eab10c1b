// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/PageKey.h"

#include <utility>

namespace cardeon::study {

// Trims and NFC-normalises a page's two texts into a key; the constructor hashes them before
// moving them, so m_hash must stay declared first.
PageKey::PageKey(QString first, QString second)
    : m_hash(qHashMulti(0, first, second))
    , m_first(std::move(first))
    , m_second(std::move(second))
{
}

PageKey PageKey::of(const QString &first, const QString &second)
{
    return PageKey(first.trimmed().normalized(QString::NormalizationForm_C),
        second.trimmed().normalized(QString::NormalizationForm_C));
}

} // namespace cardeon::study
