// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/ImportedReview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardeon::import {

// A kind of note of the other program: its name and the names of its fields, in order.
struct NoteType
{
    qint64 id = 0;
    QString name;
    QStringList fields;
    // The fields hold HTML (a package's fields, a text file with "#html:true").
    bool html = true;
    // A text file without header lines: its columns are the deck's own, in the deck's order.
    bool deckColumns = false;
};

// One note: its fields as the other program keeps them, the deck it sits in, and its reviews.
struct Note
{
    qint64 typeId = 0;
    QStringList fields;
    QString deck;
    // The reviews of all the note's cards that the scheduler takes, oldest first.
    std::vector<study::ImportedReview> reviews;
};

// What was read from a package or a text file.
struct Collection
{
    QList<NoteType> types;
    std::vector<Note> notes;
    // Reviews left out: manual reschedules, cram reviews, answers that are no grade.
    int reviewsSkipped = 0;
    // Reviews of cards that no note holds.
    int reviewsOrphaned = 0;

    const NoteType *type(qint64 id) const
    {
        for (const NoteType &type : types) {
            if (type.id == id)
                return &type;
        }
        return nullptr;
    }
};

} // namespace cardeon::import
