// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QObject>

#include <vector>

class QPlainTextEdit;

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::deck {

// The size of the page fields' texts: larger and smaller in steps (the commands, Ctrl with the
// wheel over a field), back to the window's own size, kept as "TextSize". Only the text grows;
// the fields keep their places and sizes, so the text grows only while every field still shows
// two whole lines; a field made smaller shows the largest size up to the chosen one that fits,
// and the chosen size comes back when there is room again. GUI thread.
class PhraseZoom : public QObject
{
    Q_OBJECT
public:
    PhraseZoom(std::vector<QPlainTextEdit *> fields, shell::SettingsStore *settings, QObject *parent = nullptr);

    // Applies the stored size.
    void readSetting();
    void larger();
    void smaller();
    void normal();
    // The fields' text size in pixels.
    int pixelSize() const;
    // Whether every laid-out field shows two whole lines of text of this pixel size.
    bool fitsTwoLines(int pixels) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPixelSize(int pixels);
    // The chosen size, or the largest smaller step that fits the fields as they are now.
    void showChosenSize();

    std::vector<QPlainTextEdit *> m_fields;
    shell::SettingsStore *m_settings;
    QFont m_normalFont;
    int m_chosen = 0; // the learner's size in pixels; 0 the window's own
    int m_wheelRest = 0;
};

} // namespace cardeon::deck
