// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QCloseEvent;

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::deck {

struct DisplaySettings;

// The dialog "表示項目/非表示項目": which fields a page shows at once. Opening it reads the
// settings from the store into memory and ticks the boxes; OK or the close box writes every box
// back, in memory and in the store. There is no cancel and Esc does nothing. The header-row box
// is part of the dialog but never shown, so its value passes through unchanged. The page on
// screen is not redrawn; the settings apply from the next display.
class DisplaySettingsDialog : public QDialog
{
    Q_OBJECT
public:
    DisplaySettingsDialog(DisplaySettings &settings, shell::SettingsStore *store, QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    DisplaySettings &m_settings;
    shell::SettingsStore *m_store;
    std::array<QCheckBox *, 4> m_fieldBoxes {};
    QCheckBox *m_headerRowBox = nullptr;
};

} // namespace cardeon::deck
