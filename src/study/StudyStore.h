// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardState.h"
#include "study/PageKey.h"

namespace cardeon::study {

// The study database file behind StudyService.
class StudyStore
{
public:
    StudyStore() = default;
};

} // namespace cardeon::study
