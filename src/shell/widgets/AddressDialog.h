// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLineEdit;

namespace cardeon::shell {

// A message with a file's path or an address under it, in a read-only field that comes selected,
// so the learner copies it with Ctrl+C or the copy button and opens it by hand.
class AddressDialog : public QDialog
{
    Q_OBJECT
public:
    AddressDialog(const QString &text, const QString &address, QWidget *parent = nullptr);

private:
    void copyAddress();

    QLineEdit *m_address = nullptr;
};

} // namespace cardeon::shell
