// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace cardeon::lessonexport {

// The decoded texts of one page that a lesson written to a file uses: the two spoken texts, and
// the Title and SubTitle that name its chapter.
struct LessonPage
{
    QString title;
    QString subTitle;
    QString first;
    QString second;
};

} // namespace cardeon::lessonexport
