// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/MixerRequests.h"
#include "volume/SoundServerMixer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using cardeon::volume::MixerRequests;
using cardeon::volume::SoundServerMixer;

class MixerRequestsTest : public QObject
{
    Q_OBJECT
private slots:
    void closedJustAfterAnAnswer();
};

// The mixer's thread has used the mixer a moment before the program closes; under the thread
// sanitizer this shows whether that last use is seen to end before the mixer is deleted. The
// thread often ends before the close begins to wait for it, so the rounds are many.
void MixerRequestsTest::closedJustAfterAnAnswer()
{
    for (int round = 0; round < 200; ++round) {
        auto requests = std::make_unique<MixerRequests>(
            std::make_unique<SoundServerMixer>(QStringLiteral("unix:/nonexistent/cardeon-no-server")));
        QSignalSpy answered(requests.get(), &MixerRequests::soundServerAnswered);
        QSignalSpy muteRead(requests.get(), &MixerRequests::muteRead);
        requests->readMute();
        QVERIFY(answered.wait(5000));
        QCOMPARE(muteRead.size(), 1);
        QCOMPARE(muteRead.first().at(0).toBool(), false);
        QCOMPARE(answered.first().at(0).toBool(), false);
        requests.reset();
    }
}

QTEST_GUILESS_MAIN(MixerRequestsTest)
#include "MixerRequestsTest.moc"
