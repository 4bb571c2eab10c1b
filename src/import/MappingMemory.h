// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/FieldMapping.h"

#include <optional>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::import {

// The mappings chosen for note types in earlier imports, kept in the settings ("ImportMappings",
// the latest first, as many as the setting holds), so the next package of the same note type
// is mapped the same way.
namespace MappingMemory {
std::optional<FieldMapping> recall(const shell::SettingsStore &store, const NoteType &type);
void remember(shell::SettingsStore &store, const NoteType &type, const FieldMapping &mapping);
// The remembered mapping of each note type of the collection, or its default.
QHash<qint64, FieldMapping> mappingsFor(const shell::SettingsStore &store, const Collection &collection);
} // namespace MappingMemory

} // namespace cardeon::import
