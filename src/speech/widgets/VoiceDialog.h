// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/Language.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace cardeon::speech {

class SpeechController;
struct VoiceDialogStart;
struct VoiceProbe;

// The voice settings dialog of one language: the voice list, the speed and pitch sliders in the
// engine's own units, a test box with its Speak button, and OK. While it is open its language's
// voice is the open one; every change is applied at once and announced by a short English word.
// Closing it by any means stores the settings; there is no cancel. The logic is the controller's.
class VoiceDialog : public QDialog
{
    Q_OBJECT
public:
    // Runs the opening steps at once: the dialog is ready to show or to drive in a test.
    VoiceDialog(SpeechController &controller, Language language, QWidget *parent = nullptr);
    ~VoiceDialog() override;

    Language language() const { return m_language; }
    void done(int result) override;

signals:
    // The test box's text went to the voice as request `serial` (0: no voice open).
    void testSpoken(QPlainTextEdit *testBox, std::uint64_t serial);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void placeControls();
    void showVoices(const VoiceDialogStart &start);
    void showProbe(const VoiceProbe &probe);
    void onSliderAction(QSlider *slider, int action);
    void applySlider(QSlider *slider, int position);
    void onVoiceChosen(int index);
    void speakTest();
    void finish();

    SpeechController &m_controller;
    Language m_language;
    QPlainTextEdit *m_testBox = nullptr;
    QPushButton *m_speakButton = nullptr;
    QComboBox *m_voiceList = nullptr;
    QSlider *m_pitchSlider = nullptr;
    QSlider *m_speedSlider = nullptr;
    QCheckBox *m_taggedCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    bool m_filling = false;
    bool m_finished = false;
};

} // namespace cardeon::speech
