// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/VoiceDialog.h"

#include "speech/SpeechController.h"
#include "support/ScriptedEngine.h"
#include "support/TestSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <memory>

using cardeon::speech::Language;
using cardeon::speech::SpeechController;
using cardeon::speech::VoiceDialog;
using cardeon::speech::VoiceId;
using cardeon::test::ScriptedEngine;

// Checks the voice dialog against a real controller and a scripted engine: what it shows, what it
// says, and what it leaves in the settings. A test makes a rig, stores settings if it needs them,
// sets up the voices, opens the dialog for one language and then works its widgets by object name.
// Changes reach the engine at once, while voice, speed and pitch are looked up in the settings
// after closing, under names ending in 1 or 2 for the language. The metatype lets Language be a
// column of the test tables.
Q_DECLARE_METATYPE(Language)

namespace {

VoiceId idOf(std::uint8_t tag) { return ScriptedEngine::makeVoice(tag, {}, {}, true).id; }

// A started controller on a scripted engine, ready for a dialog.
struct Rig
{
    // The controller is built last, in the body, because it works on the engine and the settings
    // and needs both ready.
    explicit Rig(QList<cardeon::speech::VoiceInfo> voices = ScriptedEngine::standardVoices())
        : engine(std::move(voices))
    {
        engine.setStartDelay(1);
        engine.setPlayDuration(30);
        controller = std::make_unique<SpeechController>(engine, settings.store(), cardeon::speech::SpeechHost {});
    }

    // The dialog must be destroyed before the rig, because its destruction can still speak and
    // store values through the controller. Tests get this by declaring the dialog after the rig.
    std::unique_ptr<VoiceDialog> open(Language language)
    {
        return std::make_unique<VoiceDialog>(*controller, language);
    }

    // "Hello" is the greeting that follows a changed slider or voice, so this count tells how many
    // changes were applied.
    int hellos() const { return static_cast<int>(engine.spokenTexts().count(QStringLiteral("Hello"))); }

    // The result of the read is ignored, so the value starts at -99, which lies outside both
    // slider ranges and cannot be mistaken for a stored speed or pitch.
    std::int32_t storedDword(const QString &name)
    {
        std::int32_t value = -99;
        settings.store().readDword(name, value);
        return value;
    }

    ScriptedEngine engine;
    cardeon::test::TestSettings settings;
    // Declared after the engine and the settings, and so destroyed before them.
    std::unique_ptr<SpeechController> controller;
};

// Gives null when no child has both this name and this type. Callers use the pointer without a
// check, so renaming a widget in the dialog makes these tests crash rather than fail. The dialog
// keeps ownership.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TestVoiceDialog : public QObject
{
    Q_OBJECT
private slots:
    void controls_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("announcement");

        QTest::newRow("1st language") << Language::First << "1st Language設定"
                                      << "Setting of First Language";
        QTest::newRow("2nd language") << Language::Second << "2nd Language設定"
                                      << "Setting of Second Language";
    }

    void controls()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, announcement);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(language);
        QCOMPARE(dialog->windowTitle(), title);
        // The list holds the announcement alone, so setting up the voices has said nothing and
        // opening the dialog speaks exactly once.
        QCOMPARE(rig.engine.spokenTexts(), QList<QString> { announcement });

        QStringList labels;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        // Sorted because findChildren follows the widget tree, whose order is no concern of this
        // test. Comparing the whole list also catches a label too many.
        labels.sort();
        QCOMPARE(labels, (QStringList { "&Pitch:", "&Speed:", "&Voice:", "テストボックス" }));
        QCOMPARE(child<QPushButton>(*dialog, "SpeakButton")->text(), QStringLiteral("&Speak"));
        QVERIFY(child<QPushButton>(*dialog, "SpeakButton")->isDefault());
        QCOMPARE(child<QPushButton>(*dialog, "OkButton")->text(), QStringLiteral("&OK"));
        auto *tagged = child<QCheckBox>(*dialog, "TaggedTextCheck");
        QCOMPARE(tagged->text(), QStringLiteral("&Use tagged text"));

        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The check box exists but stays hidden, which is why the tab order below does not contain
        // it.
        QVERIFY(!tagged->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*dialog, "TestBox"));
        // Walks the focus chain from the test box and notes six stops. The inner loop passes over
        // widgets that take no focus or are not visible, such as the hidden check box. The chain
        // is a ring, so the walk always finds a next stop while one visible widget accepts focus.
        QStringList tabOrder;
        QWidget *w = child<QWidget>(*dialog, "TestBox");
        for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
                w = w->nextInFocusChain();
            tabOrder << w->objectName();
        }
        QCOMPARE(tabOrder,
            (QStringList { "TestBox", "SpeakButton", "VoiceList", "PitchSlider", "SpeedSlider", "OkButton" }));
    }

    void probedSliders_data()
    {
        QTest::addColumn<int>("storedSpeed");
        QTest::addColumn<int>("storedPitch");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pitch");

        // A stored -1 means that no value was chosen, so the sliders show what the engine itself
        // uses, 175 and 50. Closing then replaces the -1 with those numbers. Stored values of 310
        // and 12 come back unchanged.
        QTest::newRow("engine's own values") << -1 << -1 << 175 << 50;
        QTest::newRow("stored values") << 310 << 12 << 310 << 12;
    }

    void probedSliders()
    {
        QFETCH(int, storedSpeed);
        QFETCH(int, storedPitch);
        QFETCH(int, speed);
        QFETCH(int, pitch);
        Rig rig;
        // Written before setUpVoices, so that the stored values are already there when the voice
        // is opened.
        rig.settings.store().writeDword(QStringLiteral("VoiceSpeed1"), storedSpeed);
        rig.settings.store().writeDword(QStringLiteral("VoicePitch1"), storedPitch);
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *speedSlider = child<QSlider>(*dialog, "SpeedSlider");
        auto *pitchSlider = child<QSlider>(*dialog, "PitchSlider");
        QCOMPARE(speedSlider->minimum(), 80);
        QCOMPARE(speedSlider->maximum(), 450);
        QCOMPARE(speedSlider->value(), speed);
        QCOMPARE(pitchSlider->minimum(), 0);
        QCOMPARE(pitchSlider->maximum(), 100);
        QCOMPARE(pitchSlider->value(), pitch);
        QCOMPARE(speedSlider->tickPosition(), QSlider::NoTicks);
        // Closing at once stores what the voice really uses.
        dialog->accept();
        QCOMPARE(rig.storedDword(QStringLiteral("VoiceSpeed1")), speed);
        QCOMPARE(rig.storedDword(QStringLiteral("VoicePitch1")), pitch);
    }

    void preselection_data()
    {
        QTest::addColumn<VoiceId>("stored");
        QTest::addColumn<int>("selected");

        // Listed by name: English, English female, Japanese, Japanese female.
        QTest::newRow("installed voice") << idOf(13) << 3;
        // No voice has tag 99, so the choice falls to tag 10, the first in the engine's own order.
        // The list is sorted by name, which puts that voice at index 2.
        QTest::newRow("uninstalled voice: the best match, the engine's first") << idOf(99) << 2;
    }

    void preselection()
    {
        QFETCH(VoiceId, stored);
        QFETCH(int, selected);
        // The engine's order differs from the sorted one on purpose: "Japanese" is first here but
        // third in the list, so a mix-up of the two indexes would show.
        Rig rig({ ScriptedEngine::makeVoice(10, QStringLiteral("Japanese"), QStringLiteral("ja"), true),
            ScriptedEngine::makeVoice(11, QStringLiteral("English"), QStringLiteral("en-us"), true),
            ScriptedEngine::makeVoice(12, QStringLiteral("English, female"), QStringLiteral("en-us"), false),
            ScriptedEngine::makeVoice(13, QStringLiteral("Japanese, female"), QStringLiteral("ja"), false) });
        rig.settings.store().writeBinary16(QStringLiteral("VoiceID1"), stored);
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *list = child<QComboBox>(*dialog, "VoiceList");
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(0), QStringLiteral("English"));
        QCOMPARE(list->itemText(1), QStringLiteral("English, female"));
        QCOMPARE(list->currentIndex(), selected);
        // Filling the list is not a choice: nothing was reopened or greeted.
        QCOMPARE(rig.engine.openCount(), 1);
        QCOMPARE(rig.hellos(), 0);
    }

    void everyVoiceListed()
    {
        QList<cardeon::speech::VoiceInfo> voices;
        // Tags start at 1 and reach 150, which still fits the one-byte tag, so every voice gets an
        // ID of its own.
        for (int i = 0; i < 150; ++i)
            voices << ScriptedEngine::makeVoice(
                static_cast<std::uint8_t>(i + 1), QStringLiteral("Voice %1").arg(i), QStringLiteral("xx"), true);
        Rig rig(voices);
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *list = child<QComboBox>(*dialog, "VoiceList");
        QCOMPARE(list->count(), 150);
        // Row 120 has to be "Voice 120", or the stored ID below is wrong. Sorting the names
        // character by character would break this, since "Voice 100" would then come before "Voice
        // 2".
        list->setCurrentIndex(120);
        dialog->accept();
        VoiceId stored {};
        QVERIFY(rig.settings.store().readBinary16(QStringLiteral("VoiceID1"), stored));
        QCOMPARE(stored, voices.at(120).id);
    }

    // With as many voices as espeak-ng brings, the list drops down below the combo as a list of
    // a dozen rows or so that scrolls, not a column as high as the screen.
    void listDropsDownAndScrolls()
    {
        QList<cardeon::speech::VoiceInfo> voices;
        for (int i = 0; i < 45; ++i)
            voices << ScriptedEngine::makeVoice(
                static_cast<std::uint8_t>(i + 1), QStringLiteral("Voice %1").arg(i), QStringLiteral("xx"), true);
        Rig rig(voices);
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *list = child<QComboBox>(*dialog, "VoiceList");
        // A choice in the middle of the list matters here: a popup that lays the current row over
        // the combo would have to start far above it, and the position check below would catch
        // that.
        list->setCurrentIndex(20);
        list->showPopup();
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        // Whole rows only, as the integer division drops a row that is partly visible.
        const int rows = view->viewport()->height() / view->sizeHintForRow(0);
        QVERIFY2(rows >= 10 && rows <= 15, qPrintable(QString::number(rows)));
        QVERIFY(view->verticalScrollBar()->isVisible());
        const QPoint popupTop = view->window()->mapToGlobal(QPoint(0, 0));
        // The popup may start one pixel above the combo's lower edge, which leaves room for frames
        // that overlap.
        QVERIFY(popupTop.y() >= list->mapToGlobal(QPoint(0, list->height())).y() - 1);
        list->hidePopup();
    }

    void sliderKeys_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");

        // Each arrow key moves by one: pitch goes from 50 to 53 here, and two steps left take
        // speed from 175 to 173 in the last row.
        QTest::newRow("pitch, three steps right")
            << "PitchSlider" << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right } << 53;
        QTest::newRow("pitch, Home goes to the minimum") << "PitchSlider" << QList<int> { Qt::Key_Home } << 0;
        QTest::newRow("speed, End goes to the maximum") << "SpeedSlider" << QList<int> { Qt::Key_End } << 450;
        QTest::newRow("speed, two steps left") << "SpeedSlider" << QList<int> { Qt::Key_Left, Qt::Key_Left } << 173;
    }

    void sliderKeys()
    {
        QFETCH(QString, slider);
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *target = dialog->findChild<QSlider *>(slider);
        // Counted once the dialog is open, so only resets caused by the keys are compared. Three
        // keys must give three resets and three greetings.
        const int resets = rig.engine.resetCount();
        for (const int key : keys)
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        // Each step is applied and greeted at once, cutting the greeting before it off.
        QCOMPARE(rig.hellos(), keys.size());
        QCOMPARE(rig.engine.resetCount() - resets, keys.size());
        QCOMPARE(slider == QLatin1String("PitchSlider") ? rig.engine.pitch() : rig.engine.speed(), expected);
        dialog->accept();
        const QString stored
            = slider == QLatin1String("PitchSlider") ? QStringLiteral("VoicePitch1") : QStringLiteral("VoiceSpeed1");
        QCOMPARE(rig.storedDword(stored), expected);
    }

    // While the slider is held down, the positions passed on the way neither change the engine nor
    // cause a greeting. Letting go applies the last one, 320, with a single greeting, so a drag
    // does not speak at every step.
    void sliderDragAppliesOnRelease()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *speed = child<QSlider>(*dialog, "SpeedSlider");
        speed->setSliderDown(true);
        for (const int position : { 200, 260, 320 })
            speed->setSliderPosition(position);
        QCOMPARE(rig.hellos(), 0);
        QCOMPARE(rig.engine.speed(), 175);
        speed->setSliderDown(false);
        QCOMPARE(rig.hellos(), 1);
        QCOMPARE(rig.engine.speed(), 320);
    }

    void chooseVoice()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::Second);
        auto *list = child<QComboBox>(*dialog, "VoiceList");
        auto *pitch = child<QSlider>(*dialog, "PitchSlider");
        // Makes a change and its greeting first, so the new voice is chosen after earlier speech.
        // The counters are read after this key, because a slider step makes a reset of its own.
        QTest::keyClick(pitch, Qt::Key_Right);
        const int opens = rig.engine.openCount();
        const int resets = rig.engine.resetCount();
        list->setCurrentIndex(3);
        QCOMPARE(rig.engine.openCount(), opens + 1);
        QCOMPARE(rig.engine.openVoice()->id, idOf(4));
        // Choosing a voice opens it anew without a reset, unlike a slider step, which resets each
        // time.
        QCOMPARE(rig.engine.resetCount(), resets);
        QCOMPARE(rig.engine.spokenTexts().last(), QStringLiteral("Hello"));
        // The slider must follow the newly opened voice, not keep the position it had for the
        // voice before.
        QCOMPARE(pitch->value(), rig.engine.pitch());
        dialog->accept();
        VoiceId stored {};
        QVERIFY(rig.settings.store().readBinary16(QStringLiteral("VoiceID2"), stored));
        QCOMPARE(stored, idOf(4));
        // The dialog for the second language has left its own voice open, so the controller must
        // not report the first one as loaded.
        QVERIFY(!rig.controller->firstVoiceLoaded());
    }

    void keys_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("speaks");
        QTest::addColumn<bool>("newLine");

        // QDialog answers Escape by rejecting, so the dialog has to handle the key itself in both
        // languages: the first turns it into Speak, the second swallows it.
        QTest::newRow("Escape in the 1st dialog is the Speak button")
            << Language::First << "TestBox" << int(Qt::Key_Escape) << true << false;
        QTest::newRow("Escape in the 2nd dialog does nothing")
            << Language::Second << "TestBox" << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter in the test box adds a line")
            << Language::First << "TestBox" << int(Qt::Key_Return) << false << true;
        // A slider does not use Enter, so the key goes on to the dialog and presses its default
        // button, Speak. The test box takes Enter for itself, hence the row above.
        QTest::newRow("Enter elsewhere presses Speak")
            << Language::Second << "SpeedSlider" << int(Qt::Key_Return) << true << false;
    }

    void keys()
    {
        QFETCH(Language, language);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, speaks);
        QFETCH(bool, newLine);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(language);
        auto *testBox = child<QPlainTextEdit>(*dialog, "TestBox");
        testBox->setPlainText(QStringLiteral("test words"));
        testBox->moveCursor(QTextCursor::End);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *target = dialog->findChild<QWidget *>(focus);
        target->setFocus();
        // The announcement made on opening is already in the engine's list, so only the difference
        // counts.
        const qsizetype spoken = rig.engine.spoken().size();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCOMPARE(rig.engine.spoken().size() - spoken, speaks ? 1 : 0);
        if (speaks)
            QCOMPARE(rig.engine.spokenTexts().last(), testBox->toPlainText());
        QCOMPARE(testBox->toPlainText().contains(QLatin1Char('\n')), newLine);
        // None of these keys closes the dialog.
        QVERIFY(dialog->isVisible());
        QVERIFY(!rig.controller->voiceDialogClosed());
    }

    // Speak in the dialog adds its text behind the announcement without a reset, so both are heard
    // in turn. The slider greetings do the opposite and cut off what is playing.
    void speakButtonQueues()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        child<QPlainTextEdit>(*dialog, "TestBox")->setPlainText(QStringLiteral("queued"));
        const int resets = rig.engine.resetCount();
        QTest::mouseClick(child<QPushButton>(*dialog, "SpeakButton"), Qt::LeftButton);
        QCOMPARE(rig.engine.resetCount(), resets);
        QCOMPARE(rig.engine.spokenTexts(), (QList<QString> { "Setting of First Language", "queued" }));
        QVERIFY(!rig.engine.spoken().last().tagged);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");

        QTest::newRow("OK button") << "ok";
        QTest::newRow("close box") << "close";
        QTest::newRow("window destroyed") << "destroy";
    }

    void closing()
    {
        QFETCH(QString, how);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::Second);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Changes the speed so that closing has something new to store. The size of a page step is
        // not fixed here; the value is read back from the engine and only has to differ from 175.
        QTest::keyClick(child<QSlider>(*dialog, "SpeedSlider"), Qt::Key_PageUp);
        const int speed = rig.engine.speed();
        QVERIFY(speed != 175);
        if (how == QLatin1String("ok"))
            QTest::mouseClick(child<QPushButton>(*dialog, "OkButton"), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            dialog->close();
        else
            dialog.reset();
        // In the "destroy" row the pointer is null by now, so the state of the window can be
        // checked only in the other two.
        if (dialog) {
            QVERIFY(!dialog->isVisible());
            // The close box must give the same result as OK, whereas a plain QDialog closed that
            // way would report 0 for rejected.
            QCOMPARE(dialog->result(), 1);
        }
        QVERIFY(rig.controller->voiceDialogClosed());
        QCOMPARE(rig.storedDword(QStringLiteral("VoiceSpeed2")), speed);
        // Pitch was never touched, yet it is stored as well, with the value the voice uses.
        QCOMPARE(rig.storedDword(QStringLiteral("VoicePitch2")), 50);
        QVERIFY(rig.settings.store().contains(QStringLiteral("VoiceID2")));
        QCOMPARE(rig.engine.spokenTexts().last(), QStringLiteral("Close"));
        QCOMPARE(rig.engine.spokenTexts().count(QStringLiteral("Close")), 1);
    }

    // A voice that cannot be opened leaves the dialog usable but silent: the list is filled and
    // the chosen voice's ID is stored on closing. No speed is stored, as there is no open voice to
    // take one from.
    void withoutVoice()
    {
        Rig rig;
        rig.engine.setOpenFails(true);
        QVERIFY(rig.controller->setUpVoices(false));
        auto dialog = rig.open(Language::First);
        auto *list = child<QComboBox>(*dialog, "VoiceList");
        QCOMPARE(list->count(), 4);
        // The finder's answer is still what the list shows as the voice.
        QCOMPARE(list->currentIndex(), 0);
        dialog->accept();
        QVERIFY(rig.engine.spoken().isEmpty());
        QVERIFY(rig.settings.store().contains(QStringLiteral("VoiceID1")));
        QVERIFY(!rig.settings.store().contains(QStringLiteral("VoiceSpeed1")));
    }
};

QTEST_MAIN(TestVoiceDialog)
#include "test_voice_dialog.moc"
