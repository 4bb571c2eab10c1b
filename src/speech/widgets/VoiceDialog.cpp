// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/VoiceDialog.h"

#include "shell/widgets/DialogFont.h"
#include "shell/widgets/DialogUnits.h"
#include "shell/widgets/DropDownListStyle.h"
#include "speech/SpeechController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <array>

namespace cardeon::speech {

namespace {

// A control's place in dialog units: horizontal units are a quarter, vertical an eighth of the
// dialog font's average character width and height.
struct UnitRect
{
    int x;
    int y;
    int width;
    int height;
};

// Only the width and height are used. With an average character of 8 by 16 pixels they give 183 *
// 8 / 4 = 366 by 167 * 16 / 8 = 334 pixels.
constexpr UnitRect dialogSize { 0, 0, 183, 167 };
constexpr UnitRect testLabelRect { 7, 73, 58, 9 };
constexpr UnitRect testBoxRect { 7, 87, 169, 40 };
constexpr UnitRect speakRect { 134, 71, 42, 14 };
constexpr UnitRect voiceLabelRect { 7, 7, 25, 10 };
constexpr UnitRect voiceListRect { 32, 7, 145, 12 }; // the closed drop-down; its list opens below
constexpr UnitRect pitchLabelRect { 7, 44, 25, 10 };
// Starts at 28, inside the label's box, which ends at 7 + 25 = 32. The slider is created after its
// label and so lies above it there.
constexpr UnitRect pitchSliderRect { 28, 44, 153, 15 };
constexpr UnitRect speedLabelRect { 7, 25, 25, 10 };
constexpr UnitRect speedSliderRect { 28, 25, 153, 15 };
constexpr UnitRect taggedRect { 7, 135, 100, 10 };
constexpr UnitRect okRect { 134, 145, 42, 14 };

QSlider *makeSlider(const QString &name, QWidget *parent)
{
    // The range stays at Qt's default of 0 to 99 until showProbe sets the engine's.
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The controller is held by reference and must outlive the dialog, whose destructor may still call
// it. The beginVoiceDialog made here is answered by a single endVoiceDialog from finish.
VoiceDialog::VoiceDialog(SpeechController &controller, Language language, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_controller(controller)
    , m_language(language)
{
    const bool first = language == Language::First;
    setObjectName(first ? QStringLiteral("FirstVoiceDialog") : QStringLiteral("SecondVoiceDialog"));
    setWindowTitle(first ? tr("1st Language設定") : tr("2nd Language設定"));
    setModal(true);
    // The font comes before placeControls, which measures it to turn dialog units into pixels.
    setFont(shell::dialogFont());
    createControls();
    placeControls();

    m_taggedCheck->setChecked(m_controller.taggedText());
    m_testBox->setFocus();
    // The voice names are sorted in the interface language's alphabet.
    showVoices(m_controller.beginVoiceDialog(
        language, QLocale(tr("ja_JP", "the locale of the interface's language, for the order of the voice list"))));
}

VoiceDialog::~VoiceDialog()
{
    // A dialog destroyed without being closed still stores what it set.
    finish();
}

void VoiceDialog::createControls()
{
    // Created in tab order; the labels take no focus.
    auto *testLabel = makeLabel(tr("テストボックス"), this);
    testLabel->setObjectName(QStringLiteral("TestBoxLabel"));
    m_testBox = new QPlainTextEdit(this);
    m_testBox->setObjectName(QStringLiteral("TestBox"));
    // Tab moves on to the Speak button instead of typing a tab into the text.
    m_testBox->setTabChangesFocus(true);
    testLabel->setBuddy(m_testBox);
    m_testBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_speakButton = new QPushButton(tr("&Speak"), this);
    m_speakButton->setObjectName(QStringLiteral("SpeakButton"));
    // Return presses Speak, not OK, unless another button has the focus; in the test box it starts
    // a new line.
    m_speakButton->setDefault(true);

    auto *voiceLabel = makeLabel(tr("&Voice:"), this);
    m_voiceList = new QComboBox(this);
    m_voiceList->setObjectName(QStringLiteral("VoiceList"));
    // Tens of voices: a list of a dozen rows that scrolls, not a column as high as the screen.
    shell::DropDownListStyle::applyTo(m_voiceList);
    m_voiceList->setMaxVisibleItems(12);
    voiceLabel->setBuddy(m_voiceList);
    voiceLabel->setObjectName(QStringLiteral("VoiceLabel"));

    auto *pitchLabel = makeLabel(tr("&Pitch:"), this);
    m_pitchSlider = makeSlider(QStringLiteral("PitchSlider"), this);
    pitchLabel->setBuddy(m_pitchSlider);
    pitchLabel->setObjectName(QStringLiteral("PitchLabel"));

    auto *speedLabel = makeLabel(tr("&Speed:"), this);
    m_speedSlider = makeSlider(QStringLiteral("SpeedSlider"), this);
    speedLabel->setBuddy(m_speedSlider);
    speedLabel->setObjectName(QStringLiteral("SpeedLabel"));

    // The flag is kept in a hidden box: the Speak button and OK read it, the learner never sees it.
    m_taggedCheck = new QCheckBox(tr("&Use tagged text"), this);
    m_taggedCheck->setObjectName(QStringLiteral("TaggedTextCheck"));
    m_taggedCheck->setVisible(false);

    m_okButton = new QPushButton(tr("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("OkButton"));

    setTabOrder(m_testBox, m_speakButton);
    setTabOrder(m_speakButton, m_voiceList);
    setTabOrder(m_voiceList, m_pitchSlider);
    setTabOrder(m_pitchSlider, m_speedSlider);
    // A hidden widget takes no focus, so Tab passes from the speed slider straight to OK.
    setTabOrder(m_speedSlider, m_taggedCheck);
    setTabOrder(m_taggedCheck, m_okButton);

    connect(m_speakButton, &QPushButton::clicked, this, &VoiceDialog::speakTest);
    connect(m_okButton, &QPushButton::clicked, this, &VoiceDialog::accept);
    connect(m_voiceList, &QComboBox::currentIndexChanged, this, &VoiceDialog::onVoiceChosen);
    // valueChanged is left unconnected on purpose of the flow here: showProbe can set the sliders
    // without sending the values back to the controller.
    for (QSlider *slider : { m_pitchSlider, m_speedSlider }) {
        connect(
            slider, &QSlider::actionTriggered, this, [this, slider](int action) { onSliderAction(slider, action); });
        connect(
            slider, &QSlider::sliderReleased, this, [this, slider] { applySlider(slider, slider->sliderPosition()); });
    }
}

void VoiceDialog::placeControls()
{
    const shell::DialogUnits units(font());
    // The names must equal the object names given in createControls and change together with them,
    // since findChild returns null for a name no child bears.
    const std::array<std::pair<const char *, UnitRect>, 12> places { {
        { "TestBoxLabel", testLabelRect },
        { "TestBox", testBoxRect },
        { "SpeakButton", speakRect },
        { "VoiceLabel", voiceLabelRect },
        { "VoiceList", voiceListRect },
        { "PitchLabel", pitchLabelRect },
        { "PitchSlider", pitchSliderRect },
        { "SpeedLabel", speedLabelRect },
        { "SpeedSlider", speedSliderRect },
        { "TaggedTextCheck", taggedRect },
        { "OkButton", okRect },
        { "", dialogSize },
    } };
    for (const auto &[name, rect] : places) {
        if (*name == '\0') {
            // The size is fixed, so the user cannot resize the dialog and placing the controls
            // once is enough.
            setFixedSize(units.x(rect.width), units.y(rect.height));
            continue;
        }
        auto *widget = findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        QRect place = units.rect(rect.x, rect.y, rect.width, rect.height);
        // The drop-down gets at least the height its style asks for: 24 pixels from the units
        // against a hint of 30 gives 30.
        if (widget == m_voiceList)
            place.setHeight(std::max(place.height(), m_voiceList->sizeHint().height()));
        widget->setGeometry(place);
    }
}

void VoiceDialog::showVoices(const VoiceDialogStart &start)
{
    // clear, the first addItem and setCurrentIndex can each send currentIndexChanged. The flag
    // keeps onVoiceChosen from passing these on as the user's choice.
    m_filling = true;
    m_voiceList->clear();
    // The rows keep the order of start.voices, so a row's index is also the one chooseVoice
    // receives.
    for (const VoiceInfo &voice : start.voices)
        m_voiceList->addItem(voice.name);
    m_voiceList->setCurrentIndex(start.selected);
    m_filling = false;
    showProbe(start.probe);
}

void VoiceDialog::showProbe(const VoiceProbe &probe)
{
    // Without a probe the sliders keep the range and position they had.
    if (!probe.probed)
        return;
    // The range goes first because setValue clamps to it: under 0 to 99, a value of 175 would end
    // as 99.
    m_pitchSlider->setRange(probe.pitchRange.minimum, probe.pitchRange.maximum);
    m_pitchSlider->setValue(probe.pitch);
    m_speedSlider->setRange(probe.speedRange.minimum, probe.speedRange.maximum);
    m_speedSlider->setValue(probe.speed);
}

void VoiceDialog::onSliderAction(QSlider *slider, int action)
{
    // A drag is applied once, when the thumb is let go; a key, click or wheel step at once.
    if (action == QAbstractSlider::SliderNoAction)
        return;
    // A wheel step is reported as SliderMove too, so whether the thumb is held down tells the two
    // apart.
    if (action == QAbstractSlider::SliderMove && slider->isSliderDown())
        return;
    // Qt sends actionTriggered after moving sliderPosition but before updating value, so value()
    // would still give the old setting here.
    applySlider(slider, slider->sliderPosition());
}

void VoiceDialog::applySlider(QSlider *slider, int position)
{
    const int value = std::clamp(position, slider->minimum(), slider->maximum());
    if (slider == m_pitchSlider)
        m_controller.applyPitch(m_language, value);
    else
        m_controller.applySpeed(m_language, value);
}

void VoiceDialog::onVoiceChosen(int index)
{
    if (m_filling)
        return;
    // The new voice may have other ranges and settings, so the sliders are set again from the
    // probe that comes back.
    showProbe(m_controller.chooseVoice(m_language, index));
}

void VoiceDialog::speakTest()
{
    const std::uint64_t serial
        = m_controller.speakTest(m_language, m_testBox->toPlainText(), m_taggedCheck->isChecked());
    // The box travels with the serial so that a listener can mark the words in it as they are
    // heard.
    emit testSpoken(m_testBox, serial);
}

void VoiceDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape cancels nothing: in the 1st-language dialog it is the Speak button, in the
    // 2nd-language dialog it does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        if (m_language == Language::First)
            speakTest();
        // Passed on to QDialog, Escape would reject and so close the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// OK, the window's close button and reject all come through here, so each stores the settings and
// the result is Accepted whatever was passed. finish runs before the base class hides the dialog
// and sends finished, so a listener finds the settings stored.
void VoiceDialog::done(int)
{
    finish();
    QDialog::done(QDialog::Accepted);
}

void VoiceDialog::finish()
{
    // After a normal close the destructor calls this again; the flag lets endVoiceDialog run once.
    if (m_finished)
        return;
    m_finished = true;
    // The check box can still be read when the destructor calls this, since child widgets are
    // deleted later, by the base class.
    m_controller.endVoiceDialog(m_language, m_taggedCheck->isChecked());
}

} // namespace cardeon::speech
