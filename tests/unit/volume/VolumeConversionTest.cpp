// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/VolumeConversion.h"

#include <QTest>

#include <array>
#include <vector>

using namespace cardeon::volume;

// Pins down the arithmetic of the volume conversions, with no sound server involved: percent to a
// device's own range and back, percent to the 16-bit wave scale, that scale to the server's, and
// percent to the knob's position and its thumb. Each method ending in _data fills a table whose
// rows are run one by one through the test of the same name, with rows at the edges where
// rounding, clamping or wrapping would show. The tests share no state, so their order does not
// matter.
class VolumeConversionTest : public QObject
{
    Q_OBJECT
private slots:
    void masterPercentToValue_data();
    void masterPercentToValue();
    void masterValueToPercent_data();
    void masterValueToPercent();
    void wavePercent_data();
    void wavePercent();
    void waveValueToPercent_data();
    void waveValueToPercent();
    void waveReadChannel_data();
    void waveReadChannel();
    void serverScale_data();
    void serverScale();
    void wavePercentSurvivesServerScale();
    void knob_data();
    void knob();
};

void VolumeConversionTest::masterPercentToValue_data()
{
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    QTest::addColumn<int>("percent");
    QTest::addColumn<quint32>("value");
    // 65535 * 50 / 100 is 32767.5 and the fraction is dropped. The wave scale rounds the same half
    // up to 32768, so the two conversions cannot stand in for each other.
    QTest::newRow("16-bit half truncates") << 0U << 65535U << 50 << 32767U;
    QTest::newRow("16-bit full") << 0U << 65535U << 100 << 65535U;
    QTest::newRow("16-bit silent") << 0U << 65535U << 0 << 0U;
    QTest::newRow("16-bit one percent") << 0U << 65535U << 1 << 655U;
    QTest::newRow("server scale half") << 0U << 65536U << 50 << 32768U;
    // The percentage applies to the width of the range and the minimum is added after: 100 + 1000
    // * 50 / 100 = 600.
    QTest::newRow("offset bounds half") << 100U << 1100U << 50 << 600U;
    QTest::newRow("offset bounds silent") << 100U << 1100U << 0 << 100U;
    QTest::newRow("above 100 clamps") << 0U << 65535U << 150 << 65535U;
    QTest::newRow("below 0 clamps") << 0U << 65535U << -5 << 0U;
    // The maximum times 100 does not fit in 32 bits, so the product needs a wider type.
    QTest::newRow("wide range does not wrap") << 0U << 0xFFFFFFFFU << 100 << 0xFFFFFFFFU;
    QTest::newRow("empty range gives the bound") << 7U << 7U << 50 << 7U;
}

void VolumeConversionTest::masterPercentToValue()
{
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QFETCH(int, percent);
    QFETCH(quint32, value);
    // The full name is needed because the test method of the same name hides the function inside
    // this class.
    QCOMPARE(cardeon::volume::masterPercentToValue(minimum, maximum, percent), value);
}

void VolumeConversionTest::masterValueToPercent_data()
{
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("percent");
    // 32767 is 49.999 percent of the range. Rounding to the nearest brings back the 50 that the
    // truncating conversion started from.
    QTest::newRow("16-bit half reads 50") << 0U << 65535U << 32767U << 50;
    QTest::newRow("16-bit full reads 100") << 0U << 65535U << 65535U << 100;
    QTest::newRow("16-bit silent reads 0") << 0U << 65535U << 0U << 0;
    // 14 of 1000 is 1.4 percent and reads 1; 15 is 1.5 percent and reads 2.
    QTest::newRow("rounds to nearer, down") << 0U << 1000U << 14U << 1;
    QTest::newRow("rounds to nearer, up") << 0U << 1000U << 15U << 2;
    QTest::newRow("offset bounds") << 100U << 1100U << 600U << 50;
    // 5 - 100 in unsigned arithmetic would wrap to a huge number and read as full, so a value
    // below the minimum needs its own case.
    QTest::newRow("below minimum reads 0") << 100U << 1100U << 5U << 0;
    // 98304 is one and a half times the maximum; the result stops at 100 instead of reading 150.
    QTest::newRow("amplified reads 100") << 0U << 65536U << 98304U << 100;
    QTest::newRow("wide range does not wrap") << 0U << 0xFFFFFFFFU << 0xFFFFFFFFU << 100;
    // The width is zero here, so there is nothing to divide by and a fixed answer is expected.
    QTest::newRow("empty range shows the top") << 7U << 7U << 7U << 100;
}

void VolumeConversionTest::masterValueToPercent()
{
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QFETCH(quint32, value);
    QFETCH(int, percent);
    QCOMPARE(cardeon::volume::masterValueToPercent(minimum, maximum, value), percent);
}

void VolumeConversionTest::wavePercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("value");
    QTest::newRow("full") << 100 << 65535;
    QTest::newRow("half rounds up") << 50 << 32768;
    QTest::newRow("one percent") << 1 << 655;
    QTest::newRow("silent") << 0 << 0;
    // 65535 * 0.7 is 45874.5, another exact half that goes up; one percent is 655.35 and goes down
    // to 655.
    QTest::newRow("seventy") << 70 << 45875;
    QTest::newRow("above 100 clamps") << 101 << 65535;
    QTest::newRow("below 0 clamps") << -1 << 0;
}

void VolumeConversionTest::wavePercent()
{
    QFETCH(int, percent);
    QFETCH(int, value);
    QCOMPARE(int(wavePercentToValue(percent)), value);
}

void VolumeConversionTest::waveValueToPercent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("percent");
    QTest::newRow("full") << 65535 << 100;
    QTest::newRow("half") << 32768 << 50;
    QTest::newRow("one percent") << 655 << 1;
    QTest::newRow("silent") << 0 << 0;
    // 294 is 0.449 percent and reads 0, while 328 is just over 0.5 percent and reads 1.
    QTest::newRow("just under half a percent") << 294 << 0;
    QTest::newRow("half a percent rounds up") << 328 << 1;
}

void VolumeConversionTest::waveValueToPercent()
{
    QFETCH(int, value);
    QFETCH(int, percent);
    QCOMPARE(cardeon::volume::waveValueToPercent(static_cast<std::uint16_t>(value)), percent);
}

void VolumeConversionTest::waveReadChannel_data()
{
    QTest::addColumn<std::vector<std::uint32_t>>("channels");
    QTest::addColumn<quint32>("read");
    // Only a list of exactly two channels gives its second entry; the one-channel and six-channel
    // rows give their first.
    QTest::newRow("stereo reports the right channel") << std::vector<std::uint32_t> { 100, 200 } << 200U;
    QTest::newRow("mono reports its channel") << std::vector<std::uint32_t> { 300 } << 300U;
    QTest::newRow("surround reports the first") << std::vector<std::uint32_t> { 1, 2, 3, 4, 5, 6 } << 1U;
    QTest::newRow("no channels reads silent") << std::vector<std::uint32_t> {} << 0U;
}

void VolumeConversionTest::waveReadChannel()
{
    QFETCH(std::vector<std::uint32_t>, channels);
    QFETCH(quint32, read);
    QCOMPARE(cardeon::volume::waveReadChannel(channels), read);
}

void VolumeConversionTest::serverScale_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<quint32>("server");
    QTest::addColumn<int>("back");
    QTest::newRow("full is the server's norm") << 65535 << serverNorm << 65535;
    QTest::newRow("silent") << 0 << 0U << 0;
    // The server's scale is slightly longer than the 16-bit one, so 32768 moves up to 32769 and
    // has to come back as 32768.
    QTest::newRow("half") << 32768 << 32769U << 32768;
}

void VolumeConversionTest::serverScale()
{
    QFETCH(int, value);
    QFETCH(quint32, server);
    QFETCH(int, back);
    QCOMPARE(waveValueToServer(static_cast<std::uint16_t>(value)), server);
    QCOMPARE(int(serverToWaveValue(server)), back);
    // Amplified stream volumes read as full, never wrapping to quiet.
    QCOMPARE(int(serverToWaveValue(serverNorm * 2)), 65535);
}

void VolumeConversionTest::wavePercentSurvivesServerScale()
{
    // All 101 percentages must survive the whole trip. For 1 percent the wave value is 655, which
    // is 0.9995 percent on the way back and rounds to 1 again.
    for (int percent = 0; percent <= 100; ++percent) {
        const std::uint32_t server = waveValueToServer(wavePercentToValue(percent));
        QCOMPARE(cardeon::volume::waveValueToPercent(serverToWaveValue(server)), percent);
        // The percentage desktop mixers show for the same volume.
        QCOMPARE(int((server * 100 + serverNorm / 2) / serverNorm), percent);
    }
}

void VolumeConversionTest::knob_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("thumbTop");
    QTest::newRow("top is full volume") << 0 << 100 << 8;
    QTest::newRow("bottom is silence") << 100 << 0 << 58;
    QTest::newRow("thirty from the top") << 30 << 70 << 23;
    // The thumb travels 50 steps, from 8 to 58, for 100 positions, so two positions share each
    // step: 31 gives 8 + 15 = 23, the same as 30. Finding the position from the thumb can
    // therefore only give the even one, 30.
    QTest::newRow("odd position rounds the thumb up") << 31 << 69 << 23;
    QTest::newRow("middle") << 50 << 50 << 33;
}

void VolumeConversionTest::knob()
{
    QFETCH(int, position);
    QFETCH(int, percent);
    QFETCH(int, thumbTop);
    QCOMPARE(percentForKnobPosition(position), percent);
    // Position and percent run in opposite directions and add up to 100, so each conversion undoes
    // the other exactly.
    QCOMPARE(knobPositionForPercent(percent), position);
    QCOMPARE(cardeon::volume::thumbTop(position), thumbTop);
    // The mouse finds the position of an even thumb again from the thumb's centre.
    QCOMPARE(positionForThumbCentre(thumbTop + thumbHeight / 2), position & ~1);
}

QTEST_APPLESS_MAIN(VolumeConversionTest)
#include "VolumeConversionTest.moc"
