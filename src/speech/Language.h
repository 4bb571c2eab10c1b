// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cardeon::speech {

// The two languages of a page, each with its own voice, speed and pitch.
enum class Language
{
    First,
    Second,
};

} // namespace cardeon::speech
