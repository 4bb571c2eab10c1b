// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/DialogFont.h"

#include <QStringList>

namespace cardeon::shell {

// Builds the font from a list of families in order of preference, from which Qt takes the first
// one available.
QFont dialogFont()
{
    QFont font;
    font.setFamilies({ QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
        QStringLiteral("Noto Sans CJK JP") });
    font.setPointSize(11);
    return font;
}

} // namespace cardeon::shell
