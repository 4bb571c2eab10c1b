// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechBindingRig.h"

#include "shell/CommandId.h"
#include "speech/SpeechController.h"
#include "speech/widgets/VoiceDialog.h"

#include <QComboBox>
#include <QSlider>
#include <QTemporaryDir>

using namespace cardeon;
using namespace cardeon::shell::CommandId;
using cardeon::test::SpeechBindingRig;

// The speech binding on the program's own engine (espeak-ng into the test sound server).
class TestSpeechReal : public QObject
{
    Q_OBJECT
private slots:
    // With ESPEAK_DATA_PATH pointing at an empty directory the engine finds no voice, so
    // setUpVoices() must return false, leave the engine closed and show one message.
    void noVoiceInstalled()
    {
        QTemporaryDir empty;
        // The variable is set before the rig is built, so whatever reads it during construction or
        // voice set-up sees the empty directory.
        qputenv("ESPEAK_DATA_PATH", empty.path().toLocal8Bit());
        {
            // The inner block destroys the rig while the variable and the directory still exist;
            // only then is the variable removed for the tests that follow.
            SpeechBindingRig rig;
            QVERIFY(!rig.binding->setUpVoices());
            QCOMPARE(rig.messages.texts,
                QStringList { QStringLiteral("Text-To-Speechエンジンをインストールしてください。") });
            QVERIFY(!rig.binding->engine().isOpen());
        }
        qunsetenv("ESPEAK_DATA_PATH");
    }

    void startUpOpensTheFirstEnglishVoice()
    {
        SpeechBindingRig rig;
        QVERIFY(rig.binding->setUpVoices());
        QVERIFY(rig.messages.texts.isEmpty());
        const auto open = rig.binding->engine().openVoice();
        QVERIFY(open);
        // A prefix test, so regional forms such as en-us or en-gb count as English too.
        QVERIFY2(open->language.startsWith(QLatin1String("en")), qPrintable(open->language));
        QCOMPARE(rig.binding->controller().currentVoiceId(), open->id);
        QVERIFY(rig.binding->controller().firstVoiceLoaded());
    }

    void speakThrough_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");

        QTest::newRow("1st language in English") << int(ReadFirst) << "Hello world, this is a test."
                                                 << "en";
        QTest::newRow("2nd language in Japanese") << int(ReadSecond) << "こんにちは、げんきですか。"
                                                  << "ja";
    }

    // Follows one reading from the command to the idle state. The lamp is red while sound is
    // coming and blue once the speech has ended.
    void speakThrough()
    {
        QFETCH(int, command);
        QFETCH(QString, text);
        QFETCH(QString, language);
        SpeechBindingRig rig;
        QVERIFY(rig.binding->setUpVoices());
        (command == ReadFirst ? rig.firstEdit : rig.secondEdit)->setPlainText(text);
        // Both spies are connected before the command is sent, so signals from the very start of
        // the reading are counted.
        QSignalSpy mouth(rig.binding.get(), &speech::SpeechBinding::mouthChanged);
        QSignalSpy ended(rig.binding.get(), &speech::SpeechBinding::speechEnded);
        QVERIFY(rig.commands.send(static_cast<std::uint16_t>(command)));
        QVERIFY(rig.binding->lastSpeakRequest() > 0);
        // Start-up leaves an English voice open, so in the Japanese row the command itself must
        // have switched voices.
        QVERIFY(rig.binding->engine().openVoice()->language.startsWith(language));
        QVERIFY(rig.waitForSound(5000));
        QCOMPARE(rig.lampImage(), SpeechBindingRig::picture("RED"));
        QVERIFY(!rig.binding->speechIdle());
        // A second read command is refused while a voice is speaking, even when it is for the
        // other language.
        QVERIFY(!rig.commands.send(ReadFirst));
        QVERIFY(rig.waitForIdle(15000));
        QVERIFY(rig.binding->completedThrough() >= rig.binding->lastSpeakRequest());
        QVERIFY(!ended.isEmpty());
        QCOMPARE(rig.lampImage(), SpeechBindingRig::picture("BLUE"));
        // More than ten changes show that the mouth moves along with the sentence instead of just
        // opening once and closing once.
        QVERIFY2(mouth.size() > 10, qPrintable(QString::number(mouth.size())));
    }

    void stopCutsSpeechOff()
    {
        SpeechBindingRig rig;
        QVERIFY(rig.binding->setUpVoices());
        rig.firstEdit->setPlainText(QStringLiteral("This sentence is long enough to be cut off well before it ends."));
        QVERIFY(rig.commands.send(ReadFirst));
        // Stop has to meet a voice that is already audible; sent earlier, it would test a reading
        // that had not begun.
        QVERIFY(rig.waitForSound(5000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(rig.commands.send(Stop));
        // The wait allows 2000 ms although the limit is 500 ms, so a slow stop fails on the next
        // line with its measured time.
        QVERIFY(rig.waitForIdle(2000));
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        // A request that was cut off counts as completed, so nothing stays outstanding after Stop.
        QCOMPARE(rig.binding->completedThrough(), rig.binding->lastSpeakRequest());
    }

    void otherVoiceStartsWithItsOwnSpeedAndPitch()
    {
        SpeechBindingRig rig;
        QVERIFY(rig.binding->setUpVoices());
        int speedAfterEnd = 0;
        int speedAfterChoice = 0;
        int pitchAfterChoice = 0;
        // The runner works the dialog while the command below is still being sent. It notes the
        // values by reference, and they are compared once send() has returned.
        rig.binding->setDialogRunner([&](speech::VoiceDialog &dialog) {
            auto *speed = dialog.findChild<QSlider *>(QStringLiteral("SpeedSlider"));
            auto *pitch = dialog.findChild<QSlider *>(QStringLiteral("PitchSlider"));
            auto *list = dialog.findChild<QComboBox *>(QStringLiteral("VoiceList"));
            // End and Home move the sliders to opposite extremes, so values carried over to the
            // next voice could not pass for the defaults.
            QTest::keyClick(speed, Qt::Key_End);
            QTest::keyClick(pitch, Qt::Key_Home);
            speedAfterEnd = speed->value();
            // Picks an index other than the current one: 0 becomes 1, anything else becomes 0.
            // This needs at least two voices.
            list->setCurrentIndex(list->currentIndex() == 0 ? 1 : 0);
            speedAfterChoice = speed->value();
            pitchAfterChoice = pitch->value();
            dialog.accept();
        });
        QVERIFY(rig.commands.send(FirstVoiceSettings));
        QCOMPARE(speedAfterEnd, speech::SpeedRange.maximum);
        QCOMPARE(speedAfterChoice, speech::DefaultSpeed);
        QCOMPARE(pitchAfterChoice, speech::DefaultPitch);
        std::int32_t stored = 0;
        // Accepting stores the speed of the voice chosen last, not the maximum that was set for
        // the voice before it.
        QVERIFY(rig.settings.store().readDword(QStringLiteral("VoiceSpeed1"), stored));
        QCOMPARE(stored, speech::DefaultSpeed);
    }
};

QTEST_MAIN(TestSpeechReal)
#include "test_speech_real.moc"
