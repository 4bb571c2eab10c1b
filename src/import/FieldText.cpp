// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/FieldText.h"

#include <array>

namespace cardeon::import {

namespace {

struct NamedEntity
{
    const char16_t *name;
    char16_t character;
};

// The named references fields hold in practice; a name not here stays as written.
constexpr std::array<NamedEntity, 20> namedEntities { {
    { u"amp", u'&' },
    { u"lt", u'<' },
    { u"gt", u'>' },
    { u"quot", u'"' },
    { u"apos", u'\'' },
    { u"nbsp", u' ' },
    { u"ensp", u' ' },
    { u"emsp", u' ' },
    { u"thinsp", u' ' },
    { u"ndash", u'–' },
    { u"mdash", u'—' },
    { u"hellip", u'…' },
    { u"lsquo", u'‘' },
    { u"rsquo", u'’' },
    { u"ldquo", u'“' },
    { u"rdquo", u'”' },
    { u"middot", u'·' },
    { u"times", u'×' },
    { u"copy", u'©' },
    { u"shy", u'\u00ad' },
} };

// The character a reference at `at` (just after the '&') stands for, and how far it reaches.
bool decodeReference(QStringView text, qsizetype at, QString &out, qsizetype &end)
{
    const qsizetype semicolon = text.indexOf(u';', at);
    if (semicolon < 0 || semicolon - at > 10 || semicolon == at)
        return false;
    const QStringView name = text.sliced(at, semicolon - at);
    end = semicolon + 1;
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        const char32_t character = code;
        out += QString::fromUcs4(&character, 1);
        return true;
    }
    for (const NamedEntity &entity : namedEntities) {
        if (name == QStringView(entity.name)) {
            out += QChar(entity.character);
            return true;
        }
    }
    return false;
}

bool tagIs(QStringView tag, QStringView name)
{
    return tag.size() >= name.size() && tag.first(name.size()).compare(name, Qt::CaseInsensitive) == 0
        && (tag.size() == name.size() || !tag[name.size()].isLetterOrNumber());
}

// Appends a line feed unless the text is empty or ends with one already.
void breakLine(QString &out)
{
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += u'\n';
}

QString dropSounds(QString text)
{
    qsizetype at = 0;
    while ((at = text.indexOf(u"[sound:", at)) >= 0) {
        const qsizetype close = text.indexOf(u']', at);
        if (close < 0)
            break;
        text.remove(at, close - at + 1);
    }
    return text;
}

QString trimmedLines(QString text)
{
    // Spaces at the ends of lines and empty lines at the ends of the field are layout, not text.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// Handles the tag at `at` (just after '<'); returns where the text goes on.
qsizetype takeTag(QStringView html, qsizetype at, QString &out)
{
    const qsizetype close = html.indexOf(u'>', at);
    if (close < 0) {
        out += html.sliced(at - 1);
        return html.size();
    }
    const QStringView tag = html.sliced(at, close - at);
    const bool ending = tag.startsWith(u'/');
    const QStringView name = ending ? tag.sliced(1) : tag;
    if (!ending && (tagIs(name, u"script") || tagIs(name, u"style"))) {
        const QString end = tagIs(name, u"script") ? QStringLiteral("</script") : QStringLiteral("</style");
        const qsizetype endAt = html.indexOf(end, close, Qt::CaseInsensitive);
        if (endAt < 0)
            return html.size();
        const qsizetype endClose = html.indexOf(u'>', endAt);
        return endClose < 0 ? html.size() : endClose + 1;
    }
    if (tagIs(name, u"br"))
        out += u'\n';
    else if (tagIs(name, u"div") || tagIs(name, u"p") || tagIs(name, u"li") || tagIs(name, u"tr") || tagIs(name, u"h1")
        || tagIs(name, u"h2") || tagIs(name, u"h3"))
        breakLine(out);
    return close + 1;
}

} // namespace

QString FieldText::fromHtml(QStringView html)
{
    if (!html.contains(u'<') && !html.contains(u'&') && !html.contains(u'\n'))
        return trimmedLines(dropSounds(html.toString()));
    QString out;
    out.reserve(html.size());
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == u'<') {
            at = takeTag(html, at + 1, out);
        } else if (c == u'&') {
            qsizetype end = 0;
            if (decodeReference(html, at + 1, out, end)) {
                at = end;
            } else {
                out += c;
                ++at;
            }
        } else if (c == u'\n' || c == u'\r') {
            // Line ends in HTML source are spaces; its line breaks are tags.
            if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'\n'))
                out += u' ';
            ++at;
        } else {
            out += c;
            ++at;
        }
    }
    return trimmedLines(dropSounds(out));
}

QString FieldText::fromPlain(QStringView text) { return trimmedLines(dropSounds(text.toString())); }

} // namespace cardeon::import
