// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/FeedbackText.h"

namespace cardeon::recording {

namespace {

// Within this share of the model's rate the pace counts as the model's.
constexpr double SamePace = 0.15;
// Later than this after the model, the start counts as late for shadowing.
constexpr int LateOnsetMilliseconds = 1500;

} // namespace

// Builds the message from up to four sentences in a fixed order: missed words, onset, pace,
// loudness. Each is added on its own terms, and the join puts one space between those present.
QString FeedbackText::summary(
    const TakeMeasures &measures, const std::optional<PhraseHearing> &hearing, const QStringList &words)
{
    // With no speech, this one sentence is the whole message and the other measures are not looked
    // at.
    if (!measures.heardSpeech)
        return tr("声が聞こえませんでした。マイクと音量を確かめてください。");
    QStringList parts;
    // A hearing that is absent or did not run adds no sentence, so it is never reported as all
    // words heard.
    if (hearing && hearing->ran) {
        QStringList missed;
        // The shorter list sets the end, so neither is read past its size. Only Missed words are
        // collected: an Unchecked one is not named, and does not prevent the all-heard sentence.
        for (qsizetype i = 0; i < words.size() && i < hearing->words.size(); ++i) {
            if (hearing->words[i] == PhraseHearing::Word::Missed)
                missed << words[i];
        }
        parts << (missed.isEmpty() ? tr("全部の語が聞き取れました。")
                                   : tr("聞き取れなかった語: %1。").arg(missed.join(QStringLiteral(", "))));
    }
    const QString onset = QString::number(measures.onsetMilliseconds / 1000.0, 'f', 1);
    // The limit is tested on the milliseconds, not on the rounded text: 1500 shows as 1.5 and is
    // not late, while 1540 also shows as 1.5 but is.
    parts << (measures.onsetMilliseconds > LateOnsetMilliseconds ? tr("話し始め: %1 秒後（もっと早く）。").arg(onset)
                                                                 : tr("話し始め: %1 秒後。").arg(onset));
    // A rate of zero or less gives no pace sentence. Otherwise 0.8 is slow (below 0.85), 1.1
    // counts as the same pace, and 1.2 is fast (above 1.15).
    if (measures.rateAgainstModel > 0) {
        const QString rate = QString::number(measures.rateAgainstModel, 'f', 1);
        if (measures.rateAgainstModel < 1.0 - SamePace)
            parts << tr("速さ: お手本の %1 倍（ゆっくり）。").arg(rate);
        else if (measures.rateAgainstModel > 1.0 + SamePace)
            parts << tr("速さ: お手本の %1 倍（速い）。").arg(rate);
        else
            parts << tr("速さ: お手本と同じくらい。");
    }
    switch (measures.loudness) {
    case TakeMeasures::Loudness::TooQuiet:
        parts << tr("音量: 小さすぎます。");
        break;
    case TakeMeasures::Loudness::Clipped:
        parts << tr("音量: 大きすぎて音が割れています。");
        break;
    case TakeMeasures::Loudness::Good:
        parts << tr("音量: 良好。");
        break;
    }
    return parts.join(QLatin1Char(' '));
}

QString FeedbackText::failure(TakeFailure failure)
{
    switch (failure) {
    case TakeFailure::NoServer:
        return tr("サウンドサーバーに接続できないため録音できません。");
    case TakeFailure::NoSource:
        return tr("録音できるマイクが見つかりません。");
    case TakeFailure::Refused:
        return tr("マイクの使用が許可されていないため録音できません。");
    case TakeFailure::SourceLost:
        return tr("録音中にマイクが外れました。");
    case TakeFailure::ServerLost:
        return tr("録音中にサウンドサーバーとの接続が切れました。");
    case TakeFailure::None:
        break;
    }
    // None has no message; the caller gets a null string.
    return {};
}

QString FeedbackText::recording() { return tr("● 録音中: 今のフレーズを言ってください。"); }

QString FeedbackText::checking() { return tr("確認中…"); }

QString FeedbackText::noKeptTake()
{
    return tr("このページにはまだ残した録音がありません。言い返し練習(F12)で録音できます。");
}

} // namespace cardeon::recording
