// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/Furigana.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRectF>
#include <QStaticText>

#include <functional>
#include <vector>

class QWidget;

namespace cardeon::speech {

class BracketHider;
class RaisedLineLayout;

// Furigana above the kanji of one field: the lines move down to leave a band for them, and the
// readings are drawn there, each over the span of its kanji run, in the field's font at half its
// size, squeezed to the run's width so none reaches over the kana beside it. They follow the
// field's text, its text size, its scrolling and its page. The field's text, caret, selection and
// undo stay the field's own. GUI thread.
class FuriganaView : public QObject
{
    Q_OBJECT
public:
    using Readings = std::function<std::vector<Furigana>(const QString &)>;

    // Gives the field a document of its own layout; attach before the field gets its text.
    FuriganaView(QPlainTextEdit *field, Readings readings, QObject *parent = nullptr);
    ~FuriganaView() override;

    void setShown(bool shown);
    bool shown() const { return m_shown; }
    QPlainTextEdit *field() const { return m_field; }

    // A reading as it is drawn now: the kanji's box and the reading's, in the viewport.
    struct Box
    {
        QString reading;
        QRectF kanjiBox;
        QRectF readingBox;
        int start = 0;
        int length = 0;
    };
    std::vector<Box> boxes() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readText();
    void paintReadings(QWidget *viewport) const;
    void updateHiding();

    QPointer<QPlainTextEdit> m_field;
    Readings m_readings;
    RaisedLineLayout *m_layout = nullptr;
    BracketHider *m_hider = nullptr;
    std::vector<Furigana> m_runs;
    mutable QHash<QString, QStaticText> m_drawn;
    mutable QFont m_drawnFont;
    bool m_shown = false;
};

} // namespace cardeon::speech
