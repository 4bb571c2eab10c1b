// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechController.h"
#include "speech/widgets/VoiceDialog.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLibraryInfo>
#include <QTest>

using namespace cardeon;

Q_DECLARE_METATYPE(cardeon::speech::Language)

// The voice list of the voice dialogs reads in the alphabet of the interface's language, by the
// names it shows, not in the engine's order of language codes.
class TestVoiceListOrder : public QObject
{
    Q_OBJECT
private slots:
    void voicesInAlphabeticalOrder_data()
    {
        QTest::addColumn<speech::Language>("language");
        QTest::newRow("1st Language dialog") << speech::Language::First;
        QTest::newRow("2nd Language dialog") << speech::Language::Second;
    }

    void voicesInAlphabeticalOrder()
    {
        QFETCH(speech::Language, language);
        language::InterfaceTranslators translators(
            QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        QVERIFY(translators.use(language::InterfaceLanguage::English));
        speech::EspeakEngine engine(speech::EspeakEngine::WithFlite);
        test::TestSettings settings;
        speech::SpeechController controller(engine, settings.store(), speech::SpeechHost {});
        QVERIFY(controller.setUpVoices(false));
        speech::VoiceDialog dialog(controller, language);
        const auto *list = dialog.findChild<QComboBox *>(QStringLiteral("VoiceList"));
        QVERIFY(list);
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->itemText(i));
        // Listed by code these read Interlingua (ia), Indonesian (id), Ido (io), Icelandic (is).
        const QStringList expected { QStringLiteral("Icelandic"), QStringLiteral("Icelandic (female)"),
            QStringLiteral("Ido"), QStringLiteral("Indonesian"), QStringLiteral("Interlingua") };
        qsizetype previous = -1;
        for (const QString &name : expected) {
            const qsizetype at = names.indexOf(name);
            QVERIFY2(at > previous, qPrintable(name + u" at "_qs + QString::number(at)));
            previous = at;
        }
        // Flite's voices stand among espeak-ng's English ones, by name.
        QVERIFY(names.indexOf(QStringLiteral("English (America)")) < names.indexOf(u"English (US) awb, male"_qs));
        QVERIFY(names.indexOf(u"English (US) slt, female"_qs) < names.indexOf(QStringLiteral("Esperanto")));
        // The entry shown as chosen is still the open voice.
        QVERIFY(engine.openVoice());
        QCOMPARE(list->currentText(), engine.openVoice()->name);
    }
};

QTEST_MAIN(TestVoiceListOrder)
#include "test_voice_list_order.moc"
