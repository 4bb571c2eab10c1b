// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/WordAlignment.h"

#include <algorithm>
#include <vector>

namespace cardeon::recording {

// Pairs expected words with heard ones, in order, through a longest common subsequence. A table of
// suffix lengths is filled first and then walked from the start. Each expected word gets the index
// of its heard partner, or -1.
QList<int> WordAlignment::match(const QStringList &expected, const QStringList &heard)
{
    const auto rows = std::size_t(expected.size()) + 1;
    const auto columns = std::size_t(heard.size()) + 1;
    // common[i][j]: the longest common subsequence of expected[i..] and heard[j..].
    std::vector<int> common(rows * columns, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> int & { return common[i * columns + j]; };
    // Runs backwards because each cell needs its lower and right neighbours; the extra row and
    // column stay 0.
    for (std::size_t i = rows - 1; i-- > 0;) {
        for (std::size_t j = columns - 1; j-- > 0;) {
            at(i, j) = expected[qsizetype(i)] == heard[qsizetype(j)] ? at(i + 1, j + 1) + 1
                                                                     : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    QList<int> matched(expected.size(), -1);
    std::size_t i = 0;
    std::size_t j = 0;
    // On a tie the expected word is skipped: "a b" against "b a" gives -1, 0.
    while (i + 1 < rows && j + 1 < columns) {
        if (expected[qsizetype(i)] == heard[qsizetype(j)]) {
            matched[qsizetype(i)] = int(j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return matched;
}

} // namespace cardeon::recording
