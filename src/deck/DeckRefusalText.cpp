// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckRefusalText.h"

#include <QDir>

namespace cardeon::deck {

namespace {

// Builds the extra lines shown under a refused deck's message. detail() picks the wording by
// status, filling in line, field or file kind. Statuses about a line fall through to a shared
// ending that may add a second line about an unclosed quote, while the others return at once. The
// field names here do not go through tr(), so they read the same in a translated message.
QString fieldName(int field)
{
    switch (field) {
    case 0:
        return QStringLiteral("Title");
    case 1:
        return QStringLiteral("SubTitle");
    case 2:
        return QStringLiteral("1st Language");
    case 3:
        return QStringLiteral("2nd Language");
    default:
        return QStringLiteral("Memorandum");
    }
}

} // namespace

QString DeckRefusalText::detail(const DeckReader::Result &result, char delimiter, const QString &path)
{
    const DeckReader::Refusal &refusal = result.refusal;
    QString text;
    switch (result.status) {
    case DeckReader::Status::TooManyFields:
        // Each arg() fills the lowest marker left, so the calls must follow the marker numbers:
        // the line first, then the delimiter's name.
        text = tr("%1行目: 項目が5つを超えています。項目の中の%2は、その項目を \" で囲むと文字として読まれます。")
                   .arg(refusal.line)
                   .arg(delimiter == '\t' ? tr("タブ") : tr("カンマ"));
        break;
    case DeckReader::Status::FieldTooLong:
        text = tr("%1行目: %2の項目が%3バイトを超えています。")
                   .arg(refusal.line)
                   .arg(fieldName(refusal.field))
                   .arg(DeckReader::MaxFieldBytes);
        break;
    case DeckReader::Status::NotRegularFile: {
        QString kind;
        switch (result.fileKind) {
        case DeckReader::FileKind::Folder:
            kind = tr("フォルダ");
            break;
        case DeckReader::FileKind::Pipe:
            kind = tr("名前付きパイプ");
            break;
        case DeckReader::FileKind::Device:
            kind = tr("デバイス");
            break;
        case DeckReader::FileKind::Regular:
        case DeckReader::FileKind::Other:
            kind = tr("特殊なファイル");
            break;
        }
        // Path and kind go in with a single arg() call, so a path that itself contains "%2" is not
        // taken for a marker.
        return tr("%1 は%2です。データファイルとして読めるのは普通のファイルだけです。")
            .arg(QDir::toNativeSeparators(path), kind);
    }
    case DeckReader::Status::Loaded:
    case DeckReader::Status::CannotOpen:
    case DeckReader::Status::OutOfMemory:
        return {};
    }
    // Zero means no quote was left open.
    if (refusal.openQuoteLine > 0)
        text += QLatin1Char('\n') + tr("%1行目で開いた \" が閉じていません。").arg(refusal.openQuoteLine);
    return text;
}

} // namespace cardeon::deck
