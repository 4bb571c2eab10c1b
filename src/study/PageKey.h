// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QString>

#include <utility>

namespace cardeon::study {

// A page's study identity: its 1st and 2nd Language texts, trimmed and in Unicode NFC, so the
// same phrase in another deck, a moved deck or a deck whose other pages changed keeps its
// history.
class PageKey
{
public:
    PageKey() = default;
    static PageKey of(const QString &first, const QString &second);
    // Texts known to be normalised already (read back from the study file).
    static PageKey ofNormalised(QString first, QString second) { return PageKey(std::move(first), std::move(second)); }

    const QString &first() const { return m_first; }
    const QString &second() const { return m_second; }

    // Found once, as pages are looked up far more often than they are made.
    size_t hash() const { return m_hash; }

    bool operator==(const PageKey &) const = default;

private:
    PageKey(QString first, QString second);
    size_t m_hash = 0; // first, so unequal keys mostly differ at once
    QString m_first;
    QString m_second;
};

inline size_t qHash(const PageKey &key, size_t seed = 0) noexcept { return key.hash() ^ seed; }

} // namespace cardeon::study
