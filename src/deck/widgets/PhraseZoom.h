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
// the fields keep their places and sizes. GUI thread.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPixelSize(int pixels);

    std::vector<QPlainTextEdit *> m_fields;
    shell::SettingsStore *m_settings;
    QFont m_normalFont;
    int m_wheelRest = 0;
};

} // namespace cardeon::deck
