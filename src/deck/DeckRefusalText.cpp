// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckRefusalText.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace cardeon::deck {

namespace {

// Builds the Japanese explanation shown for a reading that was refused. detail chooses the
// sentence by status: the two refusals about a line take their numbers from the refusal record,
// the rest put the path in native separators into the sentence. A file that could not be opened
// goes on to unreadable, which chooses by the system's error number. Only the refusals about a
// line reach the end of detail, where a quote left open can add a second sentence.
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

QString DeckRefusalText::unreadable(int systemError, const QString &path)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return tr("%1 がありません。").arg(path);
    case EACCES:
    case EPERM:
        return tr("%1 を読む権限がありません。").arg(path);
    // Zero carries no system reason, so the sentence stops at the path instead of quoting strerror
    // for it.
    case 0:
        return tr("%1 を読めません。").arg(path);
    default:
        // Both texts go into one arg call, so a path that itself contains "%2" is not taken for
        // the place of the error text. strerror answers in the locale's encoding, hence
        // fromLocal8Bit.
        return tr("%1 を読めません（%2）。").arg(path, QString::fromLocal8Bit(std::strerror(systemError)));
    }
}

QString DeckRefusalText::detail(const DeckReader::Result &result, char delimiter, const QString &path)
{
    const DeckReader::Refusal &refusal = result.refusal;
    QString text;
    switch (result.status) {
    case DeckReader::Status::TooManyFields:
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
        // Shares its words with Regular, a kind the reader does not give together with
        // NotRegularFile.
        case DeckReader::FileKind::Other:
            kind = tr("特殊なファイル");
            break;
        }
        return tr("%1 は%2です。データファイルとして読めるのは普通のファイルだけです。")
            .arg(QDir::toNativeSeparators(path), kind);
    }
    case DeckReader::Status::CannotOpen:
        return unreadable(result.systemError, QDir::toNativeSeparators(path));
    case DeckReader::Status::NotText:
        return tr("%1 はテキストのファイルではありません（UTF-8 でも Shift-JIS でもありません）。")
            .arg(QDir::toNativeSeparators(path));
    case DeckReader::Status::ChangedWhileRead:
        return tr("%1 は読んでいる間に書き換えられ続けました。保存が終わってから、もう一度開いてください。")
            .arg(QDir::toNativeSeparators(path));
    case DeckReader::Status::OutOfMemory:
        return tr("%1 は大きすぎて読めません。").arg(QDir::toNativeSeparators(path));
    case DeckReader::Status::Loaded:
        return {};
    }
    if (refusal.openQuoteLine > 0)
        text += QLatin1Char('\n') + tr("%1行目で開いた \" が閉じていません。").arg(refusal.openQuoteLine);
    return text;
}

} // namespace cardeon::deck
