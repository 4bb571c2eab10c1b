// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/JapaneseReader.h"
#include "speech/widgets/FuriganaView.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using cardeon::speech::FuriganaView;
using cardeon::speech::JapaneseReader;

namespace {

// A field as the window has it, with furigana from the real dictionary.
struct Field
{
    explicit Field(const QString &text, int width = 600, int pixels = 24)
    {
        QFont font = edit.font();
        font.setPixelSize(pixels);
        edit.setFont(font);
        edit.resize(width, 300);
        edit.setFocusPolicy(Qt::ClickFocus); // as the window's fields
        edit.setPlainText(text);
        edit.show();
        view.setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.clearFocus();
    }

    // The box of the text from `start` to `end` on one line, in the viewport.
    QRect textBox(int start, int end) const
    {
        QTextCursor from(edit.document());
        from.setPosition(start);
        QTextCursor to(edit.document());
        to.setPosition(end);
        const QRect a = edit.cursorRect(from);
        const QRect b = edit.cursorRect(to);
        return QRect(QPoint(a.left(), a.top()), QPoint(b.left(), a.bottom()));
    }

    JapaneseReader reader;
    QPlainTextEdit edit;
    FuriganaView view { &edit, [this](const QString &text) { return reader.furigana(text); } };
};

bool isKana(QChar c) { return (c >= QChar(0x3041) && c <= QChar(0x30FC)) && c != QChar(0x30F6); }

} // namespace

class TestFuriganaView : public QObject
{
    Q_OBJECT
private slots:
    void readingsLieAboveTheirKanjiOnly_data();
    void readingsLieAboveTheirKanjiOnly();
    void textCaretAndSelectionStayTheFields();
    void writtenReadingHidesItsBrackets();
    void switchedOffTheLinesGoBack();
};

void TestFuriganaView::readingsLieAboveTheirKanjiOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("runs"); // the kanji of each box, in order
    QTest::newRow("okurigana") << u"食べる"_qs << 600 << 24 << u"食"_qs;
    QTest::newRow("kana between kanji") << u"取り扱い説明書"_qs << 600 << 24 << u"取 扱 説明 書"_qs;
    QTest::newRow("sentence with Latin and digits")
        << u"私はABCで2回日本語を勉強した"_qs << 600 << 24 << u"私 回 日本語 勉強"_qs;
    QTest::newRow("counter") << u"三百円と一人"_qs << 600 << 24 << u"三百 円 一人"_qs;
    QTest::newRow("second line of a wrapped text")
        << u"今日はとても良い天気ですね。明日も晴れるでしょう。"_qs << 220 << 24 << u"今日 良 天気 明日 晴"_qs;
    QTest::newRow("large text") << u"東京へ行きます"_qs << 600 << 64 << u"東京 行"_qs;
    QTest::newRow("second paragraph") << u"駅\n電車に乗る"_qs << 600 << 24 << u"駅 電車 乗"_qs;
}

void TestFuriganaView::readingsLieAboveTheirKanjiOnly()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, pixels);
    QFETCH(QString, runs);
    Field field(text, width, pixels);
    QStringList found;
    for (const FuriganaView::Box &box : field.view.boxes()) {
        const QString kanji = text.mid(box.start, box.length);
        found << kanji;
        for (QChar c : kanji)
            QVERIFY2(!isKana(c), qPrintable(kanji));
        QVERIFY(!box.reading.isEmpty());
        const QRect written = field.textBox(box.start, box.start + box.length);
        // Over its kanji: the same span across (up to the line's end when the run ends it), right
        // above the line.
        QCOMPARE(qRound(box.readingBox.left()), written.left());
        if (written.right() > written.left())
            QCOMPARE(qRound(box.readingBox.right()), written.right());
        else
            QVERIFY(box.readingBox.right() <= field.edit.viewport()->width());
        QVERIFY2(box.readingBox.bottom() <= written.top() + 0.5, qPrintable(kanji));
        QVERIFY(box.readingBox.height() >= pixels * 0.45);
        // Above no kana: the text just before and after the run lies outside the reading's box.
        if (box.start > 0 && isKana(text.at(box.start - 1))) {
            const QRect before = field.textBox(box.start - 1, box.start);
            QVERIFY(before.right() <= qRound(box.readingBox.left()));
        }
        // A line above (if any) ends before the band begins.
        QVERIFY(box.readingBox.top() >= 0);
    }
    QCOMPARE(found.join(u' '), runs);
}

void TestFuriganaView::textCaretAndSelectionStayTheFields()
{
    Field field(u"日本語を話す"_qs);
    QCOMPARE(field.edit.toPlainText(), u"日本語を話す"_qs);
    QTextCursor cursor = field.edit.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    field.edit.setTextCursor(cursor);
    QCOMPARE(field.edit.textCursor().selectedText(), u"本語を"_qs);
    // A click on the second kanji puts the caret beside it, as on a field without furigana.
    const QRect second = field.textBox(1, 2);
    const QTextCursor hit = field.edit.cursorForPosition(second.center());
    QVERIFY(hit.position() == 1 || hit.position() == 2);
    QVERIFY(field.edit.document()->isUndoAvailable() == false);
}

void TestFuriganaView::writtenReadingHidesItsBrackets()
{
    const QString text = u"私は 日本[にほん]へ行く"_qs;
    Field field(text);
    QCOMPARE(field.edit.toPlainText(), text); // the deck's text is kept as it is
    QString shown;
    for (const FuriganaView::Box &box : field.view.boxes())
        shown += text.mid(box.start, box.length) + u':' + box.reading + u' ';
    QCOMPARE(shown, u"私:わたし 日本:にほん 行:い "_qs);
    // The brackets and the space take no room: へ follows 本 straight on.
    const QRect kanji = field.textBox(6, 7);
    const int at = int(text.indexOf(u'へ'));
    const QRect he = field.textBox(at, at + 1);
    QVERIFY2(he.left() - kanji.right() <= 8, qPrintable(QString::number(he.left() - kanji.right())));
    // Being edited, the field shows the brackets.
    field.edit.setFocus();
    QTRY_VERIFY(field.edit.hasFocus());
    const QRect heEdited = field.textBox(at, at + 1);
    QVERIFY(heEdited.left() - kanji.right() > 40);
}

void TestFuriganaView::switchedOffTheLinesGoBack()
{
    Field field(u"駅\n駅"_qs);
    const int raised = field.textBox(2, 3).top();
    field.view.setShown(false);
    QVERIFY(field.view.boxes().empty());
    const int plain = field.textBox(2, 3).top();
    QVERIFY2(raised - plain >= 12, qPrintable(QStringLiteral("%1 %2").arg(raised).arg(plain)));
    field.view.setShown(true);
    QCOMPARE(field.textBox(2, 3).top(), raised);
}

QTEST_MAIN(TestFuriganaView)
#include "test_furigana_view.moc"
