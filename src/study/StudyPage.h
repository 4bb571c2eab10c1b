// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::study {

// The texts of a deck's page that study uses, as the deck shows them.
struct StudyPage
{
    QString title;
    QString first;
    QString second;
};

} // namespace cardeon::study
