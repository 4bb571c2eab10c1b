// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/Collection.h"
#include "import/FieldMapping.h"

#include <QDialog>
#include <QHash>

#include <array>

class QComboBox;
class QListWidget;
class QTableWidget;
class QTabWidget;

namespace cardeon::import {

// Asks how each note type's fields fill a page's five fields, showing the first notes of the
// type as pages while the choice changes. Title, SubTitle, 1st Language and 2nd Language take
// one source each (nothing, the deck's name or a field), Memorandum any number of them.
class FieldMappingDialog : public QDialog
{
    Q_OBJECT
public:
    // How many of a type's notes the preview shows.
    static constexpr int PreviewNotes = 5;

    FieldMappingDialog(
        const Collection &collection, const QHash<qint64, FieldMapping> &mappings, QWidget *parent = nullptr);

    QHash<qint64, FieldMapping> mappings() const;

private:
    struct TypePage
    {
        qint64 typeId = 0;
        std::array<QComboBox *, 4> single {};
        QListWidget *memorandum = nullptr;
        QTableWidget *preview = nullptr;
    };
    QWidget *buildPage(const NoteType &type, const FieldMapping &mapping, TypePage &page);
    FieldMapping mappingOf(const TypePage &page) const;
    void updatePreview(const TypePage &page);

    const Collection &m_collection;
    std::vector<TypePage> m_pages;
    QTabWidget *m_tabs = nullptr;
};

} // namespace cardeon::import
