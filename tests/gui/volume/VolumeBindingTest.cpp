// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlaybackStream.h"
#include "support/PrivateSoundServer.h"
#include "support/RecordingMessages.h"

#include "Art.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "volume/SoundServerMixer.h"
#include "volume/widgets/VolumeBinding.h"
#include "volume/widgets/VolumeKnob.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace cardeon;
using volume::SoundServerMixer;
using volume::VolumeKnob;

namespace {

const QString testSink = QStringLiteral("cardeon_test");

// The part of the main window the volume binding works with.
struct Window
{
    // The mixer passes into the binding's ownership. By default it talks to the server the tests
    // run on; a test may hand in one that fails, or one with the address of another server.
    explicit Window(std::unique_ptr<volume::Mixer> mixer = std::make_unique<SoundServerMixer>())
    {
        auto *client = new QWidget;
        window.setCentralWidget(client);
        muteButton = new QPushButton(client);
        binding = std::make_unique<volume::VolumeBinding>(muteButton, commands, messages, std::move(mixer));
    }

    // Creates the controls as the window does and waits for the start-up answers.
    void create()
    {
        // The spies are in place before the controls are made, because making them starts the
        // reads whose answers are counted below.
        QSignalSpy muteRead(&binding->requests(), &volume::MixerRequests::muteRead);
        QSignalSpy volumesRead(&binding->requests(), &volume::MixerRequests::volumesRead);
        QSignalSpy answered(binding.get(), &volume::VolumeBinding::soundServerChanged);
        binding->initMuteButton();
        binding->createKnobs(window.centralWidget());
        window.resize(300, 300);
        window.show();
        // Both reads have to be answered, and soundServerChanged comes twice. Waiting for all of
        // it means a spy made after create() counts nothing but the test's own requests. This also
        // holds with no server, where the answers report failure.
        QTRY_COMPARE_WITH_TIMEOUT(muteRead.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(volumesRead.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 2, 10000);
    }

    VolumeKnob *knob(const QString &name) const { return window.findChild<VolumeKnob *>(name); }

    template <typename Widget> Widget *created(const QString &name) const
    {
        return window.centralWidget()->findChild<Widget *>(name);
    }

    QMainWindow window;
    QPushButton *muteButton = nullptr;
    shell::CommandDispatcher commands;
    test::RecordingMessages messages;
    // Declared last so that it is destroyed first, while the button, the dispatcher and the
    // messages it was given still exist.
    std::unique_ptr<volume::VolumeBinding> binding;
};

// QImage's equality takes the pixel format into account, so both sides of a comparison are brought
// to one format without alpha first.
QImage asRgb(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

// The mute button's picture by name, or "none".
QString mutePicture(const QPushButton *button)
{
    if (button->icon().isNull())
        return QStringLiteral("none");
    // The picture is recognised by its pixels, as an icon does not tell which art it was made
    // from. A size or pixel that differs from both pictures ends in "other", which keeps a wrong
    // picture apart from a missing one.
    const QImage shown = asRgb(button->icon().pixmap(QSize(40, 40)).toImage());
    for (const QString &name : { QStringLiteral("muteon"), QStringLiteral("muteoff") }) {
        if (shown == asRgb(art::pixmap(name, 1).toImage()))
            return name;
    }
    return QStringLiteral("other");
}

// Sets the state outright instead of toggling it, so the result does not depend on what an earlier
// test left behind. The volume is written as pactl takes it, such as "40%".
void setSink(const QString &volume, bool muted)
{
    QVERIFY(test::runPactl({ QStringLiteral("set-sink-volume"), testSink, volume }));
    QVERIFY(test::runPactl(
        { QStringLiteral("set-sink-mute"), testSink, muted ? QStringLiteral("1") : QStringLiteral("0") }));
}

// Presses and releases at the spot where the thumb's centre lies for that position. A thumb
// elsewhere is moved there by the press, and the release applies the volume. Positions count from
// the top, so 40 asks for 60 percent.
void releaseAt(VolumeKnob *knob, int position)
{
    QTest::mouseClick(knob, Qt::LeftButton, {}, VolumeKnob::thumbCentre(position));
}

// A mixer whose stream has gone by the time the volume is written: the server refuses the write.
class VanishedStreamMixer : public SoundServerMixer
{
public:
    bool setWaveVolume(int percent, QString &errorText) override
    {
        // The write still goes to the server, naming a stream it does not have, so the error text
        // is the server's own. Reading and the master volume stay as in SoundServerMixer.
        return setStreamVolume(4000000, 1, percent, errorText);
    }
};

// The longest the GUI thread may be held by the sound server, in milliseconds.
constexpr qint64 guiStallBudget = 50;

// The longest gap between the ticks of a 5 ms timer on the GUI thread while it runs.
class GapMeter
{
public:
    GapMeter()
    {
        m_timer.setInterval(5);
        // The first tick merely starts the clock; from then on restart() gives the time since the
        // previous tick and begins the next gap. If the thread is held for 300 ms, the next tick
        // comes late and about 300 is kept. The connection ends with m_timer, a member, so the
        // captured this is not used after the meter is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longest = std::max(m_longest, m_clock.restart());
            else
                m_clock.start();
        });
        m_timer.start();
    }
    // Stays 0 until the second tick. A stall is counted by the tick that follows it, so the event
    // loop has to run again before this is read.
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

class VolumeBindingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void startUp_showsServerState_data();
    void startUp_showsServerState();
    void createKnobs_namesAndCaptions();
    void masterRelease_setsDeviceVolume_data();
    void masterRelease_setsDeviceVolume();
    void waveRelease_setsOwnStreamVolume_data();
    void waveRelease_setsOwnStreamVolume();
    void screenReader_hearsAndSetsPercent_data();
    void screenReader_hearsAndSetsPercent();
    void keyboard_movesButAppliesNothing_data();
    void keyboard_movesButAppliesNothing();
    void mute_twoPressesRestoreStateAndPicture_data();
    void mute_twoPressesRestoreStateAndPicture();
    void waveRefused_showsServersTextWithSystemCaption();
    void noServer_silentAndAtTheTop();
    void serverLost_controlsAnswerAtOnceAndWorkWhenItIsBack_data();
    void serverLost_controlsAnswerAtOnceAndWorkWhenItIsBack();
    void knobTurnedWhileServerFrozen_endsAtLastPosition();
    void closedWhileServerFrozen_waitsForNoAnswer();
    void thumb_drawnFromPicturesAtItsPosition_data();
    void thumb_drawnFromPicturesAtItsPosition();
};

// Qt Test calls this before each test function and each of its data rows, so tests may take 100
// percent and sound on as given and compare with it.
void VolumeBindingTest::init() { setSink(QStringLiteral("100%"), false); }

void VolumeBindingTest::cleanupTestCase() { test::restoreServerVolumes(); }

void VolumeBindingTest::startUp_showsServerState_data()
{
    QTest::addColumn<QString>("masterVolume");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("waveVolume"); // empty: no stream of ours
    QTest::addColumn<int>("masterPosition");
    QTest::addColumn<int>("wavePosition");
    QTest::addColumn<QString>("picture");
    // The picture names read the other way round from the state: "muteon" is shown while there is
    // sound and "muteoff" while the sink is muted.
    QTest::newRow("full and sounding") << QStringLiteral("100%") << false << QStringLiteral("100%") << 0 << 0
                                       << QStringLiteral("muteon");
    // A knob's position is 100 less the percentage, as the top is full volume: 40% puts the master
    // at 60, and 25% puts the wave at 75.
    QTest::newRow("muted, partial volumes")
        << QStringLiteral("40%") << true << QStringLiteral("25%") << 60 << 75 << QStringLiteral("muteoff");
    QTest::newRow("no wave stream puts the wave knob at the bottom")
        << QStringLiteral("70%") << false << QString() << 30 << 100 << QStringLiteral("muteon");
}

void VolumeBindingTest::startUp_showsServerState()
{
    QFETCH(QString, masterVolume);
    QFETCH(bool, muted);
    QFETCH(QString, waveVolume);
    QFETCH(int, masterPosition);
    QFETCH(int, wavePosition);
    QFETCH(QString, picture);
    setSink(masterVolume, muted);
    // Held outside the block below so that the stream is still playing when the window reads its
    // volume. It stays null in the row without a stream.
    std::unique_ptr<test::PlaybackStream> stream;
    if (!waveVolume.isEmpty()) {
        stream = std::make_unique<test::PlaybackStream>(SoundServerMixer::streamApplicationName(), 1);
        QVERIFY(stream->isReady());
        QVERIFY(test::runPactl(
            { QStringLiteral("set-sink-input-volume"), QString::number(stream->sinkInputIndex()), waveVolume }));
    }
    // Made after the sink and the stream have their volumes, because the start-up read is what is
    // tested.
    Window w;
    w.create();
    QCOMPARE(mutePicture(w.muteButton), picture);
    QCOMPARE(w.knob(QStringLiteral("MasterTrackbar"))->value(), masterPosition);
    QCOMPARE(w.knob(QStringLiteral("WaveTrackbar"))->value(), wavePosition);
    QCOMPARE(w.messages.texts, QStringList());
}

void VolumeBindingTest::createKnobs_namesAndCaptions()
{
    Window w;
    w.create();
    QWidget *client = w.window.centralWidget();
    // The controls handed to the window to place, in this order.
    const QStringList expected { QStringLiteral("MasterTrackbar"), QStringLiteral("WaveTrackbar"),
        QStringLiteral("MasterCaption"), QStringLiteral("WaveCaption") };
    const std::vector<QWidget *> created = w.binding->createdControls();
    QCOMPARE(created.size(), std::size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Only direct children count: a control nested in another widget would not be found, even
        // if its name were right.
        QWidget *found = client->findChild<QWidget *>(expected[i], Qt::FindDirectChildrenOnly);
        QVERIFY2(found, qPrintable(expected[i]));
        QCOMPARE(found, created[std::size_t(i)]);
        QVERIFY2(!found->accessibleName().isEmpty(), qPrintable(expected[i]));
        // A screen reader speaks the accessible name, so the internal object name must not have
        // been passed on in its place.
        QVERIFY2(found->accessibleName() != expected[i], qPrintable(expected[i]));
    }
    const auto *master = w.knob(QStringLiteral("MasterTrackbar"));
    QCOMPARE(master->minimum(), 0);
    QCOMPARE(master->maximum(), 100);
    QCOMPARE(master->orientation(), Qt::Vertical);
    QCOMPARE(master->size(), QSize(40, 75));
    QCOMPARE(asRgb(w.created<QLabel>(QStringLiteral("MasterCaption"))->pixmap().toImage()),
        asRgb(art::pixmap(QStringLiteral("MASTER")).toImage()));
    QCOMPARE(asRgb(w.created<QLabel>(QStringLiteral("WaveCaption"))->pixmap().toImage()),
        asRgb(art::pixmap(QStringLiteral("WAVE")).toImage()));
}

void VolumeBindingTest::masterRelease_setsDeviceVolume_data()
{
    QTest::addColumn<int>("startPosition");
    QTest::addColumn<int>("releasePosition");
    QTest::addColumn<int>("percent");
    // Where start and release are equal, the thumb is clicked without being moved, and that still
    // has to set the volume. The last row clicks the empty channel instead: from 0 the thumb jumps
    // to 60, which is 40 percent.
    QTest::newRow("thumb at the top") << 0 << 0 << 100;
    QTest::newRow("thumb at thirty") << 30 << 30 << 70;
    QTest::newRow("odd position keeps its value") << 67 << 67 << 33;
    QTest::newRow("thumb at the bottom") << 100 << 100 << 0;
    QTest::newRow("pressing the channel moves the thumb there") << 0 << 60 << 40;
}

void VolumeBindingTest::masterRelease_setsDeviceVolume()
{
    QFETCH(int, startPosition);
    QFETCH(int, releasePosition);
    QFETCH(int, percent);
    Window w;
    w.create();
    VolumeKnob *master = w.knob(QStringLiteral("MasterTrackbar"));
    // Places the thumb without asking for a volume; the click that follows makes the request.
    master->setValue(startPosition);
    releaseAt(master, releasePosition);
    QCOMPARE(master->value(), releasePosition);
    QCOMPARE(master->selectionEnd(), releasePosition);
    // The write is not finished when the click returns, so the server is asked again until it
    // agrees. Both of the sink's channels must have the value.
    QTRY_COMPARE(test::sinkVolumePercents(testSink), QList<int>({ percent, percent }));
}

void VolumeBindingTest::waveRelease_setsOwnStreamVolume_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percent");
    QTest::newRow("thirty from the top is seventy percent") << 30 << 70;
    QTest::newRow("bottom is silence") << 100 << 0;
}

void VolumeBindingTest::waveRelease_setsOwnStreamVolume()
{
    QFETCH(int, position);
    QFETCH(int, percent);
    // The stream is opened under the application name that SoundServerMixer gives for its own
    // streams, and made with 2 it reports two volumes, which must both follow the knob.
    test::PlaybackStream stream(SoundServerMixer::streamApplicationName(), 2);
    QVERIFY(stream.isReady());
    Window w;
    w.create();
    VolumeKnob *wave = w.knob(QStringLiteral("WaveTrackbar"));
    wave->setValue(position);
    releaseAt(wave, position);
    QTRY_COMPARE(test::sinkInputVolumePercents(stream.sinkInputIndex()), QList<int>({ percent, percent }));
    // The wave knob changes the stream alone; the sink keeps the 100 percent set by init().
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ 100, 100 }));
    QCOMPARE(w.messages.texts, QStringList());
}

void VolumeBindingTest::screenReader_hearsAndSetsPercent_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("heard");
    QTest::addColumn<int>("set");
    QTest::newRow("thumb at the top is full volume") << 0 << 100 << 100;
    // Position and percentage differ here, so mixing them up shows: at 63 the reader must hear 37,
    // and setting 55 must move the thumb to 45.
    QTest::newRow("37 percent is not read as its position 63") << 63 << 37 << 55;
    QTest::newRow("thumb at the bottom is silence") << 100 << 0 << 20;
}

void VolumeBindingTest::screenReader_hearsAndSetsPercent()
{
    QFETCH(int, position);
    QFETCH(int, heard);
    QFETCH(int, set);
    Window w;
    w.create();
    VolumeKnob *master = w.knob(QStringLiteral("MasterTrackbar"));
    master->setValue(position);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(master);
    QVERIFY(reader && reader->valueInterface());
    QCOMPARE(reader->role(), QAccessible::Slider);
    QCOMPARE(reader->valueInterface()->currentValue().toInt(), heard);
    // The range is spoken in percent as well, so its minimum means silence although the knob's own
    // minimum is full volume.
    QCOMPARE(reader->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(reader->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("%1%").arg(heard));
    // A value set by the screen reader is applied like a release of the thumb.
    reader->valueInterface()->setCurrentValue(set);
    QCOMPARE(master->value(), 100 - set);
    QTRY_COMPARE(test::sinkVolumePercents(testSink), QList<int>({ set, set }));
}

void VolumeBindingTest::keyboard_movesButAppliesNothing_data()
{
    QTest::addColumn<QString>("knobName");
    QTest::newRow("master") << QStringLiteral("MasterTrackbar");
    QTest::newRow("wave") << QStringLiteral("WaveTrackbar");
}

void VolumeBindingTest::keyboard_movesButAppliesNothing()
{
    QFETCH(QString, knobName);
    test::PlaybackStream stream(SoundServerMixer::streamApplicationName(), 2);
    QVERIFY(stream.isReady());
    // With the stream and the sink both at 100 percent, either knob starts at position 0 and the
    // same key steps fit both rows.
    QVERIFY(test::runPactl(
        { QStringLiteral("set-sink-input-volume"), QString::number(stream.sinkInputIndex()), QStringLiteral("100%") }));
    Window w;
    w.create();
    VolumeKnob *knob = w.knob(knobName);
    QCOMPARE(knob->value(), 0);
    knob->setFocus();
    // Down moves the thumb by 1 and PageDown by 20, so 0 becomes 21, and Up then takes it back to
    // 20. Downwards is quieter, yet the values grow.
    QTest::keyClick(knob, Qt::Key_Down);
    QTest::keyClick(knob, Qt::Key_PageDown);
    QCOMPARE(knob->value(), 21);
    QTest::keyClick(knob, Qt::Key_Up);
    QCOMPARE(knob->value(), 20);
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ 100, 100 }));
    QCOMPARE(test::sinkInputVolumePercents(stream.sinkInputIndex()), QList<int>({ 100, 100 }));
}

void VolumeBindingTest::mute_twoPressesRestoreStateAndPicture_data()
{
    QTest::addColumn<bool>("startMuted");
    QTest::newRow("from sound on") << false;
    QTest::newRow("from muted") << true;
}

void VolumeBindingTest::mute_twoPressesRestoreStateAndPicture()
{
    QFETCH(bool, startMuted);
    setSink(QStringLiteral("100%"), startMuted);
    Window w;
    // The mute command works also while a lesson runs and speech plays.
    w.commands.setGuardState({ [] { return true; }, [] { return false; }, [] { return false; } });
    w.create();
    const QString soundOn = QStringLiteral("muteon");
    const QString soundOff = QStringLiteral("muteoff");
    QCOMPARE(mutePicture(w.muteButton), startMuted ? soundOff : soundOn);

    QVERIFY(w.commands.send(shell::CommandId::ToggleMute));
    QTRY_COMPARE(mutePicture(w.muteButton), startMuted ? soundOn : soundOff);
    // Compared without a retry: by the time the picture has changed, the server must already have
    // the new state.
    QCOMPARE(test::sinkMuted(testSink), !startMuted);

    // Sent after the first press has settled, so this toggle starts from a known state and must
    // lead back to the one the test began with.
    QVERIFY(w.commands.send(shell::CommandId::ToggleMute));
    QTRY_COMPARE(mutePicture(w.muteButton), startMuted ? soundOff : soundOn);
    QCOMPARE(test::sinkMuted(testSink), startMuted);
}

void VolumeBindingTest::waveRefused_showsServersTextWithSystemCaption()
{
    Window w(std::make_unique<VanishedStreamMixer>());
    w.create();
    // There is no stream, so the knob starts at the bottom. Clicking at the top moves it and asks
    // for 100 percent, which this mixer has the server refuse.
    releaseAt(w.knob(QStringLiteral("WaveTrackbar")), 0);
    QTRY_COMPARE(w.messages.texts, QStringList({ QStringLiteral("No such entity") }));
    QCOMPARE(w.messages.captions, QStringList({ QString() }));
}

void VolumeBindingTest::noServer_silentAndAtTheTop()
{
    // A state unlike what the test expects of the window: had this server been read, the master
    // would stand at 45 and the button would show "muteoff".
    setSink(QStringLiteral("55%"), true);
    Window w(std::make_unique<SoundServerMixer>(QStringLiteral("unix:/nonexistent/cardeon-no-server")));
    w.create();
    QCOMPARE(mutePicture(w.muteButton), QStringLiteral("none"));
    VolumeKnob *master = w.knob(QStringLiteral("MasterTrackbar"));
    VolumeKnob *wave = w.knob(QStringLiteral("WaveTrackbar"));
    // With no server both knobs stay at the top, while a server without a wave stream puts the
    // wave knob at the bottom.
    QCOMPARE(master->value(), 0);
    QCOMPARE(wave->value(), 0);

    QSignalSpy answered(w.binding.get(), &volume::VolumeBinding::soundServerChanged);
    releaseAt(master, 40);
    releaseAt(wave, 40);
    w.commands.send(shell::CommandId::ToggleMute);
    // Two releases and one mute press bring three answers, all of them false. The two from
    // start-up came before this spy was made. An unreachable server is reported by this signal and
    // not by a message.
    QTRY_COMPARE(answered.size(), 3);
    for (const QList<QVariant> &arguments : answered)
        QCOMPARE(arguments.at(0).toBool(), false);
    QCOMPARE(mutePicture(w.muteButton), QStringLiteral("none"));
    QCOMPARE(w.messages.texts, QStringList());
    // The server the tests run was not reached by this mixer.
    QCOMPARE(test::sinkVolumePercents(testSink), QList<int>({ 55, 55 }));
    QCOMPARE(test::sinkMuted(testSink), true);
}

void VolumeBindingTest::serverLost_controlsAnswerAtOnceAndWorkWhenItIsBack_data()
{
    QTest::addColumn<bool>("killed"); // else frozen
    QTest::addColumn<bool>("mute"); // else the master knob
    // A frozen server is still there but does not answer, so the request ends at its deadline; a
    // killed one is gone. The window must stay responsive and recover in both cases.
    QTest::newRow("knob release, frozen server") << false << false;
    QTest::newRow("mute press, frozen server") << false << true;
    QTest::newRow("knob release, killed and restarted server") << true << false;
    QTest::newRow("mute press, killed and restarted server") << true << true;
}

void VolumeBindingTest::serverLost_controlsAnswerAtOnceAndWorkWhenItIsBack()
{
    QFETCH(bool, killed);
    QFETCH(bool, mute);
    // A server of the test's own, because stopping or freezing the shared one would disturb the
    // other tests.
    PrivateSoundServer server;
    QVERIFY(server.start());
    // The 500 ms deadline is ten times guiStallBudget, so waiting for it on the GUI thread would
    // be noticed, and it is well below the 5000 ms allowed for the answer.
    Window w(std::make_unique<SoundServerMixer>(server.address(), std::chrono::milliseconds(500)));
    w.create();
    QCOMPARE(mutePicture(w.muteButton), QStringLiteral("muteon"));
    VolumeKnob *master = w.knob(QStringLiteral("MasterTrackbar"));
    const auto press = [&](int position) {
        if (mute)
            w.commands.send(shell::CommandId::ToggleMute);
        else
            releaseAt(master, position);
    };
    QSignalSpy answered(w.binding.get(), &volume::VolumeBinding::soundServerChanged);

    QVERIFY(killed ? server.stop() : server.freeze());
    // Started after the server has been stopped or frozen, so time spent on that is not counted as
    // a stall of the window.
    GapMeter meter;
    QElapsedTimer call;
    call.start();
    press(40);
    // Taken before the wait below, so it covers the call alone, while the meter also watches the
    // thread until the answer arrives. A wait moved out of the call but left on the GUI thread
    // would show in the meter.
    const qint64 returned = call.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 5000);
    QCOMPARE(answered.at(0).at(0).toBool(), false);
    QVERIFY2(returned < guiStallBudget, qPrintable(QString::number(returned)));
    QVERIFY2(meter.longest() < guiStallBudget, qPrintable(QString::number(meter.longest())));
    // A mute that failed leaves the picture as it was, since the state of the server is not known
    // to have changed.
    QCOMPARE(mutePicture(w.muteButton), QStringLiteral("muteon"));

    QVERIFY(killed ? server.start() : server.thaw());
    press(70);
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 2, 5000);
    QCOMPARE(answered.at(1).at(0).toBool(), true);
    // Muted also shows that the failed first press was not carried out later: two toggles would
    // have ended with sound on. For the knob, position 70 gives 30 percent, not the 60 of the
    // failed release.
    if (mute) {
        QCOMPARE(test::sinkMuted(testSink, server.address()), true);
        QCOMPARE(mutePicture(w.muteButton), QStringLiteral("muteoff"));
    } else {
        QCOMPARE(test::sinkVolumePercents(testSink, server.address()), QList<int>({ 30, 30 }));
    }
}

void VolumeBindingTest::knobTurnedWhileServerFrozen_endsAtLastPosition()
{
    PrivateSoundServer server;
    QVERIFY(server.start());
    // The deadline is far longer than the 100 ms pause below, so the first request outlasts the
    // freeze and succeeds after the thaw instead of failing.
    Window w(std::make_unique<SoundServerMixer>(server.address(), std::chrono::milliseconds(2000)));
    w.create();
    VolumeKnob *master = w.knob(QStringLiteral("MasterTrackbar"));
    QSignalSpy set(&w.binding->requests(), &volume::MixerRequests::masterVolumeSet);
    QVERIFY(server.freeze());
    releaseAt(master, 10);
    QTest::qWait(100); // the first is under way, waiting on the frozen server
    for (int position : { 20, 30, 40 })
        releaseAt(master, position);
    QVERIFY(server.thaw());
    // Four releases lead to two writes. Position 10 was under way and ends as 90 percent; of those
    // waiting, a newer one replaces the older, so 20 and 30 are dropped and 40 ends as 60 percent.
    QTRY_COMPARE_WITH_TIMEOUT(set.size(), 2, 10000);
    QCOMPARE(set.at(0).at(0).toInt(), 90);
    QCOMPARE(set.at(1).at(0).toInt(), 60);
    QCOMPARE(set.at(1).at(1).toBool(), true);
    QCOMPARE(test::sinkVolumePercents(testSink, server.address()), QList<int>({ 60, 60 }));
    // Nothing else was left to run.
    QTest::qWait(200);
    QCOMPARE(set.size(), 2);
}

void VolumeBindingTest::closedWhileServerFrozen_waitsForNoAnswer()
{
    PrivateSoundServer server;
    QVERIFY(server.start());
    const std::chrono::milliseconds deadline(1000);
    // Held by pointer so that reset() can destroy the window at a chosen moment and the time it
    // takes can be measured.
    auto w = std::make_unique<Window>(std::make_unique<SoundServerMixer>(server.address(), deadline));
    w->create();
    QVERIFY(server.freeze());
    releaseAt(w->knob(QStringLiteral("MasterTrackbar")), 10);
    QTest::qWait(50); // under way, waiting on the frozen server
    // The wave and mute requests join the one under way, so closing meets both a request already
    // waiting on the server and others still in line.
    releaseAt(w->knob(QStringLiteral("WaveTrackbar")), 20);
    w->commands.send(shell::CommandId::ToggleMute);
    QElapsedTimer closing;
    closing.start();
    w.reset();
    // The request under way, and the two not yet begun, would each wait their own deadline. The
    // bound only tells a wait from none.
    QVERIFY2(closing.elapsed() < deadline.count() / 2, qPrintable(QString::number(closing.elapsed())));
}

void VolumeBindingTest::thumb_drawnFromPicturesAtItsPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("thumbY");
    // The thumb moves half a pixel for each position, starting 8 pixels down: position 50 gives 8
    // + 25 = 33, and 100 gives 58.
    QTest::newRow("top") << 0 << 8;
    QTest::newRow("middle") << 50 << 33;
    QTest::newRow("bottom") << 100 << 58;
}

void VolumeBindingTest::thumb_drawnFromPicturesAtItsPosition()
{
    QFETCH(int, position);
    QFETCH(int, thumbY);
    // The knob is drawn by itself, with no binding or server; grab() renders a widget that was
    // never shown.
    VolumeKnob knob;
    knob.setValue(position);
    const QImage drawn = asRgb(knob.grab().toImage());

    QImage expected(QSize(40, 75), QImage::Format_RGB32);
    expected.fill(knob.palette().color(QPalette::Window)); // shows through the rounded corners
    {
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, art::pixmap(QStringLiteral("BACK"), 1));
        painter.drawPixmap(10, thumbY, art::pixmap(QStringLiteral("THUMB"), 1));
    }
    // Compared first so that a wrong size is reported as such, before the images are compared
    // pixel by pixel.
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(VolumeBindingTest)
#include "VolumeBindingTest.moc"
