// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "deck/DisplaySettings.h"
#include "deck/widgets/DisplaySettingsDialog.h"
#include "language/InterfaceTranslators.h"
#include "lesson/LessonSettings.h"
#include "lesson/widgets/LessonSettingsDialog.h"
#include "shell/ToolTipTable.h"
#include "shell/widgets/AboutBox.h"
#include "speech/SpeechController.h"
#include "speech/widgets/VoiceDialog.h"
#include "support/ScriptedEngine.h"
#include "uninstall/UninstallDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace cardeon;

namespace {

// The text as drawn: without the mnemonic marks, "&&" as one ampersand.
QString shownText(QString text)
{
    // The doubled mark is parked as a control character first, because the next step removes every
    // single "&". "A && &B" becomes "A & B"; without the detour the ampersand itself would be
    // lost.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Measures line by line, since the advance of the whole text would add the lines up as if they
// stood side by side. An empty text gives 0.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a control's own text needs beside its text, from the style.
int extraWidth(const QWidget *control)
{
    // The values come from the control's own style, so the check follows whatever style the test
    // runs under.
    const QStyle *style = control->style();
    if (qobject_cast<const QCheckBox *>(control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    if (qobject_cast<const QRadioButton *>(control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
            + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    // The margin counts twice, once for each side of the text.
    if (qobject_cast<const QPushButton *>(control))
        return 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
    if (qobject_cast<const QGroupBox *>(control))
        return 2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin);
    // Labels come here too: their margin and indent are taken from the room in cutTexts, not added
    // to the text.
    return 0;
}

// Every shown control under `root` whose text is wider or taller than the control, measured with
// the control's own font.
QStringList cutTexts(QWidget *root)
{
    QStringList cut;
    // Searches the whole tree below root, but not root itself, so a window title is not measured.
    for (QWidget *control : root->findChildren<QWidget *>()) {
        // Asks whether the control would show once root does, which leaves out controls on hidden
        // pages as well as those hidden themselves.
        if (!control->isVisibleTo(root))
            continue;
        QString text;
        QRect room = control->contentsRect();
        if (auto *label = qobject_cast<QLabel *>(control)) {
            text = label->text();
            // A label's margin applies to all four sides and its indent here only to the left.
            // With a width of 100, a margin of 2 and an indent of 5, 100 - 4 - 5 = 91 pixels
            // remain.
            room.adjust(label->margin(), label->margin(), -label->margin(), -label->margin());
            // A negative indent is Qt's mark for "choose one yourself" and must not be added as a
            // number.
            if (label->indent() > 0)
                room.setLeft(room.left() + label->indent());
            if (label->wordWrap())
                continue; // wraps instead of cutting; the tips are checked word by word
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // This branch takes push buttons, check boxes and radio buttons alike; extraWidth
            // tells them apart later.
            text = button->text();
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            text = group->title();
        }
        text = shownText(text);
        // Widgets of other kinds never got a text above and drop out here, together with empty
        // labels and buttons.
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(control->font());
        const int width = widestLine(metrics, text) + extraWidth(control);
        // One line more than there are line breaks: two breaks need three line heights.
        const int height = static_cast<int>(text.count(QLatin1Char('\n')) + 1) * metrics.height();
        // The width is held against the inner room, the height against the whole control. A group
        // box is judged by width alone, since its title takes up only the top edge of the box.
        if (width > room.width() || (!qobject_cast<QGroupBox *>(control) && height > control->height()))
            cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                       .arg(control->objectName(), text.replace(QLatin1Char('\n'), QLatin1Char('|')))
                       .arg(width)
                       .arg(height)
                       .arg(room.width())
                       .arg(control->height());
    }
    return cut;
}

} // namespace

// Nothing of the English interface is cut: every text fits the control that shows it, in the
// window at its default size 600 x 580 and in every dialog.
class TestEnglishTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogs_data();
    void dialogs();
    void mainWindow();

private:
    // Made in initTestCase and kept as members, so that the translators last through all the
    // tests.
    std::unique_ptr<language::InterfaceTranslators> m_program;
    std::unique_ptr<language::InterfaceTranslators> m_uninstaller;
};

void TestEnglishTextFit::initTestCase()
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The program and the uninstaller have separate catalogues, so each needs its own translators.
    m_program = std::make_unique<language::InterfaceTranslators>(QStringLiteral("cardeon"), qtFolder);
    m_uninstaller = std::make_unique<language::InterfaceTranslators>(QStringLiteral("uninstall"), qtFolder);
    // Both switch to English before any dialog or window exists, so texts set in a constructor are
    // already English.
    QVERIFY(m_program->use(language::InterfaceLanguage::English));
    QVERIFY(m_uninstaller->use(language::InterfaceLanguage::English));
}

using DialogMaker = std::function<std::unique_ptr<QWidget>(test::TestSettings &, speech::SpeechController &)>;
// Lets a function be a column of the test table. The rows carry makers and not finished dialogs,
// because the settings and the speech controller a dialog needs exist only once its test runs.
Q_DECLARE_METATYPE(DialogMaker)

void TestEnglishTextFit::dialogs_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("title");
    QTest::newRow("About box") << DialogMaker([](test::TestSettings &, speech::SpeechController &) {
        return std::make_unique<shell::AboutBox>(nullptr, [](const QUrl &) {});
    }) << QStringLiteral("About cardeon");
    // The display settings are static because the dialog outlives this function; a local object
    // would be gone when the dialog is shown. The lesson settings below are kept in the same way.
    QTest::newRow("field display") << DialogMaker([](test::TestSettings &settings, speech::SpeechController &) {
        static deck::DisplaySettings display;
        return std::make_unique<deck::DisplaySettingsDialog>(display, &settings.store());
    }) << QStringLiteral("Field Display");
    QTest::newRow("lesson settings") << DialogMaker([](test::TestSettings &settings, speech::SpeechController &) {
        static lesson::LessonSettings lessonSettings;
        return std::make_unique<lesson::LessonSettingsDialog>(lessonSettings, settings.store());
    }) << QStringLiteral("Lesson Settings");
    QTest::newRow("1st Language voice") << DialogMaker([](test::TestSettings &, speech::SpeechController &speech) {
        return std::make_unique<speech::VoiceDialog>(speech, speech::Language::First);
    }) << QStringLiteral("1st Language Voice");
    QTest::newRow("2nd Language voice") << DialogMaker([](test::TestSettings &, speech::SpeechController &speech) {
        return std::make_unique<speech::VoiceDialog>(speech, speech::Language::Second);
    }) << QStringLiteral("2nd Language Voice");
    QTest::newRow("uninstaller") << DialogMaker([](test::TestSettings &, speech::SpeechController &) {
        return std::make_unique<uninstall::UninstallDialog>();
    }) << QStringLiteral("cardeon");
}

void TestEnglishTextFit::dialogs()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, title);
    test::TestSettings settings;
    // A scripted engine with fixed voices keeps the voice dialogs independent of the speech
    // engines on the machine.
    test::ScriptedEngine engine(test::ScriptedEngine::standardVoices());
    speech::SpeechController speech(engine, settings.store(), speech::SpeechHost {});
    // Declared last and so destroyed first, before the speech controller, the engine and the
    // settings it may use.
    const std::unique_ptr<QWidget> dialog = make(settings, speech);
    dialog->show();
    // The texts are measured only after the window is up, when the layout has given the controls
    // their sizes.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Also shows that the translation is in use; without it the fit of the wrong texts would be
    // measured.
    QCOMPARE(dialog->windowTitle(), title);
    const QStringList cut = cutTexts(dialog.get());
    // All the cut texts go into one message, so a single run shows everything to be corrected.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestEnglishTextFit::mainWindow()
{
    test::MainWindowFixture f;
    QVERIFY(f.start(QSize(600, 580)));
    QCOMPARE(f.window->menuBar()->actions().constFirst()->text(), QStringLiteral("&File"));
    QStringList cut = cutTexts(f.window.get());
    // The menu bar shows every menu; none goes into an overflow button.
    const QMenuBar *bar = f.window->menuBar();
    for (QAction *menu : bar->actions()) {
        // right() is the last pixel inside the rectangle. In a bar 600 wide the last visible
        // column is 599, so 600 is already outside.
        if (bar->actionGeometry(menu).right() >= bar->width())
            cut << QStringLiteral("menu %1").arg(menu->text());
    }
    // A tip wraps at 100 pixels: no word may be wider.
    const QFontMetrics tipMetrics(QToolTip::font());
    for (const shell::ToolTipDefinition &tip : shell::toolTipTable()) {
        // Splits at spaces and line breaks, the places where a tip can wrap. An empty piece has no
        // width and does no harm.
        for (const QString &word : shell::toolTipText(tip).split(QRegularExpression(QStringLiteral("\\s+")))) {
            // A word of exactly the maximum width still fits.
            if (tipMetrics.horizontalAdvance(word) > shell::ToolTipMaxWidth)
                cut << QStringLiteral("tip word %1").arg(word);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestEnglishTextFit)
#include "test_english_text_fit.moc"
