// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/ImportError.h"

namespace cardeon::import {

// Picks one translated sentence for the error and puts the detail, when there is one, after it in
// brackets. The detail is appended as it comes, outside the translated text.
QString ImportErrorText::of(ImportError error, const QString &detail)
{
    QString text;
    switch (error) {
    // Success gives an empty string even when a detail was passed, since the return skips the
    // appending below.
    case ImportError::None:
        return {};
    case ImportError::CannotOpen:
        text = tr("ファイルを読めません。");
        break;
    case ImportError::NotPackage:
        text = tr("学習パッケージ（.apkg / .colpkg）でもテキストのファイルでもありません。");
        break;
    case ImportError::DamagedArchive:
        text = tr("パッケージが壊れています（zip として読めません）。");
        break;
    case ImportError::TooLarge:
        text = tr("パッケージの中身が大きすぎます。壊れているか、取り込めない大きさです。");
        break;
    case ImportError::UnsafeName:
        text = tr("パッケージに、フォルダーの外を指す名前の項目があります。安全のため取り込みません。");
        break;
    case ImportError::NoCollection:
        text = tr("パッケージにノートの集まり（collection）がありません。");
        break;
    case ImportError::UnknownVersion:
        text = tr("この版のパッケージは読めません。");
        break;
    case ImportError::DamagedDatabase:
        text = tr("パッケージのデータベースが壊れているか、暗号化されています。");
        break;
    case ImportError::Empty:
        text = tr("取り込むノートがありません。");
        break;
    case ImportError::NotText:
        text = tr("テキストのファイルとして読めません（UTF-8 でも Shift-JIS でもありません）。");
        break;
    case ImportError::TooManyNotes:
        text = tr("ノートが多すぎて一つのデッキに入りません。");
        break;
    case ImportError::TemporaryFolder:
        text = tr("一時フォルダーを作れません。");
        break;
    case ImportError::TargetExists:
        text = tr("書き出すデッキのファイルがすでにあります。上書きはしません。");
        break;
    case ImportError::CannotWrite:
        text = tr("デッキのファイルを書けません。");
        break;
    case ImportError::Cancelled:
        text = tr("取り込みを取り消しました。");
        break;
    }
    // The switch has no default, so a new ImportError value needs its own case here; without one
    // the text would be empty, or only the bracketed detail. TooManyNotes with the detail "500"
    // would end in " (500)".
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + u')';
    return text;
}

} // namespace cardeon::import
