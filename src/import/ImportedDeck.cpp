// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/ImportedDeck.h"

#include "deck/DeckReader.h"
#include "deck/FieldEncoder.h"
#include "deck/PageTable.h"
#include "import/FieldText.h"

namespace cardeon::import {

namespace {

// Builds a deck's pages in memory from notes, one page per note in the collection's order. build
// finds each note's type and mapping, pageOf gathers the mapped sources into page texts, and
// fitted makes each text one the deck format can hold. Review histories are collected beside the
// pages, keyed by the finished texts.
constexpr auto maxFieldBytes = static_cast<qsizetype>(deck::DeckReader::MaxFieldBytes);

QString fieldText(const NoteType &type, const QString &raw)
{
    return type.html ? FieldText::fromHtml(raw) : FieldText::fromPlain(raw);
}

// A deck's field cannot hold the byte the reader takes as the end of a file.
QString fitted(QString text, const deck::FieldEncoder &encoder, int &cut)
{
    text.remove(QChar(deck::PageTable::FieldEnd));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A UTF-8 character is at most three bytes a UTF-16 unit, so a shorter text always fits.
    if (text.size() * 3 > maxFieldBytes && encoder.byteCount(text) > maxFieldBytes) {
        // Cut by encoded bytes, not characters: the limit is on the size in the file.
        text = encoder.cutToBytes(text, maxFieldBytes);
        ++cut;
    }
    return text;
}

} // namespace

deck::PageTexts ImportedDeck::pageOf(const Note &note, const NoteType &type, const FieldMapping &mapping, int &cut)
{
    const deck::FieldEncoder encoder(deck::TextDecoder::Encoding::Utf8);
    deck::PageTexts texts;
    for (std::size_t at = 0; at < texts.size(); ++at) {
        QStringList parts;
        for (const int source : mapping.sources[at]) {
            const QString part
                = source == FieldMapping::DeckName ? note.deck : fieldText(type, note.fields.value(source));
            // Empty sources are skipped so they leave no blank lines: "a", "" and "c" become
            // "a\nc".
            if (!part.isEmpty())
                parts.append(part);
        }
        // The limit applies to the joined text, so a page field made of several sources counts as
        // one cut at most.
        texts[at] = fitted(parts.join(u'\n'), encoder, cut);
    }
    return texts;
}

ImportedDeck ImportedDeck::build(const Collection &collection, const QHash<qint64, FieldMapping> &mappings)
{
    ImportedDeck deck;
    deck.pages.reserve(collection.notes.size());
    // A copy, so that a default worked out for one note can be stored and reused for later notes
    // of the same type.
    QHash<qint64, FieldMapping> chosen = mappings;
    const NoteType unknown;
    for (const Note &note : collection.notes) {
        const NoteType *type = collection.type(note.typeId);
        if (!type)
            type = &unknown;
        auto mapping = chosen.find(note.typeId);
        if (mapping == chosen.end())
            mapping = chosen.insert(note.typeId, FieldMapping::defaultFor(*type));
        deck::PageTexts texts = pageOf(note, *type, *mapping, deck.cutFields);
        if (!note.reviews.empty()) {
            // Title, 1st Language and 2nd Language identify the page. They are taken after
            // fitting, so they equal what the deck holds, and before the move below empties
            // `texts`.
            deck.histories.push_back({ { texts[0], texts[2], texts[3] }, note.reviews });
            deck.reviews += static_cast<int>(note.reviews.size());
        }
        deck.pages.push_back(std::move(texts));
    }
    return deck;
}

} // namespace cardeon::import
